/*
 * Compiles the float instance of LfoData from the definitions in LfoDataImpl.h.
 */
#include "modulation/LfoDataImpl.h"

template class LfoData<float>;
