#pragma once

#include "engine/SeqEngBase.h"
#include "seqmodes/M5816SeqData.h"

#include <array>

// Audio-thread engine of the "M5816" mode: walks the 16-step grid in the shared direction
// and window, passes over skipped steps, applies each step's on switch and probability, and
// plays the step once, divided into two to four sub-steps ("/4", "/3", "/2") or stretched
// over two to four clock steps ("x2" to "x4"), with ties that merge sub-steps into longer
// notes and a slide that lets a note overlap the next step.
//
// Divided sub-steps sound one sub-step length + 1 samples apart, counted from the step's
// own sample, at the same samples whatever the block size: a call plays every sub-step
// that falls in its block.
//
// Audio thread only after construction: nothing here allocates, locks or opens a device.
class QmPelo2_M5816Engine : public QmSeqEngBase
{
public:
    // Sub-step modes.
    enum SubMode { subNone = 0, subDivided = 1, subStretched = 2 };

    explicit QmPelo2_M5816Engine (M5816SeqData& data);
    ~QmPelo2_M5816Engine() override;

    // Drops pending sub-steps and starts the walk from the beginning of a cycle.
    void reset() override;

    void processSeqBlock (std::vector<SequencedNote>& out, bool& stepFlag, bool& subStepFlag,
                          int stepIndex, double samplesPerTick, int cycleCount,
                          std::atomic<int>& currentStep, double stepTicks, int& samplePos,
                          int stepCounter, int resetCount, int snapshot,
                          SeqCtrlDataUnit& ctrl, int numSamples) override;

    // Chooses the next step (or -1) and sets up its sub-steps.
    void stepProcess (int& step, int direction, int start, int size, int samplePos,
                      double samplesPerTick, double stepTicks, int snapshot, int numSamples) noexcept;

    // The note of one step or sub-step, or the rest record. Sets stepFlag when it plays.
    SequencedNote generateTrigNoteInfo (int step, const juce::dsp::AudioBlock<float>& modBuf, SeqCtrlDataUnit& ctrl,
                                        double samplesPerTick, double stepTicks, bool& stepFlag,
                                        int snapshot, int samplePos) noexcept;

    void processModulation2 (const juce::dsp::AudioBlock<float>& modBuf, SeqCtrlDataUnit& ctrl,
                             float& pitch, float& octave, float& slide, float& velocity, float& gate,
                             bool globalVelocity, bool globalGate, float& pitchShift,
                             int step, int snapshot, int samplePos) const noexcept;

    bool allSkippedCheck (int start, int size, int snapshot) const noexcept;
    static bool checkCurStepInRange (int step, int start, int size) noexcept;
    bool processStepProb (int step, int snapshot) noexcept;

    int getSubMode() const noexcept { return subMode; }
    int getPendingSubSteps() const noexcept { return subCount; }

private:
    static constexpr int numSteps = M5816DataUnit::numSteps;
    static constexpr int maxSubSteps = M5816DataUnit::numSubSteps;
    static constexpr std::array<int, 7> subStepTable { 4, 3, 2, 1, 2, 3, 4 };

    struct SubStep
    {
        bool sounds = false;
        bool tiedToNext = false;
    };

    void clearSubSteps() noexcept;
    bool isSkipped (int step, int snapshot) const noexcept;

    // Plays the pending divided sub-steps that fall before `limit` (a sample of this block).
    // Returns the number of records appended.
    int playDueSubSteps (std::vector<SequencedNote>& out, bool& stepFlag, const juce::dsp::AudioBlock<float>& modBuf,
                         SeqCtrlDataUnit& ctrl, double samplesPerTick, double stepTicks, int snapshot,
                         int numSamples, int limit, int& lastPos) noexcept;

    // The clock step of a stretched step: the held step when the front sub-step sounds,
    // otherwise that sub-step is consumed silently and -1 comes back.
    int takeStretchedStep() noexcept;

    M5816SeqData& data;

    int subMode = subNone;
    // Samples from the start of the current block to the next divided sub-step; moved on by
    // the block length at the end of every call.
    int subCountdown = 0;
    int subLength = 0;
    int heldStep = -1;
    double subFactor = 1.0;

    std::array<SubStep, maxSubSteps> subList {};
    int subHead = 0;
    int subCount = 0;
};
