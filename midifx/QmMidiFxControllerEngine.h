#pragma once

#include "midifx/QmMidiFX_ProcBase.h"

#include <atomic>

// Base of the two effects that send controller streams (the MIDI controller and the CC
// generator): the 11 ms update clock and the value a modulatable controller sends.
class QmMidiFxControllerEngine : public QmMidiFxProcBase
{
public:
    // The update period: 0.011 s in samples, at least 1.
    void prepare (const juce::dsp::ProcessSpec& spec) override;

    int getSendPeriod() const noexcept  { return sendPeriod; }
    int getCountdown() const noexcept   { return countdown; }

protected:
    // Counts one block down. True when an update falls in it, with the sample at which the
    // period elapsed. At most one update per block; the countdown never falls below
    // zero after an update, so long blocks cannot run it out of range.
    bool takeUpdate (int numSamples, int& position) noexcept;

    // The value under its slots' modulation at sampleIndex, limited to 0..1, then scaled
    // into the range that starts at the minimum: minimum + v * range * (1 - minimum).
    float scaledValue (const std::atomic<float>& value, const MidiFxModSlots& mod,
                       const std::atomic<float>& minimum, const std::atomic<float>& range,
                       const juce::dsp::AudioBlock<float>& modBlock, int sampleIndex) const noexcept;

    int sendPeriod = 1100;
    int countdown = 0;
};
