/*
 * Compiles the multi-point envelope engine for float samples.
 */
#include "modulation/QmMod_MpeEngineImpl.h"

template class QmMod_MpeEngine<float>;
