#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_dsp/juce_dsp.h>

#include "engine/MidiTrigData.h"
#include "engine/SeqCtrlData.h"
#include "engine/SnapChainerData.h"
#include "params/MidiFxDataModelBase.h"
#include "params/PluginSettingState.h"
#include "params/QmParamBase.h"

#include <atomic>
#include <vector>

// The plug-in processor the host creates: MIDI in and out, one silent stereo output. It owns
// every data object, routes each parameter change to the object that claims it, publishes
// the selected snapshot into the parameters and runs all deferred work on its multi-timer.
//
// Threads: parameterChanged runs on whatever thread changed the parameter (the audio thread
// for host automation in VST3). On that path it only stores values atomically and raises
// flags; snapshot recall, timer restarts and file work happen on the message thread, where
// the always-running poll timer picks the flags up.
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
        undoTransactionTimer = 4,
        startupEndTimer = 10,
        triggerDrainTimer = 11,
        learnTimeoutTimer = 12,
        ccDrainTimer = 13,
        settingsSaveTimer = 14,
        undoButtonsTimer = 20,
        clearUndoTimer = 21,
        stepInputDrainTimer = 22
    };

    static constexpr int pollIntervalMs = 5;
    static constexpr int editorCommandRefreshUndo = 10;

    Qmpelorin2AudioProcessor();
    ~Qmpelorin2AudioProcessor() override;

    //==============================================================================
    const juce::String getName() const override { return "QM-Pelorin2"; }
    void prepareToPlay (double sampleRate, int samplesPerBlock) override;
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    void processBlockBypassed (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return true; }
    bool isMidiEffect() const override { return false; }
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override { return true; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}
    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    //==============================================================================
    void parameterChanged (const juce::String& parameterID, float newValue) override;
    void initSnapshot() override;
    void timerCallback (int timerID) override;
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

    // Every data object builds its identifier list; once, before the parameters exist.
    void createParamMap();

    // Publishes the selected snapshot's stored values into the parameters (message thread).
    // The writes stay out of the undo history: they follow from the snapshot and mode, so an
    // undo or redo of those republishes instead of replaying stale copies.
    void snapshotIsChanged();

    // Key bases of the MIDI note map from the settings tree into the data objects.
    void updateMidiTrigNoteData();
    void midiMapChanged();

    void startMidiLearn (const juce::String& parameterID);
    void midiUnLearn (const juce::String& parameterID);

    const QmMidiFX_ParamProfile& getCatalogue() const { return paramProfile; }

    //==============================================================================
    juce::dsp::ProcessSpec processSpec { 1000.0, 0, 0 };

    // Main engine (QmPelo2_MainEngine): owned here once the engine exists; built after the
    // data objects and before the parameters.

    // Written through the main engine, read by the editor's main panel.
    juce::Value currentStepValue;
    juce::Value chainPositionValue;
    int lastPreparedBlockLength = 0;

    // Mode data objects go here, in mode order: AcidSeqData, DarkSeqData, M5816SeqData,
    // Step16SeqData, HexaSeqData, EuclidSeqData.

    SeqCtrlData seqCtrlData;

    // Modulation data go here: four each of LfoData, ProbLfoData, StepLfoData, MpeData and
    // SahData, then ModGlobalData, MacroData and ModSigState.

    SnapChainerData snapChainerData;
    MidiTrigData midiTrigData;

    // The ten effect data objects, then MidiRecData, are members here; their addresses go
    // into fxDataObjects in routing order (octave, harmonizer, CC, MIDI controller, note
    // chance, note echo, scale, transpose, velocity, second scale, recorder) before
    // makeMyParamState. Fixed after construction; read by the routing on any thread.
    juce::Array<MidiFxDataModelBase*> fxDataObjects;

    // Serialises snapshot recall, snapshot copy and the controller-queue drain.
    juce::CriticalSection snapshotLock;

protected:
    void settlePendingParamWork() override;

private:
    struct PublishedValue
    {
        enum class Kind { value, source1, source2, depth1, depth2, veloGlobalStep, gateGlobalStep, revSkip };

        int index;      // catalogue index
        Kind kind;
        int control;    // SeqCtrlDataUnit control, for the first five kinds
    };

    void buildSeqCtrlPublishList();
    void requestSnapshotRecall();
    void noteParamActivity();
    void runPolledWork();

    // Catalogue entries that snapshot recall republishes from SeqCtrlData.
    std::vector<PublishedValue> seqCtrlPublished;

    // Raised off the message thread by parameterChanged, taken by the poll timer.
    std::atomic<bool> snapshotRecallPending { false };
    std::atomic<bool> paramActivityPending { false };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Qmpelorin2AudioProcessor)
};
