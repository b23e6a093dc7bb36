/*
 * Compiles the probability LFO's template for float, so users need only its header.
 */
#include "modulation/QmMod_ProbLfoEngineImpl.h"

template class QmMod_ProbLfoEngine<float>;
