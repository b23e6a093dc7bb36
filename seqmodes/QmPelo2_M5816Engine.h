#pragma once

#include "seqmodes/M5816SeqData.h"
#include "seqmodes/NoteRowsEngBase.h"

#include <array>

// Audio-thread engine of the "M5816" mode: walks the 16-step grid in the shared direction
// and window, passes over skipped steps, applies each step's on switch and probability, and
// plays the step once, divided into two to four sub-steps ("/4", "/3", "/2") or stretched
// over two to four clock steps ("x2" to "x4", subPerClockStep), with ties that merge
// sub-steps into longer notes and a slide that lets a note overlap the next step.
//
// Audio thread only after construction: nothing here allocates, locks or opens a device.
class QmPelo2_M5816Engine : public NoteRowsEngBase
{
public:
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

    bool allSkippedCheck (int start, int size, int snapshot) const noexcept;
    static bool checkCurStepInRange (int step, int start, int size) noexcept;
    bool processStepProb (int step, int snapshot) noexcept;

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

    int playDueSubSteps (std::vector<SequencedNote>& out, bool& stepFlag, const juce::dsp::AudioBlock<float>& modBuf,
                         SeqCtrlDataUnit& ctrl, double samplesPerTick, double stepTicks, int snapshot,
                         int numSamples, int limit, int& lastPos) noexcept override;

    // The clock step of a stretched step: the held step when the front sub-step sounds,
    // otherwise that sub-step is consumed, its record goes into `silent` and -1 comes back.
    int takeStretchedStep (SequencedNote& silent) noexcept;

    // Consumes the front sub-step, which does not sound, and returns its record: a sub-step
    // that the one before ties over belongs to that sub-step's note; any other is a rest.
    SequencedNote skipSubStep() noexcept;

    M5816SeqData& data;

    std::array<SubStep, maxSubSteps> subList {};
    int subHead = 0;
};
