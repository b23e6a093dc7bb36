#include "core/dsp/QmSwingerImpl.h"

// The instance the running system uses; the float one is kept with the dormant classes.
template class qm::qmdsp::QmSwinger<double>;
