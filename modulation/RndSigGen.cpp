/*
 * Compiles the random signal generator's template members for float.
 */
#include "modulation/RndSigGenImpl.h"

template class RndSigGen<float>;
