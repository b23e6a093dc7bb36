/*
 * Compiles the step LFO's template for float, so users need only its header.
 */
#include "modulation/QmMod_StepLfoEngineImpl.h"

template class QmMod_StepLfoEngine<float>;
