#pragma once

#include "core/SeqCtrlData.h"

#include <juce_dsp/juce_dsp.h>

#include <array>

// The sequencer's time base: a phase that runs from 0 to 1 over one cycle of 16 steps,
// computed for every sample of the block from the host's tempo and position, and the
// tempo-derived sizes the engines need (samples per beat, samples per tick).
//
// Audio thread only, except SeqCtrlData's globalChanged, which the parameter listener
// raises and processBlock takes with an exchange before it reads the clock settings.
class MasterClock
{
public:
    static constexpr int numDivisions = 10;
    static constexpr double ticksPerBeat = 480.0;

    explicit MasterClock (SeqCtrlData& seqCtrl);

    void reset() noexcept;
    void prepare (const juce::dsp::ProcessSpec& spec) noexcept;

    // A tempo that is 0, negative or not finite is ignored: the last valid tempo stays.
    void setBpm (double bpm) noexcept;

    // Phase increment, samples per beat and samples per tick from tempo and clock settings.
    void calcPhseIncFactor (int unused = 0) noexcept;
    void calcSamplesPerBeat() noexcept;

    // Fills the first numSamples samples of the block's first channel with the phase of each
    // sample: 0 <= value < 1, or -1 while the phase is negative (before the song start).
    // The phase is set from ppq at the start of the block.
    void processBlock (juce::dsp::AudioBlock<double>& block, bool unused, int snapshot,
                       double ppq, int numSamples) noexcept;

    // Sets the phase from a host position in quarter notes.
    void syncToHost (double ppq) noexcept;

    // Forces the increment to be computed again at the next block.
    void requestRecalculation() noexcept     { recalcPending = true; }

    double getPhase() const noexcept          { return phase; }
    double getPhaseIncrement() const noexcept { return phaseInc; }
    double getSamplesPerBeat() const noexcept { return samplesPerBeat; }
    double getSamplesPerTick() const noexcept { return samplesPerTick; }
    double getTempo() const noexcept          { return tempo; }
    double getLastPosition() const noexcept   { return lastPosition; }
    bool isRecalculationPending() const noexcept { return recalcPending; }

private:
    // Cycle length in bars of four quarter notes for "seq_clock" 0 ("8/1") to 9 ("1/64").
    static constexpr std::array<double, numDivisions> cycleBars { 128.0, 64.0, 32.0, 16.0, 8.0, 4.0, 2.0, 1.0, 0.5, 0.25 };

    double positionToPhase (double ppq) const noexcept;

    double phase = 0.0;             // not wrapped; its fractional part is the cycle position
    double phaseInc = 0.0;
    double lastPosition = 0.0;
    int lastSnapshot = -1;
    double samplesPerBeat = 0.0;
    double samplesPerTick = 0.0;
    bool recalcPending = true;
    double tempo = 10.0;
    double samplePeriod = 1.0 / 44100.0;
    juce::dsp::ProcessSpec processSpec { 0.0, 0, 0 };
    SeqCtrlData& seqCtrl;
};
