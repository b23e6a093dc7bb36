/*
 * Compiles the interpolating lookup table for float values.
 */
#include "modulation/QmMod_LookupTableImpl.h"

template class QmMod_LookupTable<float>;
