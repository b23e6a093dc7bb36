#pragma once

#include "core/dsp/QmPhasor.h"

#include <juce_dsp/juce_dsp.h>

// The random-target signal behind the LFO's jitter stage: a free-running clock that
// draws a new target -1..1 each time it wraps, and the straight segment from the previous
// target to the current one along the clock's ramp, scaled by a level that grows with
// the jitter amount.
template <typename T>
class RndSigGen
{
public:
    RndSigGen() = default;

    // Allocates the work buffer and seeds the generator: call before the audio thread runs.
    void prepare (const juce::dsp::ProcessSpec& spec);

    // Jitter amount 0..1: clock rate 100 x j^2.5 Hz (at least 0.0001), level 0.0066666 x rate.
    void setNoiseLev (T jitterAmount) noexcept;

    // Runs the clock over n samples and folds the segment into the accumulator:
    // acc[i] = (acc[i] + segment[i]) x level. n must not exceed the prepared block size.
    void process (T* accumulator, int n) noexcept;

    T getLevel() const noexcept         { return level; }
    T getFrequency() const noexcept     { return phasor.getFrequency(); }
    T getPhase() const noexcept         { return phasor.getCurPhasePos(); }

private:
    qm::qmdsp::QmPhasor<T> phasor;
    juce::AudioBuffer<T> work;
    juce::Random random;
    T lastPhase = T (0);
    T from = T (0);
    T to = T (0);
    T level = T (0);
};
