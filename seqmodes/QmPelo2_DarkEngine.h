#pragma once

#include "core/SeqEngBase.h"
#include "seqmodes/DarkSeqData.h"

#include <array>
#include <random>

// Audio-thread engine of the "Dark" mode: two rows of eight steps, each row played in its
// own direction (forward, backward, random), row 1 before row 2. Button A decides whether
// a step sounds, takes its turn silently or is passed over; button B marks jumps, which
// fold the sequence into a loop, and a stop, which halts it until the next reset.
//
// Audio thread only after construction: nothing here allocates, locks or opens a device.
// The unit's buttons are read once per step into a local copy, so one step decision never
// sees a half-written set of buttons and jump positions.
class QmPelo2_DarkEngine : public QmSeqEngBase
{
public:
    static constexpr int rowLength = 8;

    enum RowDirection { rowForward = 0, rowBackward = 1, rowRandom = 2 };

    explicit QmPelo2_DarkEngine (DarkSeqData& data);
    ~QmPelo2_DarkEngine() override;

    // The next step starts a new pass from the first step; a stop is released.
    void reset() override;

    void processSeqBlock (std::vector<SequencedNote>& out, bool& stepFlag, bool& subStepFlag,
                          int stepIndex, double samplesPerTick, int cycleCount,
                          std::atomic<int>& currentStep, double stepTicks, int& samplePos,
                          int stepCounter, int resetCount, int snapshot,
                          SeqCtrlDataUnit& ctrl, int numSamples) override;

    // The step (0..15) of the next clock step for the given row directions, or -1.
    int stepProcess (int row1Direction, int row2Direction, int snapshot) noexcept;

    // Play lists back to full rows; both random orders reshuffled.
    void generateStepTrigList() noexcept;

    // True when button A is "Skip" for `count` consecutive steps from `first` (wrapping at
    // 16); true for a count of 0 or less.
    bool allSkippedCheck (int first, int count, int snapshot) const noexcept;

    void processModulation1 (const juce::dsp::AudioBlock<float>& modBuf, SeqCtrlDataUnit& ctrl,
                             double& row1Direction, double& row2Direction, int snapshot, int samplePos) const noexcept;

    void processModulation2 (const juce::dsp::AudioBlock<float>& modBuf, SeqCtrlDataUnit& ctrl,
                             float& pitch, float& octave1, float& octave2, float& knobRange,
                             float& velocity, float& gate, float& pitchShift,
                             int step, int snapshot, int samplePos) const noexcept;

    // The mode has no per-step on/off modulation.
    void processStepOnOffMod() noexcept {}

    int getLastPlayedStep() const noexcept { return lastPlayedStep; }

private:
    static constexpr int numSteps = DarkDataUnit::numSteps;

    // One consistent read of a unit's buttons with the jump state they give.
    struct Buttons
    {
        std::array<int, numSteps> a {};
        std::array<int, numSteps> b {};
        DarkDataUnit::JumpState jumps;
    };

    // A row's steps still to play in this pass, front first; fixed storage.
    struct PlayList
    {
        std::array<int, rowLength> items {};
        int size = 0;

        bool empty() const noexcept { return size <= 0; }
        int front() const noexcept  { return items[0]; }
        void clear() noexcept       { size = 0; }
        void fill (int firstStep) noexcept;
        void popFront() noexcept;
    };

    void readButtons (int snapshot) noexcept;
    bool allSkipped (int first, int count) const noexcept;

    // A step of the row's random order under the random jump rule.
    int randomCandidate (int e, bool inRow1) const noexcept;

    DarkSeqData& data;

    PlayList row1;
    PlayList row2;
    std::array<int, rowLength> row1Order {};
    std::array<int, rowLength> row2Order {};
    bool regenerate = false;
    int lastPlayedStep = -1;
    Buttons buttons;

    // Shuffles the random orders; seeded once, at construction.
    std::mt19937 shuffleGen;
};
