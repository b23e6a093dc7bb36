/*
 * Compiles the float instance of ModGlobalData from the definitions in ModGlobalDataImpl.h.
 */
#include "modulation/ModGlobalDataImpl.h"

template class ModGlobalData<float>;
