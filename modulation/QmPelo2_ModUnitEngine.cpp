/*
 * Compiles the modulation unit's template members for float.
 */
#include "modulation/QmPelo2_ModUnitEngineImpl.h"

template class QmPelo2_ModUnitEngine<float>;
