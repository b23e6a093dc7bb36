/*
 * Compiles the step-LFO settings' template members for float.
 */
#include "modulation/StepLfoDataImpl.h"

template class StepLfoData<float>;
