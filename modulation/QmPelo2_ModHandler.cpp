/*
 * Compiles the modulation handler's template members for float.
 */
#include "modulation/QmPelo2_ModHandlerImpl.h"

template class QmPelo2_ModHandler<float>;
