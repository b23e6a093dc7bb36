#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_dsp/juce_dsp.h>

#include "core/HostNoteTrigger.h"
#include "core/MidiTrigData.h"
#include "core/SeqCtrlData.h"
#include "core/SnapChainerData.h"
#include "midifx/MidiFxCcData.h"
#include "midifx/MidiFxHarmonizerData.h"
#include "midifx/MidiFxMidiCtrlData.h"
#include "midifx/MidiFxNoteChanceData.h"
#include "midifx/MidiFxNoteEchoData.h"
#include "midifx/MidiFxOctData.h"
#include "midifx/MidiFxScale2Data.h"
#include "midifx/MidiFxScaleData.h"
#include "midifx/MidiFxTranspData.h"
#include "midifx/MidiFxVeloData.h"
#include "modulation/LfoData.h"
#include "modulation/MacroData.h"
#include "modulation/ModGlobalData.h"
#include "modulation/ModSigState.h"
#include "modulation/MpeData.h"
#include "modulation/ProbLfoData.h"
#include "modulation/SahData.h"
#include "modulation/StepLfoData.h"
#include "params/MidiFxDataModelBase.h"
#include "params/PluginSettingState.h"
#include "params/QmParamBase.h"
#include "plugin/MidiOutputPacer.h"
#include "plugin/QmPelo2_MidiInputHandler.h"
#include "plugin/QmPelo2_SeqModeEngMain.h"
#include "plugin/QmPelo2_StateFormat.h"
#include "plugin/SoundingNoteTracker.h"
#include "recorder/MidiRecData.h"
#include "seqmodes/AcidSeqData.h"
#include "seqmodes/DarkSeqData.h"
#include "seqmodes/EuclidSeqData.h"
#include "seqmodes/HexaSeqData.h"
#include "seqmodes/M5816SeqData.h"
#include "seqmodes/Step16SeqData.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

// The plug-in processor the host creates: MIDI in and out, one silent stereo output. It owns
// every data object, routes each parameter change to the object that claims it, publishes
// the selected snapshot into the parameters, sorts the incoming MIDI, runs the main engine
// once per block and runs all deferred work on its multi-timer.
//
// Threads: parameterChanged runs on whatever thread changed the parameter (the audio thread
// for host automation in VST3). On that path it only stores values atomically and raises
// flags; snapshot recall, timer restarts and file work happen on the message thread, where
// the always-running poll timer picks the flags up. Such a recall runs after writes that
// followed the change; every write reaches the stored snapshot at once (a value written
// again too), so the recall publishes them, and a stamp per write guards the recall's own
// write of each parameter: the last write wins, per parameter, as the host sent it.
// processBlock and processBlockBypassed
// neither allocate (once prepared), lock, start timers nor write a juce::Value: what they
// hand to the message thread travels through atomics and bounded queues, and the display
// timer copies the published values into the editor's values.
//
// Hosts that break the rules: a block longer than the host announced is played in pieces the
// engine was prepared for, and only the announced length of the audio buffer is written (the
// framework's wrapper backs the block with a buffer of that length); a call of 0 samples
// sends nothing and its input arrives at the next block's first sample; input events outside
// the block are placed at its nearest edge; and no block hands the host more events than it
// takes (MidiOutputPacer).
//
// Plug-in state: saves and loads may come from any thread (a Linux host with the editor
// closed calls from a thread of its own), and when setStateInformation returns, the loaded
// state is the plug-in's state for every observer: parameters, data objects and what the
// next save returns. A load therefore writes the parameters (through the parameters
// themselves) and the data objects at once on the calling thread, under stateLock (which
// serialises saves and loads) and snapshotLock (which the message thread's recalls, copies
// and controller drain take). The editor's trees, the preset name and the envelope point
// trees have listeners on the message thread: the load works them out on copies, and that
// finished form answers every save until the message thread installs it (at once when the
// load runs there, else at its next poll). The loading thread never waits for the message
// thread, so a host whose message thread is blocked waiting for the load cannot deadlock.
// A save reads parameters and data objects from their atomics and the message thread's
// trees from copies that thread refreshes on its poll timer, so a save off the message
// thread shows the editor's trees as they were at most one poll period earlier.
class Qmpelorin2AudioProcessor : public juce::AudioProcessor,
                                 public QmParamBase,
                                 public PluginSettingState
{
public:
    enum TimerId
    {
        rackOrderTimer = 0,
        pollTimer = 1,
        presetTweakedTimer = 2,
        engineResetTimer = 3,
        startupEndTimer = 10,
        triggerDrainTimer = 11,
        learnTimeoutTimer = 12,
        ccDrainTimer = 13,
        settingsSaveTimer = 14,
        undoButtonsTimer = 20,
        clearUndoTimer = 21,
        stepInputDrainTimer = 22,
        displayTimer = 30
    };

    static constexpr int pollIntervalMs = 5;
    static constexpr int displayIntervalMs = 25;
    static constexpr int settingsSaveDelayMs = 200;
    static constexpr int numSnapshots = 12;
    static constexpr int numModes = SeqCtrlData::numModes;
    static constexpr int noKey = QmPelo2_MidiInputHandler::noKey;
    // Room for one block's output events (bytes), reserved in prepareToPlay.
    static constexpr int midiOutReserve = 1 << 16;

    static constexpr int editorCommandPresetChanged = 1;
    static constexpr int editorCommandShiftAcid = 2;     // left; + 1 right
    static constexpr int editorCommandShiftM5816 = 6;
    static constexpr int editorCommandShiftStep16 = 8;
    static constexpr int editorCommandRefreshUndo = 10;
    static constexpr int editorCommandStepInput = 11;

    template <class Data>
    using PerUnit = QmPelo2_MainEngine::PerUnit<Data>;

    // The editor sits above the processor, so the processor never names it: whoever makes
    // the processor (the plug-in entry) passes the function that builds its editor. Without
    // one the processor has no editor.
    using EditorFactory = juce::AudioProcessorEditor* (*) (Qmpelorin2AudioProcessor&);

    explicit Qmpelorin2AudioProcessor (EditorFactory makeEditor = nullptr);
    ~Qmpelorin2AudioProcessor() override;

    // All processor timers are ids of the model's multi-timer.
    using juce::MultiTimer::startTimer;
    using juce::MultiTimer::stopTimer;
    using juce::MultiTimer::isTimerRunning;
    using juce::MultiTimer::getTimerInterval;

    //==============================================================================
    const juce::String getName() const override { return "QM-Pelorin2"; }
    void prepareToPlay (double sampleRate, int samplesPerBlock) override;
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    // Silent output; the host's MIDI passes as it came. Notes the plug-in left sounding get
    // their note-offs in the first bypassed block.
    void processBlockBypassed (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return true; }
    bool isMidiEffect() const override { return false; }
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override { return editorFactory != nullptr; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    // The one program carries a name: hosts list it, and a nameless entry counts as an error
    // in the VST3 conformance suite. Renaming it changes nothing.
    const juce::String getProgramName (int index) override { return index == 0 ? juce::String ("Default") : juce::String(); }
    void changeProgramName (int, const juce::String&) override {}
    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    //==============================================================================
    void parameterChanged (const juce::String& parameterID, float newValue) override;
    // The same for parameter i, routed by its index: how the parameters' own changes arrive.
    void parameterValueChangedAt (int paramIndex, float newValue) override;
    void initSnapshot() override;
    void timerCallback (int timerID) override;
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

    // Every data object builds its identifier list; once, before the parameters exist.
    void createParamMap();

    // Publishes the selected snapshot's stored values into the parameters (message thread).
    // The writes stay out of the undo history: they follow from the snapshot and mode, so an
    // undo or redo of those republishes instead of replaying stale copies. A recall that a
    // change asked for (a new "seq_mode" or "snapshot_snap") never overwrites a parameter
    // written after that change, by any writer on any thread: the last write wins, and the
    // stored snapshot holds that value too.
    void snapshotIsChanged();

    // Copies snapshot src onto dst: the shared controls and the current mode's unit, with
    // their modulation flags (message thread). In "Euclid" the patterns are rebuilt, also
    // when src == dst. Indices outside 0..11 copy nothing. A copy onto the selected
    // snapshot is republished into the parameters, as selecting it would.
    void processCopyAndPasteSnapshot (int src, int dst);

    // Pitch shift is one setting for all snapshots: every unit takes the current parameter
    // values of "seq_pshift" and its slots. For after a state load, whose snapshot trees
    // carry a pitch shift per unit (message thread).
    void applyPitchShiftToAllSnapshots();

    // Key bases of the MIDI note map from the settings tree into the data objects; a key
    // outside 0..127 (128 is "----") becomes no key, which matches no note.
    void updateMidiTrigNoteData();
    // Applies and saves the note map; every property change of its tree runs it.
    void midiMapChanged();

    //==============================================================================
    // Plug-in state.

    // Fills an element of type "QMPELORIN2" with the whole state. Any thread.
    void saveStateToXML (juce::XmlElement& state);

    // Restores a state element (whole-state presets, the clipboard, the host). False, with
    // nothing changed, for a null element or one of another type. In the start-up phase
    // everything is restored; later loads keep the instance's MIDI channel, record length,
    // recorder arm switch, trigger lock (and the trigger setup while it is locked), panel layout and MIDI thru,
    // and while the effect rack is locked its parameters and trees. Any thread but the audio
    // thread; applied when it returns (see the class comment).
    bool loadStateFromXML (juce::XmlElement* state);

    // The state as XML text and back, for the clipboard. setStateFromText returns false,
    // changing nothing, for text that is not a state.
    void getStateAsText (juce::String& text);
    bool setStateFromText (const juce::String& text);

    juce::XmlElement getXmlStateForSaveingPreset();
    juce::ValueTree getValueTreeStateSavingPreset();

    void startMidiLearn (const juce::String& parameterID);
    void midiUnLearn (const juce::String& parameterID);
    // Replaces the whole CC table (a loaded table file) and republishes what the audio thread
    // reads, so incoming controllers follow it from the next block. Entries naming no
    // parameter are kept and drive nothing. Message thread.
    void setCcTable (const std::array<juce::String, numCcs>& table);

    // Writes the settings file once changes pause for a moment (message thread): for
    // settings that change in bursts, such as the editor's scale while it is resized.
    void saveSettingsSoon();

    // The editor's step-input switch (message thread).
    void setStepInputOn (bool shouldBeOn);
    // Step input off, at the first step, with the notes still queued for it discarded
    // (message thread; a new editor starts so).
    void resetStepInput();
    bool isStepInputOn() const noexcept { return stepInputOn.load(); }

    // This block's live key ranges from the data objects' switches and key bases.
    QmPelo2_MidiInputHandler::KeyMap getKeyMap() const noexcept;

    const QmMidiFX_ParamProfile& getCatalogue() const { return paramProfile; }
    QmPelo2_MainEngine& getMainEngine() noexcept { return *mainEngine; }

    // The name of this instance's own folder inside the takes folder: one file, replaced at
    // each drag.
    const juce::String& getTakeFolderName() const noexcept { return takeFolderName; }
    QmPelo2_MidiInputHandler& getMidiInputHandler() noexcept { return midiInput; }
    // What keeps the output within a host's events per block, with its counts of events
    // carried to a later block and given up.
    const MidiOutputPacer& getOutputPacer() const noexcept { return outputPacer; }
    // Input events of 0-sample calls given up because more waited than the room for them.
    std::uint64_t getNumDroppedInput() const noexcept { return droppedInput.load (std::memory_order_relaxed); }
    QmSeqDataBase& getModeData (int mode) noexcept;

    //==============================================================================
    juce::dsp::ProcessSpec processSpec { 1000.0, 0, 0 };

    // Written through the main engine's display publishing, read by the editor's main panel.
    juce::Value currentStepValue;
    juce::Value chainPositionValue;
    // The longest block the engine is prepared for, and the block size the host announced
    // last (audio thread).
    int lastPreparedBlockLength = 0;
    int announcedBlockSize = 0;

    AcidSeqData acidSeqData;
    DarkSeqData darkSeqData;
    M5816SeqData m5816SeqData;
    Step16SeqData step16SeqData;
    HexaSeqData hexaSeqData;
    EuclidSeqData euclidSeqData;
    SeqCtrlData seqCtrlData;

    PerUnit<LfoData<float>> lfoData;
    PerUnit<ProbLfoData<float>> probLfoData;
    PerUnit<StepLfoData<float>> stepLfoData;
    PerUnit<MpeData<float>> mpeData;
    PerUnit<SahData<float>> sahData;
    ModGlobalData<float> modGlobalData;
    MacroData<float> macroData;
    ModSigState modSigState;

    SnapChainerData snapChainerData;
    MidiTrigData midiTrigData;

    MidiFxOctData octData;
    MidiFxHarmonizerData harmonizerData;
    MidiFxCcData ccData;
    MidiFxMidiCtrlData midiCtrlData;
    MidiFxNoteChanceData noteChanceData;
    MidiFxNoteEchoData noteEchoData;
    MidiFxScaleData scaleData;
    MidiFxTranspData transpData;
    MidiFxVeloData veloData;
    MidiFxScale2Data scale2Data;
    MidiRecData recData;

    // The effect data objects and the recorder data in routing order. Fixed after
    // construction; read by the routing on any thread.
    juce::Array<MidiFxDataModelBase*> fxDataObjects;

    // The on-screen keyboard of the step-input panel (message thread).
    juce::MidiKeyboardState keyboardState;

    // The step the next step-input note writes, 0..15. Written by the editor and the
    // step-input drain (message thread).
    std::atomic<int> stepInputPosition { 0 };

    // Serialises snapshot recall, snapshot copy, the controller-queue drain (message thread)
    // and state loads (any thread but the audio thread, which never takes it). Code that
    // runs inside a parameter's listener only try-locks it: a load holds it while it writes
    // parameters, whose listener locks the framework holds meanwhile.
    juce::CriticalSection snapshotLock;

protected:
    void settlePendingParamWork() override;

private:
    using StateContents = QmPelo2_StateFormat::Contents;

    // The message thread's trees that the state carries, and the preset name.
    struct EditorTrees
    {
        juce::String presetName;
        juce::ValueTree uiState, midiFx, veloCurve, scale, scale2;
    };

    // What a save off the message thread reads of the message thread's data, copied there.
    struct SaveCopies : EditorTrees
    {
        std::array<juce::String, numCcs> ccMap;
    };

    // A load's share for the message thread: the editor's trees as the load leaves them and
    // the envelope point trees it brought (invalid: unchanged). Never changed once made.
    struct LoadedTrees : EditorTrees
    {
        std::array<juce::ValueTree, QmPelo2_StateFormat::numEnvelopes> envelopes;
    };

    // Raises a flag on any change of the trees it watches (message thread).
    class TreeChangeFlag : public juce::ValueTree::Listener
    {
    public:
        explicit TreeChangeFlag (std::atomic<bool>& flagToRaise) : flag (flagToRaise) {}

        void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override { flag = true; }
        void valueTreeChildAdded (juce::ValueTree&, juce::ValueTree&) override { flag = true; }
        void valueTreeChildRemoved (juce::ValueTree&, juce::ValueTree&, int) override { flag = true; }
        void valueTreeChildOrderChanged (juce::ValueTree&, int, int) override { flag = true; }
        void valueTreeRedirected (juce::ValueTree&) override { flag = true; }

    private:
        std::atomic<bool>& flag;
    };

    void gatherStateContents (StateContents& contents);
    void applyState (const StateContents& contents);
    void writeLoadedState (const StateContents& contents);
    void takeEditorTreesForLoad (LoadedTrees& trees);
    void restoreEffectData (const StateContents& contents, LoadedTrees& trees);
    void restoreUiState (const StateContents& contents, bool startup, LoadedTrees& trees);
    // Unit u's envelope from a state, completed as the editor would: a tree without points
    // gets the default point, and a state without a usable table the table of its points.
    void loadEnvelope (int u, const StateContents& contents, LoadedTrees& trees);
    void installLoadedTrees();
    void refreshSaveCopies();
    bool isLoadingOnThisThread() const noexcept;
    QmSeqDataBase& getSnapshotTreeOwner (int treeIndex) noexcept;

    // Who claims an identifier. Built once, in routing order: the first claimant wins.
    enum class Target : std::uint8_t
    {
        seqCtrl, mode, lfo, probLfo, stepLfo, mpe, sah, macro, modGlobal, chainer, trigger, fx
    };

    // Shared controls that need more than a store.
    enum class SeqCtrlRole : std::uint8_t { plain, snapshot, mode, pitchShift };

    struct Route
    {
        Target target = Target::seqCtrl;
        int unit = 0;                        // mode, modulation unit or fxDataObjects index
        SeqCtrlRole role = SeqCtrlRole::plain;
        int position = 0;                    // in the identifier list of the object that claims it
        int paramIndex = -1;                 // catalogue index
    };

    struct StringHash
    {
        size_t operator() (const juce::String& s) const noexcept { return s.hash(); }
    };

    struct PublishedValue
    {
        enum class Kind { value, source1, source2, depth1, depth2, veloGlobalStep, gateGlobalStep, revSkip };

        int index;      // catalogue index
        Kind kind;
        int control;    // SeqCtrlDataUnit control, for the first five kinds
    };

    // Every parameter's route by identifier, and the same routes by catalogue index (null
    // where no object claims the parameter).
    struct RouteTable
    {
        std::unordered_map<juce::String, Route, StringHash> byId;
        std::vector<const Route*> byIndex;
        // What each instance copies into seqCtrlPublished and modeRecallIndex.
        std::vector<PublishedValue> seqCtrlPublished;
        std::array<std::vector<int>, numModes> modeRecallIndex;
    };

    void buildRoutes();
    RouteTable makeRouteTable();
    void buildSeqCtrlPublishList (RouteTable& table) const;
    void buildModeRecallLists (RouteTable& table);
    void routeToMode (int mode, int position, float value, int snapshot);
    void spreadPitchShift (int fromSnapshot) noexcept;
    using WriteStamp = std::uint64_t;

    // Stores a value in the object that claims it; true for a change of snapshot or mode,
    // which asks for a recall.
    bool routeValue (const Route& route, const juce::String& id, float value, bool loading);
    WriteStamp stampWrite (int paramIndex) noexcept;
    bool isRecallsOwnWrite (const Route& route) const noexcept;
    void parameterWrittenAgain (int paramIndex) override;
    // What parameterChanged does once the identifier's route is known (null: unclaimed).
    void handleParameterChange (const Route* route, const juce::String& id, float value);

    void requestSnapshotRecall (WriteStamp changeStamp);
    void deferRecall (WriteStamp changeStamp) noexcept;
    void publishSnapshot (WriteStamp asOf);
    template <typename ReadStored>
    void publishValue (int paramIndex, ReadStored&& readStored);
    void noteParamActivity();
    // The preset's "tweaked" mark follows a pause in the edits; the editor's undo buttons follow
    // within 100 ms.
    void restartActivityTimers();
    void runPolledWork();
    void publishDisplayValues();

    // Drains of the audio thread's queues (message thread).
    void drainTriggers();
    void drainCcChanges();
    void drainStepInput();
    void pressStepArrow (int direction);

    // Sorts one block's (or piece's) input, runs the engine and leaves its output in midi,
    // merged with the input when MIDI thru is on.
    void runEngine (juce::MidiBuffer& midi, juce::Optional<juce::AudioPlayHead::PositionInfo>& position,
                    int numSamples);
    // The host's position samples later into its block.
    juce::Optional<juce::AudioPlayHead::PositionInfo> movedOn (const juce::Optional<juce::AudioPlayHead::PositionInfo>& position,
                                                               int samples) const;
    // Silences the block as far as the host announced it (see processBlock).
    void clearOwnAudio (juce::AudioBuffer<float>& audio) const noexcept;
    // A 0-sample call's input waits for the next block, and the call sends nothing.
    void holdHostInput (juce::MidiBuffer& midi) noexcept;
    // Puts input held from 0-sample calls at the block's first sample, and events outside
    // the block at its nearest edge.
    void takeHostInput (juce::MidiBuffer& midi, int numSamples) noexcept;
    static void copyEvents (const juce::MidiBuffer& from, juce::MidiBuffer& to) noexcept;

    // Adds the engine's events to the host's buffer, then a pending program change.
    void midiSumProcess (juce::MidiBuffer& engineOut, juce::MidiBuffer& hostMidi, int numSamples);

    // Puts note-offs for everything the tracker holds in front of the block's events.
    void endSoundingNotesFirst (juce::MidiBuffer& midi);

    // Every instance's data objects claim the same identifiers: one table per process, made
    // by the first instance and only read afterwards (see buildRoutes).
    const RouteTable* routeTable = nullptr;

    // Catalogue entries that snapshot recall republishes from SeqCtrlData.
    std::vector<PublishedValue> seqCtrlPublished;
    // Per mode, the catalogue index of each of the mode data's identifier positions.
    std::array<std::vector<int>, numModes> modeRecallIndex;

    // Raised off the message thread by parameterChanged, taken by the poll timer.
    std::atomic<bool> snapshotRecallPending { false };

    // The order of parameter writes, so a recall never overwrites a newer value. Every
    // routed write but a recall's own takes the next stamp of writeClock into lastWrite,
    // which tells the recall whether a write landed while it wrote the same parameter. A
    // change that asks for a recall off the message thread raises recallAsOf to its stamp;
    // a state load stands as a whole, so a recall asked for before loadStamp publishes
    // nothing. Atomics only, since host automation writes on the audio thread.
    std::atomic<WriteStamp> writeClock { 0 };
    std::array<std::atomic<WriteStamp>, numParams> lastWrite {};
    // The plain value each stamped write brought, as its change announced it.
    std::array<std::atomic<float>, numParams> lastWriteValue {};
    std::atomic<WriteStamp> recallAsOf { 0 };
    std::atomic<WriteStamp> loadStamp { 0 };


    // The recall in progress: its thread, and (that thread only) the parameter it is
    // writing and that parameter's stamp when it read the stored value, so parameterChanged
    // tells the recall's own writes from others.
    std::atomic<juce::Thread::ThreadID> publishingThread { nullptr };
    int publishingIndex = -1;
    WriteStamp publishingSeen = 0;
    std::atomic<bool> paramActivityPending { false };

    // The editor's step-input switch: written on the message thread, read by the audio thread.
    std::atomic<bool> stepInputOn { false };

    // Audio thread only below this line, after prepareToPlay.
    std::vector<HostNoteTrigger> triggerList;
    QmPelo2_MidiInputHandler midiInput;
    juce::MidiBuffer engineOut;
    juce::MidiBuffer reorderScratch;
    SoundingNoteTracker soundingNotes;
    MidiOutputPacer outputPacer;
    std::atomic<std::uint64_t> droppedInput { 0 };
    bool bypassedLastBlock = false;
    // Input of 0-sample calls waiting for the next block, within midiOutReserve bytes.
    static constexpr int heldEventOverhead = 6;
    juce::MidiBuffer heldInput;
    int heldInputBytes = 0;
    // A block's input rebuilt, and a longer block's input with the piece of it being played.
    juce::MidiBuffer inputScratch, blockInput, pieceMidi;

    // Plug-in state (see the class comment).
    // Every instance's catalogue is the same and a format never changes once built: one per
    // process, built by the first instance (thread-safe), read by all.
    static const QmPelo2_StateFormat& sharedStateFormat (const QmMidiFX_ParamProfile& catalogue);
    const QmPelo2_StateFormat& stateFormat { sharedStateFormat (paramProfile) };
    juce::CriticalSection stateLock;

    // saveCopies is written on the message thread under saveCopiesLock and read there
    // freely, elsewhere under the lock. loadedTrees (under the lock) is the latest load's
    // share until the message thread has installed it.
    SaveCopies saveCopies;
    std::shared_ptr<const LoadedTrees> loadedTrees;
    juce::CriticalSection saveCopiesLock;
    std::atomic<bool> auxTreesChanged { true };
    TreeChangeFlag auxTreeWatcher { auxTreesChanged };

    const EditorFactory editorFactory;
    const juce::String takeFolderName;

    // Declared last: destroyed first, while the data objects it refers to still exist. Made
    // before any timer starts and released only after the destructor stopped them all, so
    // it is never null where it is used.
    std::unique_ptr<QmPelo2_MainEngine> mainEngine;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Qmpelorin2AudioProcessor)
};
