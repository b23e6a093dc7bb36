#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "params/QmMessageThreadHold.h"
#include "params/QmMidiFX_ParamProfile.h"
#include "params/QmUndoHistory.h"

#include <array>
#include <atomic>
#include <memory>
#include <vector>

// The data half of the parameter model: the framework's parameter tree, the undo history,
// the catalogue, the identifiers in catalogue order and the auxiliary trees that the plug-in
// state carries besides the parameters. Parameters are read and written here by catalogue
// index, always in plain units.
//
// The history records a parameter's change on the message thread when it happens, into the
// step of the user's action that makes it (see QmUndoHistory), never later: the framework's
// parameter tree has no undo manager of its own, since it copies parameter values into its
// tree on a timer of its own, whoever changed them (a host's automation too) and whenever the
// copy runs.
//
// Threads: getValueFromValueTree is the one by-index operation for the audio thread (a
// framework atomic); setValueFromAnyThread serves state loads on the host's thread.
// Everything else writes trees and the undo history: message thread.
class QmValueTreeHandler
{
public:
    static constexpr int numParams = QmMidiFX_ParamProfile::numParams;

    explicit QmValueTreeHandler (juce::AudioProcessor& processor);
    virtual ~QmValueTreeHandler();

    virtual juce::AudioProcessorValueTreeState& getValueTreeState() = 0;

    // Plain value of parameter i from its atomic: no lock, no allocation.
    void getValueFromValueTree (float& value, int i) const noexcept;

    // Sets parameter i to a plain value through its state-tree property, as an undoable
    // change: part of the user's action in progress, or an undo step of its own (nothing is
    // recorded while an undo or redo is running). Host, listeners and the processor's routing
    // all see an ordinary parameter change. A non-finite value is ignored.
    void setValueToValueTree (int i, float value);

    // The same write without an undo record: for values derived from other state (snapshot
    // recall) or coming from outside (a MIDI controller), which an undo must not replay.
    void setValueToValueTreeWithoutUndo (int i, float value);

    // Sets parameter i to a plain value through the parameter itself, from any thread but
    // the audio thread: its listeners (the processor's routing, the host, attachments) hear
    // of it on the calling thread at once, and the state tree catches up on the message
    // thread (the framework's timer, or syncAllTreeValues). No undo record. A value equal to
    // the current one notifies nobody; a non-finite value is ignored.
    void setValueFromAnyThread (int i, float value);

    // Normalised 0..1 value of parameter i.
    void getRawValueFromValueTree (float& value, int i) const;

    // Normalised default of parameter i.
    float getParamInitialValue (int i) const;

    const juce::String& getParamIdAt (int i) const { return paramIdList.getReference (i); }

    // Inert snapshot store kept for state compatibility: only loadSnapshotFromXml fills it.
    // The snapshots themselves live in the sequencer data objects.
    std::unique_ptr<juce::XmlElement> getSnapshotAsXml() const;
    void loadSnapshotFromXml (const juce::XmlElement* xml);

private:
    // Before the parameter tree, whose timer starts with it: held from the start of
    // construction, and during destruction until after the tree is gone.
    QmMessageThreadHold messageThreadHold;

public:
    // The framework stores only the undo manager's address while it is built.
    juce::AudioProcessorValueTreeState valueTreeState;
    // At most 30000 units of history, but never fewer than the 30 latest steps.
    QmUndoHistory undoManager { 30000, 30 };
    QmMidiFX_ParamProfile paramProfile;

    // False before and true after the processor's single call of makeMyParamState. Written on
    // the message thread, read by the parameter listener on any thread.
    std::atomic<bool> paramsReady { false };

    juce::StringArray paramIdList;

    juce::ValueTree snapshotTree;
    juce::ValueTree uiStateTree;
    juce::ValueTree midiFxTree;
    juce::ValueTree veloCurveTree;
    juce::ValueTree scaleTree;
    juce::ValueTree scale2Tree;

    // The effect rack's order string ("midifx_order"); the rack engine listens to it.
    juce::Value midiFxOrderValue;

protected:
    // The processor calls these as the last step of its constructor and the first of its
    // destructor. Until the first and from the second on, the message thread runs nothing
    // (no timer of the processor or of the parameter tree), whichever thread builds or
    // deletes the processor.
    void constructionFinished() noexcept { messageThreadHold.release(); }
    void destructionStarted() { messageThreadHold.hold(); }

    // Brings every state-tree value in line with its live parameter value.
    void syncAllTreeValues();

    // Whether a change of parameter i is under way on another thread: its value is set and its
    // listeners are still to hear of it. Such a change routes itself when they do.
    bool isChangeUnderWay (int i) const;

    // The plain value as parameter i's latest change announced it: what the host wrote, where
    // the parameter itself may already hold a later write. Set before the processor's routing
    // hears of the change.
    float getAnnouncedPlainValue (int i) const noexcept;

    // Starts listening to every parameter itself (once paramPtrs is filled): each change and
    // each gesture goes to the history.
    void watchParameters();

    // A parameter announced the value it already had. The framework's tree adapter passes
    // such a write to nobody, yet it is a write like any other. Any thread.
    virtual void parameterWrittenAgain (int /*paramIndex*/) {}

    // Parameter i's plain value changed, as the parameter tree's own listeners would hear of
    // it: called on the changing thread when the tree's plain value of the parameter differs
    // from the one last announced, and at the parameter's first announcement whatever its
    // value. The parameters are watched here by index, so no listener is registered by
    // identifier per parameter. Any thread.
    virtual void parameterValueChangedAt (int /*paramIndex*/, float /*plainValue*/) {}

    // Filled by makeMyParamState; index i is catalogue entry i.
    std::vector<juce::RangedAudioParameter*> paramPtrs;
    std::vector<std::atomic<float>*> rawValues;

private:
    class ParamChange;

    // Listens to the parameters themselves: the last normalised value each one announced
    // tells a change (with its value before) from a value written again.
    class ParamWatcher : public juce::AudioProcessorParameter::Listener
    {
    public:
        explicit ParamWatcher (QmValueTreeHandler& m) : model (m) {}

        void parameterValueChanged (int index, float value) override;
        void parameterGestureChanged (int index, bool starting) override;

    private:
        QmValueTreeHandler& model;
    };

    // Records a change from one normalised value to another (see QmUndoHistory): only on the
    // message thread, never a write made without undo.
    void recordUserChange (int i, float normalisedBefore, float normalisedAfter);

    void writeParameter (int i, float value);
    // Sets parameter i to a normalised value, as an undo or redo does.
    void restoreNormalised (int i, float normalised);

    // The framework copies live values into the tree only on a timer; this does it now for
    // one parameter, outside the history.
    static void syncTreeValue (juce::ValueTree& tree, float live);

    // The state child of parameter i. Cached by index and refreshed when the state tree has
    // been replaced (a state load), so a write is constant time in the common case.
    juce::ValueTree getParamTree (int i);
    void rebuildParamTreeCache();

    std::vector<juce::ValueTree> paramTrees;

    // The tree's plain value last announced, and whether any was: the rule by which the
    // framework's tree adapter calls its listeners.
    void announceIfChanged (int i);

    // Written by whichever thread notifies (possibly the audio thread).
    std::array<std::atomic<float>, numParams> notifiedValues {};
    std::array<std::atomic<float>, numParams> notifiedPlainValues {};
    std::array<std::atomic<float>, numParams> announcedValues {};
    std::array<std::atomic<bool>, numParams> announcedOnce {};
    ParamWatcher watcher { *this };
    bool watching = false;

    JUCE_DECLARE_NON_COPYABLE (QmValueTreeHandler)
};
