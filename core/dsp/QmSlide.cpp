#include "core/dsp/QmSlideImpl.h"

// The instance the running system uses; the double one is kept with the dormant classes.
template class qm::qmdsp::QmSlide<float>;
