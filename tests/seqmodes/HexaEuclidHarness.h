#pragma once

#include "engine/SeqCtrlData.h"
#include "engine/SeqEngBase.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <atomic>
#include <cmath>
#include <vector>

namespace qmtest
{
// Drives one mode engine the way the main engine does while the host plays from 0 at
// 48000 Hz and 120 BPM with "1/16" steps: 512-sample blocks, one processSeqBlock call per
// block, the step flag and position set in the block where a step starts, the step counter
// counted after the call, and the chainer's snapshot choice and engine reset before it.
class HexaEuclidHarness
{
public:
    static constexpr double sampleRate = 48000.0;
    static constexpr int blockSize = 512;
    static constexpr double samplesPerTick = 50.0;   // 24000 samples per beat / 480 ticks
    static constexpr double stepTicks = 120.0;       // "1/16"
    static constexpr int numModChannels = 12;

    // One step call as the engine answered it.
    struct Step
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

    // Prepares the engine and hands it the zeroed modulation buffer, then resets it.
    explicit HexaEuclidHarness (QmSeqEngBase& engine);

    // Sample at which step k starts: the phase quantisation puts steps 0, 6000, 12001,
    // 18001, 24002 ... into every 96000-sample cycle of 16 steps.
    static long long stepStart (int k) noexcept;

    // Runs blocks until `count` more steps have been played; fn (const Step&) sees each
    // step call's notes. Nothing here allocates once the harness exists.
    template <typename Fn>
    void runSteps (int count, Fn&& fn);

    void runSteps (int count) { runSteps (count, [] (const Step&) {}); }

    // The shared controls of the snapshot in use.
    SeqCtrlDataUnit& controls (int snapshotIndex) { return ctrl.getUnit (snapshotIndex); }

    // Sets one modulation channel (0..11) to a level for the whole block.
    void setModLevel (int channel, float level);

    QmSeqEngBase& engine;
    SeqCtrlData ctrl;
    int snapshot = 0;
    Chainer chainer;

    juce::AudioBuffer<float> modBuffer { numModChannels, blockSize };
    std::vector<SequencedNote> notes;
    std::atomic<int> currentStep { -1 };

    long long blockStart = 0;
    int nextStep = 0;
    int stepCounter = 0;
    int cycleCount = 0;
    int lastChainSnapshot = -1;

    // Calls between steps that did not append exactly one rest record.
    int badBetweenCalls = 0;
};

template <typename Fn>
void HexaEuclidHarness::runSteps (int count, Fn&& fn)
{
    const int target = nextStep + count;

    while (nextStep < target)
    {
        int t = snapshot;

        if (chainer.on)
        {
            const int slot = (stepCounter >> (chainer.stepInc + 2)) % (chainer.size + 1);
            t = chainer.slots[(size_t) juce::jlimit (0, 15, slot)];

            if (t != lastChainSnapshot)
            {
                lastChainSnapshot = t;
                engine.reset();
            }
        }

        const long long start = stepStart (nextStep);
        bool stepFlag = start < blockStart + blockSize;
        bool subStepFlag = false;
        int samplePos = stepFlag ? (int) (start - blockStart) : 0;
        auto& unit = ctrl.getUnit (t);

        notes.clear();
        engine.processSeqBlock (notes, stepFlag, subStepFlag, nextStep % 16, samplesPerTick, cycleCount,
                                currentStep, stepTicks, samplePos, stepCounter,
                                (int) std::trunc (unit.reset.value.load()), t, unit, blockSize);

        if (stepFlag)
        {
            Step s;
            s.number = nextStep;
            s.startSample = start;
            s.samplePos = samplePos;
            s.snapshot = t;
            s.currentStep = currentStep.load();
            s.notes = &notes;
            fn (s);

            if (! subStepFlag)
            {
                ++stepCounter;

                if (nextStep % 16 == 15)
                    ++cycleCount;
            }

            ++nextStep;
        }
        else if (notes.size() != 1 || ! isRestNote (notes.front()))
        {
            ++badBetweenCalls;
        }

        blockStart += blockSize;
    }
}
} // namespace qmtest
