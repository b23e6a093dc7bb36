/*
 * Gives controller streams a steady update clock that runs across block borders, and computes the
 * value to send. The countdown holds the samples left until the next update, measured from the
 * start of the coming block.
 */
#include "midifx/QmMidiFxControllerEngine.h"

#include "midifx/MidiFxModSlots.h"
#include "midifx/MidiFxValue.h"

#include <cstdint>

using namespace qm::midifx;

void QmMidiFxControllerEngine::prepare (const juce::dsp::ProcessSpec& spec)
{
    // At 44100 Hz this is 485 samples.
    sendPeriod = clampTo (truncToInt (0.011 * spec.sampleRate), 1, 1 << 24);
}

bool QmMidiFxControllerEngine::takeUpdate (int numSamples, int& position) noexcept
{
    if (numSamples <= 0)
        return false;

    const int64_t left = static_cast<int64_t> (countdown) - numSamples;

    if (left > 0)
    {
        countdown = static_cast<int> (left);
        return false;
    }

    // With countdown 100 and a block of 512, left is -412 and the position 100; a period of 485
    // then leaves 73 for the next block. A countdown of exactly 512 gives 511, the last sample.
    position = static_cast<int> (clampTo<int64_t> (numSamples + left, 0, numSamples - 1));

    // An update that came more than a period late restarts the clock instead of queueing
    // further updates for the blocks that follow.
    countdown = static_cast<int> (clampTo<int64_t> (left + sendPeriod, 0, sendPeriod));
    return true;
}

float QmMidiFxControllerEngine::scaledValue (const std::atomic<float>& value, const MidiFxModSlots& mod,
                                             const std::atomic<float>& minimum, const std::atomic<float>& range,
                                             const juce::dsp::AudioBlock<float>& modBlock, int sampleIndex) const noexcept
{
    float v = value.load();

    if (mod.active.load())
        v = clampTo (v + getModSig (modBlock, mod, sampleIndex), 0.0f, 1.0f);

    const float lo = minimum.load();
    return lo + v * range.load() * (1.0f - lo);
}
