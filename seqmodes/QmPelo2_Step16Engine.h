#pragma once

#include "seqmodes/NoteRowsEngBase.h"
#include "seqmodes/Step16SeqData.h"

#include <array>

// Audio-thread engine of the "Step16" mode. The run order comes from the step actions
// alone (the shared direction, start and size are not read): a step sounds once, divided
// into two to four sub-steps or repeated on two to four ticks (subPerClockStep), muted,
// skipped, turns the run backward, or sends it back to the first step.
//
// Audio thread only after construction: nothing here allocates, locks or opens a device.
class QmPelo2_Step16Engine : public NoteRowsEngBase
{
public:
    // Step-action codes ("step16_stepact").
    enum Action
    {
        actNormal = 0,      // "x1"
        actDivMul2 = 1,     // "/2" or "x2"
        actDivMul3 = 2,     // "/3" or "x3"
        actDivMul4 = 3,     // "/4" or "x4"
        actMute = 4,        // "M"
        actSkip = 5,        // "S"
        actReverse = 6,     // "<"
        actReset = 7        // "R"
    };

    // More attempts than this in one tick end the tick without a step.
    static constexpr int maxAttempts = 128;

    explicit QmPelo2_Step16Engine (Step16SeqData& data);
    ~QmPelo2_Step16Engine() override;

    // Ends any divide or repeat and starts the run again at the first step.
    void reset() override;

    void processSeqBlock (std::vector<SequencedNote>& out, bool& tick, bool& subTick,
                          int stepIndex, double unitSamples, int cycleCount,
                          std::atomic<int>& curStepValue, double stepUnits, int& samplePos,
                          int stepCounter, int resetCount, int snapshot,
                          SeqCtrlDataUnit& ctrl, int blockLen) override;

    // Picks the step of a tick (0..15) or -1, and sets up a divide or repeat.
    int stepProcess (SeqCtrlDataUnit& ctrl, int samplePos, double unitSamples, double stepUnits,
                     int snapshot, int blockLen) noexcept;

    SequencedNote generateTrigNoteInfo (int step, const juce::dsp::AudioBlock<float>& block, SeqCtrlDataUnit& ctrl,
                                        double lengthA, double stepUnits, bool& tick, int snapshot,
                                        int position) noexcept;

    bool processStepProb (int step, int snapshot) noexcept;

    // True when `count` steps from `first` (wrapping at 16) are all skip or reset steps.
    bool allSkippedCheck (int first, int count, int snapshot) const noexcept;

    // Refills the run with 0 to 15 and ends a reverse pass.
    void generateStepTrigList() noexcept;

    bool isReverseRun() const noexcept { return reverseRun; }

private:
    static constexpr int numSteps = Step16DataUnit::numSteps;
    static constexpr std::array<int, 3> actionFactors { 2, 3, 4 };

    // The steps still to run in this pass, front first; fixed storage.
    struct StepQueue
    {
        std::array<int, numSteps> items {};
        int head = 0;
        int size = 0;

        bool empty() const noexcept { return size <= 0; }
        int front() const noexcept  { return items[(size_t) head]; }
        void popFront() noexcept    { if (size > 0) { ++head; --size; } }
        void clear() noexcept       { head = 0; size = 0; }
    };

    int actionOf (int step, int snapshot) const noexcept;

    int playDueSubSteps (std::vector<SequencedNote>& out, bool& tick, const juce::dsp::AudioBlock<float>& block,
                         SeqCtrlDataUnit& ctrl, double unitSamples, double stepUnits, int snapshot,
                         int blockLen, int limit, int& lastPos) noexcept override;

    Step16SeqData& data;

    StepQueue stepQueue;
    int skipCount = 0;
    bool reverseRun = false;
};
