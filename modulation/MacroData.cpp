/*
 * Compiles the float instance of MacroData from the definitions in MacroDataImpl.h.
 */
#include "modulation/MacroDataImpl.h"

template class MacroData<float>;
