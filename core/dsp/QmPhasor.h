#pragma once

#include <juce_dsp/juce_dsp.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <vector>

namespace qm::qmdsp
{

// Phase generator behind the modulation oscillators: a phase that rises 0..1 at a
// frequency in hertz and wraps, optionally aligned to the host's beat position, with a
// phase offset, an optional second channel shifted by a width, and a short linear ramp
// on frequency changes so that a moving rate knob does not step.
//
// Audio thread only, except the width, which the setters store atomically.
template <typename T>
class QmPhasor
{
public:
    QmPhasor() = default;

    // Tempos up to 10 count as 10. A tempo that is 0, negative or not finite is ignored
    // and the last valid one stays, so no division ever sees it.
    void setBpm (T bpm) noexcept;
    void updateSamplesPerBeat() noexcept;

    T getBpm() const noexcept                 { return tempo; }
    T getSamplesPerBeat() const noexcept      { return samplesPerBeat; }
    T getFrequency() const noexcept           { return targetFrequency; }
    T getCurrentFrequency() const noexcept    { return currentFrequency; }
    T getPhaseOffset() const noexcept         { return phaseOffset; }
    T getCurPhasePos() const noexcept         { return phase; }
    T getWidth() const noexcept               { return width.load (std::memory_order_relaxed); }
    bool getSyncedState() const noexcept      { return synced; }
    bool isInitialized() const noexcept       { return initialised; }
    int getRampLength() const noexcept        { return rampLength; }
    int getRampSamplesLeft() const noexcept   { return rampSamplesLeft; }
    T getSampleRate() const noexcept          { return sampleRate; }
    int getWorkBufferSize() const noexcept    { return static_cast<int> (workBuffer.size()); }

    void setSyncedState (T value) noexcept    { synced = value > T (0.5); }

    // Negative frequencies count as their magnitude; values that are not finite are
    // ignored (they would poison the phase for good).
    void setFrequency (T hz) noexcept;
    void setFrequencyWithoutSmooth (T hz) noexcept;
    T getPhaseIncFactor() const noexcept      { return samplePeriod * targetFrequency; }

    // Limited to 0..0.9999; not-finite offsets are ignored.
    void setPhaseOffset (T offset) noexcept;
    T getNonOffsetCurPhasePos() const noexcept;

    // Writer: the owning engine or its parameter listener; reader: process().
    void setWidth (T w) noexcept              { if (std::isfinite (w)) width.exchange (w / T (2)); }
    void setWidth2 (T w) noexcept             { if (std::isfinite (w)) width.exchange (w); }

    // Align the phase to the host position in quarter notes; only while synced.
    void syncToHost (T ppq) noexcept;
    void syncToHost2 (T ppq) noexcept;
    void syncToHost3 (T ppq) noexcept;

    // Allocates the work buffer: call before the audio thread runs.
    void prepare (const juce::dsp::ProcessSpec& spec);

    void reset() noexcept                     { phase = T (0); }
    void setPos (T newPhase) noexcept         { if (std::isfinite (newPhase)) phase = newPhase; }

    // The argument is not used.
    T processSample (T unused = T (0)) noexcept;

    // Fills the first numSamples samples of the block's first one or two channels with
    // phase values and returns true when the phase wrapped. The phase always advances by
    // numSamples; samples beyond the block are not written. Any block length works: a
    // frequency ramp runs through the work buffer in chunks of its prepared size.
    bool process (juce::dsp::AudioBlock<T>& block, int numSamples) noexcept;

    // Moves the phase exactly as process() over numSamples samples would, without writing
    // any value: for engines whose output nobody reads in a block.
    void advance (int numSamples) noexcept;

    // The first-channel value process() would write at sample index of its next block
    // (index 0..numSamples - 1), read without moving the phase. Exact while no frequency
    // ramp runs; with a ramp it walks the ramp sample by sample.
    T valueAt (int index) const noexcept;

    // The phase after steps applications of p = wrap (p + inc): the running sum process()
    // keeps between its samples, in the same rounding. Jumps over stretches in which every
    // sum rounds alike, so a long run costs about one step per binade crossed.
    static T accumulate (T p, T inc, int steps) noexcept;

    // v wrapped into 0..1: the remainder of v divided by 1 (exactly 1 becomes 0),
    // negative values wrapped upwards.
    static T wrap (T v) noexcept;

private:
    // A run of phases that are exactly (units + j * step) x 2^exponent for j = 0..length:
    // the sums p + inc over that run all round alike.
    struct Stretch
    {
        std::int64_t units = 0;
        std::int64_t step = 0;
        std::int64_t length = 0;
        int exponent = 0;
    };

    static bool findStretch (T p, T inc, Stretch& stretch) noexcept;
    // The running sum from p written into out[0..numWritten), stretch by stretch; returns
    // the phase that follows the last value.
    static T fillSteady (T* out, int numWritten, T p, T inc) noexcept;

    T nextFrequency() noexcept;
    T syncPhaseFor (T ppq) const noexcept;

    bool initialised = false;
    bool synced = false;
    std::vector<T> workBuffer;   // per-sample increments while a ramp runs; sized in prepare
    T currentFrequency = T (0.1);
    T targetFrequency = T (0.1);
    int rampSamplesLeft = 0;
    T rampIncrement = T (0);
    int rampLength = 0;
    T sampleRate = T (48000);
    T samplePeriod = T (1) / T (48000);
    T samplesPerBeat = T (24000);
    T tempo = T (120);
    T phase = T (0);
    T phaseOffset = T (0);
    std::atomic<T> width { T (0) };
};

} // namespace qm::qmdsp
