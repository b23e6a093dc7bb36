#pragma once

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

    explicit QmParamBase (juce::AudioProcessor& processor);
    ~QmParamBase() override;

    juce::AudioProcessorValueTreeState& getValueTreeState() override { return valueTreeState; }

    // Resets every snapshot unit of the mode data and the shared controls; called by
    // initializeAllParamValues once the parameters hold their defaults.
    virtual void initSnapshot() {}

    void timerCallback (int) override {}

    // Creates the parameters in catalogue order (each announced once to parameterChanged
    // with its default), the state tree "QMPELORIN2" and the auxiliary trees. Called once.
    void makeMyParamState();

    // Every parameter back to its default except "seq_midich", and the effect section while
    // the effect rack is locked; then initSnapshot. Message thread.
    void initializeAllParamValues();

    void setNewTransaction();
    void undo();
    void redo();
    bool isUndoReady() const;
    bool isRedoReady() const;

    // True when the UI-state property "recpanel_fulmin" reads as the integer 1.
    bool getRecPanelFulMinState() const;

    // Sets an integer property on the parameter state tree itself, outside the undo history.
    void setUiStateToValueTree (const juce::String& key, int value);

    juce::Random randomGen;
    const juce::String stateType { "QMPELORIN2" };

    // Mirrors the UI-state property "midithru". Written on the message thread (editor, state
    // load), read by block processing on the audio thread.
    std::atomic<bool> midiThruOn { false };

    // Row groups of the randomisers; entries 15 to 20 are the first pitch and octave steps of
    // "Acid", "M5816" and "Step16".
    const std::array<int, rowIndexCount> rowIndexTable {
        0, 1, 4, 5, 7, 8, 0, 4, 5, 0, 1, 2, 3, 4, 8, 82, 642, 1074, 162, 722, 1154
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

private:
    void buildAuxiliaryTrees();

    std::atomic<bool> resettingAll { false };

    JUCE_DECLARE_NON_COPYABLE (QmParamBase)
};
