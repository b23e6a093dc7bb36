/*
 * Passes the two-slot modulation sum on to QmModSig, adding the engine's shared depth curve and
 * its demand pointer, null unless set.
 */
#include "core/QmProcBase.h"

#include "core/dsp/QmModSig.h"

double QmProcBase::getModSig (const juce::dsp::AudioBlock<float>& modBuf, int source1, double depth1,
                              int source2, double depth2, int sampleIndex) const noexcept
{
    return qm::qmdsp::QmModSig::getModSig (depthCurve.getObject(), modBuf, source1, depth1, source2, depth2,
                                           sampleIndex, modDemand);
}
