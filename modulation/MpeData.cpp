/*
 * Instantiates MpeData for float, so that other files can link against it.
 */
#include "modulation/MpeDataImpl.h"

template class MpeData<float>;
