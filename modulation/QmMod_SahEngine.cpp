/*
 * Compiles the sample-and-hold's template for float, so users need only its header.
 */
#include "modulation/QmMod_SahEngineImpl.h"

template class QmMod_SahEngine<float>;
