#pragma once

#include "params/QmAuxTreeRules.h"
#include "params/QmParamIndex.h"
#include "params/QmParamRandomizer.h"
#include "params/QmValueTreeHandler.h"

#include <array>
#include <atomic>

// The parameter model that the processor derives from: creates the 2567 parameters and the
// auxiliary trees, resets all parameters, offers undo and redo, and carries the processor's
// multi-timer. The processor supplies parameterChanged (abstract here), initSnapshot,
// timerCallback and the value-tree callbacks.
class QmParamBase : public QmValueTreeHandler,
                    public juce::MultiTimer,
                    public juce::AudioProcessorValueTreeState::Listener,
                    public juce::ValueTree::Listener
{
public:
    static constexpr int rowIndexCount = 21;
    // The effect rack's order ("midifx_order") of a new instance, and of a state without one.
    static constexpr const char* defaultRackOrder = QmAuxTreeRules::defaultRackOrder;

    explicit QmParamBase (juce::AudioProcessor& processor);
    ~QmParamBase() override;

    juce::AudioProcessorValueTreeState& getValueTreeState() override { return valueTreeState; }

    // Resets every snapshot unit of the mode data and the shared controls; called by
    // initializeAllParamValues once the parameters hold their defaults.
    virtual void initSnapshot() {}

    void timerCallback (int) override {}

    // A change of parameter i, by index; the model passes it on to parameterChanged with the
    // parameter's identifier. The processor routes by index instead.
    void parameterValueChangedAt (int paramIndex, float plainValue) override;

    // Creates the parameters in catalogue order (each announced once, through
    // parameterValueChangedAt, with its default), the state tree "QMPELORIN2" and the auxiliary trees. Called once.
    void makeMyParamState();

    // Every parameter back to its default except "seq_midich", and the effect parameters while
    // the effect rack is locked; then initSnapshot. One undo step. Message thread.
    void initializeAllParamValues();

    // The effect rack's parameters: the effect range and the second scale's controls.
    static bool isEffectParameter (int paramIndex) noexcept;

    // The lock of the effect rack ("midifx_lock" of the effect tree, on above 0): resets and
    // preset loads leave the effect parameters alone while it is on.
    bool isRackLocked() const;
    // The same reading of a given effect rack tree (a copy, or one a load is building).
    static bool isRackLocked (const juce::ValueTree& rackTree);

    // Ends the undo step in progress: the next change begins another.
    void setNewTransaction();
    // One user action back or forward (see QmUndoHistory).
    void undo();
    void redo();
    bool isUndoReady() const;
    bool isRedoReady() const;

    // Step-data randomise and initialise (message thread). action 0 randomises, 1 initialises
    // and clears the written steps' modulation slots where the mode keeps them with the row,
    // any other value initialises only. Locked steps keep every entry; row locks
    // ("paramhorilock<n>") only keep a row out of the all-rows operation. Each call is one
    // undo step of its own, whoever calls it. Rows, tracks and modes outside a mode's table
    // change nothing.
    void seqModeRndRst (int mode, int row, int action, bool upperBank);
    void acidSeqRndRst (int row, int action);
    void darkSeqRndRst (int row, int action, bool upperBank);
    void m5816SeqRndRst (int row, int action);
    void step16SeqRndRst (int row, int action);
    void hexaSeqRndRst (int row, int action);
    void euclidSeqRndRst (int track, int action);

    // "Dark" only (mode 1): every step's data and lock one step back (direction 0) or on
    // (any other direction), as one undo step.
    void rotateStepValues (int mode, int direction);

    void getStepLockStates (int mode, std::array<bool, QmParamRandomizer::numSteps>& locks) const;

    // The controller drain's entry for the randomise triggers: true when paramIndex is
    // "rndtrig1".."rndtrig9" or "rndtrigall" (the drain must not write those). Randomises,
    // in the mode that "seq_mode" holds, the row the trigger stands for in that mode, and
    // only for the value 1 (controller value 127).
    bool runRandomiseTrigger (int paramIndex, float value);

    // First pitch and octave catalogue indices of the step-input rows of a sequencer mode
    // (0 "Acid", 2 "M5816", 3 "Step16"); false for modes without a step grid.
    bool getStepInputRowIndices (int seqMode, int& firstPitchIndex, int& firstOctIndex) const noexcept;

    // True when the UI-state property "recpanel_fulmin" reads as the integer 1.
    bool getRecPanelFulMinState() const;

    // Sets an integer property on the parameter state tree itself, outside the undo history.
    void setUiStateToValueTree (const juce::String& key, int value);

    // The one generator of every step-data draw; seeded once, at construction.
    juce::Random randomGen;
    QmParamRandomizer stepRandomizer { randomGen };
    const juce::String stateType { "QMPELORIN2" };

    // Mirrors the UI-state property "midithru". Written on the message thread (editor, state
    // load), read by block processing on the audio thread.
    std::atomic<bool> midiThruOn { false };

    // Row groups of the randomisers; entries 15 to 20 are the first pitch and octave steps of
    // "Acid", "M5816" and "Step16".
    const std::array<int, rowIndexCount> rowIndexTable {
        0, 1, 4, 5, 7, 8, 0, 4, 5, 0, 1, 2, 3, 4, 8,
        QmParamIndex::seq_pitch1, QmParamIndex::m5816_pitch1, QmParamIndex::step16_pitch1,
        QmParamIndex::seq_oct1, QmParamIndex::m5816_oct1, QmParamIndex::step16_oct1
    };

protected:
    // Runs work that parameter changes left pending (for example a snapshot recall requested
    // off the message thread). Called on the message thread, outside any undo call, before
    // and after undo, redo and the reset of all parameters, so they start from and leave a
    // settled state.
    virtual void settlePendingParamWork() {}

    // True while initializeAllParamValues writes the defaults; the processor's routing uses
    // it to skip snapshot recall, which would copy stale unit values back mid-reset.
    bool isResettingAllParams() const noexcept { return resettingAll.load(); }

    // "seq_mode" as the parameter shows it, 0..5.
    int currentSeqModeIndex() const noexcept;

private:
    void buildAuxiliaryTrees();

    // Runs one step-data operation as an undo step of its own, so neither earlier edits nor
    // later ones merge with it.
    template <typename Operation>
    void asOneUndoStep (Operation&& operation)
    {
        undoManager.closeStep();
        {
            const QmUndoHistory::ScopedAction action (undoManager);
            operation();
        }
        undoManager.closeStep();
    }

    std::atomic<bool> resettingAll { false };

    JUCE_DECLARE_NON_COPYABLE (QmParamBase)
};
