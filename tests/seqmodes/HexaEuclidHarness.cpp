/*
 * Connects a mode engine to its modulation buffer and computes the sample at which a step starts.
 */
#include "HexaEuclidHarness.h"

namespace qmtest
{
HexaEuclidHarness::HexaEuclidHarness (QmSeqEngBase& e)
    : engine (e)
{
    ctrl.createParamMap();
    modBuffer.clear();
    notes.reserve (100);

    engine.prepare ({ sampleRate, (juce::uint32) blockSize, 2 });
    engine.setModBuf (juce::dsp::AudioBlock<float> (modBuffer));
    engine.reset();
}

long long HexaEuclidHarness::stepStart (int k) noexcept
{
    constexpr double cycleSamples = 16.0 * stepTicks * samplesPerTick;
    const int inCycle = k % 16;
    const long long cycleStart = (long long) (k / 16) * (long long) cycleSamples;

    // The formula below would give -1 for the first step of a cycle.
    if (inCycle == 0)
        return cycleStart;

    // Step 2 falls at 2 * 96000 / 15.9985 = 12001.1, which rounds up to 12002 and less 1 gives
    // 12001.
    return cycleStart + (long long) std::ceil (inCycle * cycleSamples / 15.9985) - 1;
}

void HexaEuclidHarness::setModLevel (int channel, float level)
{
    juce::FloatVectorOperations::fill (modBuffer.getWritePointer (channel), level, blockSize);
}
} // namespace qmtest
