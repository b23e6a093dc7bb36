/*
 * Compiles the LFO engine, wave tables included, for float samples.
 */
#include "modulation/QmMod_LfoEngineImpl.h"

template class QmMod_LfoEngine<float>;
