/*
 * Compiles the shared engine base for float samples.
 */
#include "modulation/QmMod2_EngineBaseImpl.h"

template class QmMod2_EngineBase<float>;
