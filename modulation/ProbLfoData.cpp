/*
 * Instantiates ProbLfoData for float, so that other files can link against it.
 */
#include "modulation/ProbLfoDataImpl.h"

template class ProbLfoData<float>;
