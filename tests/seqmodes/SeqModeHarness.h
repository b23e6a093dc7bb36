#pragma once

#include "engine/SeqCtrlData.h"
#include "engine/SeqEngBase.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <atomic>
#include <cstdint>
#include <vector>

namespace qmtest
{
// Drives one sequencer mode engine the way the main engine does while the host plays at
// 48000 Hz and 120 BPM with "1/16" steps: one processSeqBlock call per block, a step start
// wherever the clock's step index changes (a 16-step cycle of 96000 samples, index =
// whole part of phase x 15.9985, phase of sample j = (j + 1) / 96000), 49.99 samples per
// tick and 120 ticks per step, the step counter counted after each call unless the engine
// marks the call as its own sub-step. Positions are absolute sample numbers from the start.
class SeqModeHarness
{
public:
    static constexpr double sampleRate = 48000.0;
    static constexpr double samplesPerTick = 49.99;
    static constexpr double stepTicks = 120.0;
    static constexpr double samplesPerCycle = 96000.0;
    static constexpr int numChannels = 12;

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

    explicit SeqModeHarness (QmSeqEngBase& engine, int maxBlockSize = 4096);

    // The clock's step index 0..15 at an absolute sample.
    static int stepIndexAt (std::int64_t sample) noexcept;

    // Absolute sample of the k-th step start (k = 0, 1, ...): 0, 6000, 12001, 18001, 24002 ...
    static std::int64_t stepStart (int k) noexcept;

    // Sets a shared control of the snapshot in use, as the parameter listener would.
    void setCtrl (const juce::String& id, double value);

    // Runs blocks of `blockSize` samples until `numSamples` more samples have passed. The very
    // first block resets the engine, as the main engine does when the transport starts.
    void render (std::int64_t numSamples, int blockSize);

    // Renders until `count` more steps have started (in blocks of `blockSize`).
    void renderSteps (int count, int blockSize);

    // Every modulation channel to a constant level.
    void setModulation (int channel, float level);

    SeqCtrlDataUnit& ctrl() { return ctrlData.getUnit (snapshot); }

    SeqCtrlData ctrlData;
    int snapshot = 0;
    bool countAllocations = false;

    std::vector<Note> notes;
    std::vector<Step> steps;
    std::size_t engineAllocations = 0;
    int stepCounter = 0;
    std::int64_t position = 0;
    std::atomic<int> currentStep { -1 };

private:
    QmSeqEngBase& engine;
    juce::AudioBuffer<float> modBuffer;
    std::vector<SequencedNote> out;
    int clockStep = -1;
    bool started = false;
};
} // namespace qmtest
