#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <optional>

class QmValueTreeHandler;

// Randomises, initialises and rotates the step data of the sequencer modes, purely through
// the catalogue parameters (read and written by index, in plain units), so the host, the
// mode data objects and the undo history see every change as if a control had moved.
// Also draws single values near a current one for the step-LFO editor.
//
// Undo grouping is the caller's business: these operations only write. Message thread.
class QmParamRandomizer
{
public:
    // Action codes of the row operations.
    static constexpr int actionRandomise = 0;
    // Initialise and clear the written steps' modulation slots where the mode keeps them with
    // the row; any other non-zero code initialises the values only.
    static constexpr int actionInitClearMod = 1;

    static constexpr int numSteps = 16;
    static constexpr int acidAllRows = 6;
    static constexpr int darkAllRows = 3;
    static constexpr int m5816AllRows = 9;
    static constexpr int step16AllRows = 6;
    static constexpr int numEuclidTracks = 4;

    // With a generator of its own, seeded from the system.
    QmParamRandomizer();
    // Drawing from a generator that the owner seeds and keeps alive.
    explicit QmParamRandomizer (juce::Random& sharedGenerator);

    // A random value near `current`: amount 1 draws anywhere in [minValue, maxValue);
    // otherwise current moves up or down by a random part of amount × (maxValue − minValue),
    // limited to the range.
    float getRndValue (float current, float amount, float minValue, float maxValue);

    // Mode index 0..5 ("Acid", "Dark", "M5816", "Step16", "Hexa", "Euclid"); for "Euclid"
    // the row is the track 0..3, "Hexa" ignores it, only "Dark" reads upperBank.
    void seqModeRndRst (QmValueTreeHandler& model, int mode, int row, int action, bool upperBank);

    void acidSeqRndRst (QmValueTreeHandler& model, int row, int action);
    // Rows 0..2 cover steps 1-8 when upperBank is true, steps 9-16 otherwise; row 3 covers
    // every row and step.
    void darkSeqRndRst (QmValueTreeHandler& model, int row, int action, bool upperBank);
    void m5816SeqRndRst (QmValueTreeHandler& model, int row, int action);
    void step16SeqRndRst (QmValueTreeHandler& model, int row, int action);
    void hexaSeqRndRst (QmValueTreeHandler& model, int action);
    void euclidSeqRndRst (QmValueTreeHandler& model, int track, int action);

    // Moves every "Dark" step's data, its lock included, one step back (direction 0) or on
    // (any other direction), wrapping around. Other modes are left alone.
    static void rotateStepValues (QmValueTreeHandler& model, int mode, int direction);

    // Fills locks[s] with whether step s + 1 of mode 0..3 is locked; other modes leave the
    // array as it is.
    static void getStepLockStates (const QmValueTreeHandler& model, int mode, std::array<bool, numSteps>& locks);

    // What a randomise trigger ("rndtrig1".."rndtrig9", "rndtrigall", given by catalogue
    // index) does in a mode: the row (the track for "Euclid") and bank to randomise, or
    // nothing. Which row a trigger stands for depends on the mode.
    struct TriggerTarget
    {
        int row = 0;
        bool upperBank = true;
    };

    static bool isRandomiseTrigger (int paramIndex) noexcept;
    static std::optional<TriggerTarget> triggerTarget (int mode, int paramIndex) noexcept;

    // The row lock number (1..9, "paramhorilock<n>") of a row; 0 for rows without one.
    static int rowLockNumber (int mode, int row) noexcept;

private:
    enum class Draw
    {
        pitch,
        octave,
        rareSwitch,
        frequentSwitch,
        level,
        darkButtonA,
        darkButtonB,
        m5816StepCount,
        step16StepAction
    };

    struct RowSpec
    {
        int firstIndex;      // catalogue index of step 1
        Draw draw;
        float initial;
        int firstCompanion;  // four companions per step from here, cleared by action 1; -1: none
        int lockNumber;      // row lock "paramhorilock<n>"
    };

    static const RowSpec* findRow (int mode, int row) noexcept;
    static bool isRowLockOff (const QmValueTreeHandler& model, int lockNumber);

    void rowPass (QmValueTreeHandler& model, int mode, int row, int action, int firstStep, int lastStep);
    void allRows (QmValueTreeHandler& model, int mode, int numRows, int action);
    void darkAllRowsPass (QmValueTreeHandler& model, int action);
    void writeStep (QmValueTreeHandler& model, const RowSpec& spec, int step, int action);

    float drawValue (Draw draw);
    int drawPitch();
    int drawOctave();
    int drawStep16Action();

    juce::Random ownGenerator;
    juce::Random& rng;

    JUCE_DECLARE_NON_COPYABLE (QmParamRandomizer)
};
