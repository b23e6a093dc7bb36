/*
 * Compiles the sample-and-hold settings' template members for float.
 */
#include "modulation/SahDataImpl.h"

template class SahData<float>;
