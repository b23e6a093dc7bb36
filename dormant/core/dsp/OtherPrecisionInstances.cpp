#include "core/dsp/QmSlideImpl.h"
#include "core/dsp/QmSwingerImpl.h"

// The instances of the signal primitives that nothing live uses: the slide in double
// precision (held by the double modulation engines) and the swinger in single precision.
template class qm::qmdsp::QmSlide<double>;
template class qm::qmdsp::QmSwinger<float>;
