#pragma once

#include "core/dsp/QmModSourceDemand.h"
#include "core/dsp/Scurve.h"

#include <juce_dsp/juce_dsp.h>

namespace qm::qmdsp
{

// The modulation sums: turn a parameter's two modulation slots (source and depth) into
// one modulation amount read from the 12-channel modulation buffer of the block
// (channels 0..3 the units, 4..11 the macros; source s reads channel s - 1).
//
// The engines' own getModSig members forward here with their shared depth curve, so
// every reader applies the same rule. Audio thread; nothing allocates.
class QmModSig
{
public:
    static constexpr int maxSource = 12;
    static constexpr float sumLimit = 0.999999f;
    static constexpr double bipolarLimit = 0.99999999;

    // A slot counts when its source lies in 1..12, its channel exists in the block and
    // its depth is not 0; each counted slot adds its level times the curved depth, in
    // single precision. The sum is limited to +-0.999999; no counted slot gives exactly 0.
    // sampleIndex below 0 reads each channel's maximum over the block; 0 or more reads
    // that sample (an index past the block reads the last sample). With a demand, each
    // counted slot's source is required before its channel is read.
    static double getModSig (const Scurve<float>& curve, const juce::dsp::AudioBlock<float>& block,
                             int source1, double depth1, int source2, double depth2,
                             int sampleIndex, QmModSourceDemand* demand = nullptr) noexcept;

    // The same, always with the block maximum.
    static double getModSig (const Scurve<float>& curve, const juce::dsp::AudioBlock<float>& block,
                             int source1, float depth1, int source2, float depth2,
                             QmModSourceDemand* demand = nullptr) noexcept;

    // Level of one source: 0 when the source is outside 1..12, its channel is missing or
    // the block is empty.
    static float getSourceLevel (const juce::dsp::AudioBlock<float>& block, int source, int sampleIndex) noexcept;

    // Moves a bipolar value (-1..1) by a modulation amount m: towards +1 by the fraction
    // m of the distance when m >= 0, towards -1 by -m otherwise. The result is limited
    // to +-0.99999999. This is how the shuffle takes its modulation.
    static double modulateBipolar (double value, double m) noexcept;

private:
    static float sum (const Scurve<float>& curve, const juce::dsp::AudioBlock<float>& block,
                      int source1, float depth1, int source2, float depth2, int sampleIndex,
                      QmModSourceDemand* demand) noexcept;
};

} // namespace qm::qmdsp
