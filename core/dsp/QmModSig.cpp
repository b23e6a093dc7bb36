/*
 * Turns two modulation slots into one limited amount, read from a block of modulation channels.
 * Both getModSig overloads end in sum, which picks the slots that count, has the demand fill their
 * channels, then reads them through getSourceLevel and weights each level by its curved depth.
 * modulateBipolar stands apart and applies an amount to a value.
 */
#include "core/dsp/QmModSig.h"

#include <algorithm>

namespace qm::qmdsp
{

float QmModSig::getSourceLevel (const juce::dsp::AudioBlock<float>& block, int source, int sampleIndex) noexcept
{
    // Sources come from stored parameters; one outside the buffer must read nothing.
    if (source < 1 || source > maxSource)
        return 0.0f;

    const auto channel = static_cast<size_t> (source - 1);
    const auto numSamples = static_cast<int> (block.getNumSamples());

    if (channel >= block.getNumChannels() || numSamples <= 0)
        return 0.0f;

    const float* data = block.getChannelPointer (channel);

    // This is the signed maximum, not the largest magnitude: a channel running from -0.8 to -0.2
    // gives -0.2.
    if (sampleIndex < 0)
        return juce::FloatVectorOperations::findMaximum (data, numSamples);

    return data[std::min (sampleIndex, numSamples - 1)];
}

float QmModSig::sum (const Scurve<float>& curve, const juce::dsp::AudioBlock<float>& block,
                     int source1, float depth1, int source2, float depth2, int sampleIndex,
                     QmModSourceDemand* demand) noexcept
{
    const bool active1 = source1 >= 1 && source1 <= maxSource && depth1 != 0.0f;
    const bool active2 = source2 >= 1 && source2 <= maxSource && depth2 != 0.0f;

    if (! active1 && ! active2)
        return 0.0f;

    // Must come before the reads below, because requireSource is what puts this block's values
    // into a channel. With a null demand the buffer is read as it stands.
    if (demand != nullptr)
    {
        if (active1)
            demand->requireSource (source1);

        if (active2)
            demand->requireSource (source2);
    }

    float total = 0.0f;

    if (active1)
        total += getSourceLevel (block, source1, sampleIndex) * curve.calcModDep (depth1);

    if (active2)
        total += getSourceLevel (block, source2, sampleIndex) * curve.calcModDep (depth2);

    // A broken buffer value must not reach the integer conversions of the callers.
    if (! std::isfinite (total))
        return 0.0f;

    return std::clamp (total, -sumLimit, sumLimit);
}

double QmModSig::getModSig (const Scurve<float>& curve, const juce::dsp::AudioBlock<float>& block,
                            int source1, double depth1, int source2, double depth2,
                            int sampleIndex, QmModSourceDemand* demand) noexcept
{
    // A double depth too small for a float becomes 0 here, so its slot no longer counts.
    return sum (curve, block, source1, static_cast<float> (depth1), source2, static_cast<float> (depth2),
                sampleIndex, demand);
}

double QmModSig::getModSig (const Scurve<float>& curve, const juce::dsp::AudioBlock<float>& block,
                            int source1, float depth1, int source2, float depth2,
                            QmModSourceDemand* demand) noexcept
{
    return sum (curve, block, source1, depth1, source2, depth2, -1, demand);
}

double QmModSig::modulateBipolar (double value, double m) noexcept
{
    // Without modulation the value must come back as it was, not rounded through f.
    if (m == 0.0)
        return std::clamp (value, -bipolarLimit, bipolarLimit);

    // f is the value mapped to 0..1. Value 0.5 with m = -0.5 gives f = 0.75, then 0.75 - 0.375 =
    // 0.375, which maps back to -0.25.
    double f = value * 0.5 + 0.5;
    f += m >= 0.0 ? m * (1.0 - f) : m * f;
    return std::clamp (2.0 * (f - 0.5), -bipolarLimit, bipolarLimit);
}

} // namespace qm::qmdsp
