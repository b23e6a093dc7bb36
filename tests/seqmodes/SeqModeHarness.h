#pragma once

#include "core/SeqCtrlData.h"
#include "core/SeqEngBase.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

namespace qmtest
{
// Drives one sequencer mode engine the way the main engine does while the host plays at
// 48000 Hz and 120 BPM with "1/16" steps: one processSeqBlock call per block, a step start
// wherever the clock's step index changes (a 16-step cycle of 96000 samples, index =
// whole part of phase x 15.9985, phase of sample j = (j + 1) / 96000), 120 ticks per step,
// the step counter counted after each call unless the engine marks the call as its own
// sub-step, and the chainer's snapshot choice (with its engine reset) before each call.
// Positions are absolute sample numbers from the start.
class SeqModeHarness
{
public:
    static constexpr double sampleRate = 48000.0;
    static constexpr double samplesPerTick = 49.99;
    static constexpr double wholeSamplesPerTick = 50.0;    // 24000 samples per beat / 480 ticks
    static constexpr double stepTicks = 120.0;
    static constexpr double samplesPerCycle = 96000.0;
    static constexpr int numChannels = 12;
    static constexpr int blockSize = 512;                  // runSteps' block

    struct Note
    {
        std::int64_t pos = 0;
        int note = -1;
        float velocity = 0.0f;
        int length = 0;
        bool tie = false;

        bool operator== (const Note&) const = default;
    };

    // One step start: where it fell, the step the engine showed after the call, and the note
    // that sounded at that sample (-1 for none).
    struct Step
    {
        std::int64_t pos = 0;
        int shown = -1;
        int note = -1;
    };

    // One step call as the engine answered it, for runSteps.
    struct StepCall
    {
        int number = 0;                 // 0, 1, 2 ... since the start
        long long startSample = 0;      // from the transport start
        int samplePos = 0;              // within its block
        int snapshot = 0;
        int currentStep = 0;            // what the engine published
        const std::vector<SequencedNote>* notes = nullptr;
    };

    // The snapshot chainer: slot c = (stepCounter / 2^(stepInc + 2)) mod (size + 1).
    struct Chainer
    {
        bool on = false;
        int size = 0;
        int stepInc = 0;
        std::array<int, 16> slots {};
    };

    // Prepares the engine for blocks up to maxBlockSize and hands it the zeroed modulation
    // buffer; ticks last tickSamples samples.
    explicit SeqModeHarness (QmSeqEngBase& engine, double tickSamples = samplesPerTick, int maxBlockSize = 4096);

    // The clock's step index 0..15 at an absolute sample.
    static int stepIndexAt (std::int64_t sample) noexcept;

    // Absolute sample of the k-th step start (k = 0, 1, ...): 0, 6000, 12001, 18001, 24002 ...
    static std::int64_t stepStart (int k) noexcept;

    // Sets a shared control of the snapshot in use, as the parameter listener would.
    void setCtrl (const juce::String& id, double value);

    // Runs blocks of `blockSize` samples until `numSamples` more samples have passed, keeping
    // every note and step start in `notes` and `steps`. The very first block resets the
    // engine, as the main engine does when the transport starts.
    void render (std::int64_t numSamples, int blockSize);

    // Renders until `count` more steps have started (in blocks of `blockSize`).
    void renderSteps (int count, int blockSize);

    // Runs blocks of 512 samples until `count` more steps have started; fn (const StepCall&)
    // sees each step call's records. Records nothing itself, so nothing here allocates.
    template <typename Fn>
    void runSteps (int count, Fn&& fn);

    void runSteps (int count) { runSteps (count, [] (const StepCall&) {}); }

    // Every modulation channel to a constant level.
    void setModulation (int channel, float level);

    SeqCtrlDataUnit& controls (int snapshotIndex) { return ctrlData.getUnit (snapshotIndex); }
    SeqCtrlDataUnit& ctrl() { return controls (snapshot); }

    SeqCtrlData ctrlData;
    int snapshot = 0;
    Chainer chainer;
    bool countAllocations = false;
    const double tickSamples;

    std::vector<Note> notes;
    std::vector<Step> steps;
    std::size_t engineAllocations = 0;
    int stepCounter = 0;
    std::int64_t position = 0;
    std::atomic<int> currentStep { -1 };

    // Calls between steps that did not answer with exactly one rest record.
    int badBetweenCalls = 0;

    juce::AudioBuffer<float> modBuffer;

private:
    // What one call of n samples at `position` did; `out` holds its records.
    struct Call
    {
        bool stepStarted = false;
        int stepPos = 0;            // within the block, as handed to the engine
        int samplePos = 0;          // as the engine left it
        int snapshot = 0;
    };

    // Makes the processSeqBlock call for the n samples at `position`, as the main engine
    // would, and counts the step. Does not move `position`.
    Call callEngine (int n);

    QmSeqEngBase& engine;
    std::vector<SequencedNote> out;
    int clockStep = -1;
    int stepsStarted = 0;
    int lastChainSnapshot = -1;
    bool started = false;
};

template <typename Fn>
void SeqModeHarness::runSteps (int count, Fn&& fn)
{
    const int target = stepsStarted + count;

    while (stepsStarted < target)
    {
        const auto call = callEngine (blockSize);

        if (call.stepStarted)
        {
            StepCall s;
            s.number = stepsStarted - 1;
            s.startSample = position + call.stepPos;
            s.samplePos = call.samplePos;
            s.snapshot = call.snapshot;
            s.currentStep = currentStep.load();
            s.notes = &out;
            fn (s);
        }

        position += blockSize;
    }
}
} // namespace qmtest
