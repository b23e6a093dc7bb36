/*
 * Compiles the macro engine for float samples.
 */
#include "modulation/QmMod_MacroEngineImpl.h"

template class QmMod_MacroEngine<float>;
