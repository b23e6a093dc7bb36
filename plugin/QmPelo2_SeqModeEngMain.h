#pragma once

#include "core/HostNoteTrigger.h"
#include "core/MasterClock.h"
#include "core/MidiTrigData.h"
#include "core/NoteHandler.h"
#include "core/NoteOffEntry.h"
#include "core/NoteOffRequest.h"
#include "core/SeqCtrlData.h"
#include "core/SeqEngBase.h"
#include "core/SequencedNote.h"
#include "core/QmStepScanner.h"
#include "core/SnapChainerData.h"
#include "core/dsp/QmSwinger.h"
#include "core/dsp/Scurve.h"
#include "midifx/QmMidiFX_MainEngine.h"
#include "modulation/QmPelo2_ModHandler.h"
#include "plugin/QmMainEngBase.h"
#include "recorder/QmPelo2_RecorderEngine.h"
#include "seqmodes/AcidSeqData.h"
#include "seqmodes/DarkSeqData.h"
#include "seqmodes/EuclidSeqData.h"
#include "seqmodes/HexaSeqData.h"
#include "seqmodes/M5816SeqData.h"
#include "seqmodes/Step16SeqData.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

// The sequencer's heart, run by the processor once per audio block on the host's audio
// thread. It follows the host transport and tempo, runs the master clock and the swing,
// selects the snapshot (snapshot keys, chainer), drives the MIDI trigger modes, asks the
// engine of the current mode for its notes at every step start in the block, numbers them,
// passes them through the effect rack, writes note-ons, tracks every sounding note to its
// note-off, hands the output to the recorder and silences everything after a stop.
//
// Threads: construction, destruction and publishDisplayValues() on the message thread;
// prepare, reset and processBlock on the thread the processor calls them from, never
// concurrently. After prepare nothing in a block allocates, locks or writes a juce::Value:
// the step display, the chain position and the recorder state travel as atomics that the
// processor's timer copies into the editor's values through publishDisplayValues().
// midiOut must come with room for the block's events (the processor reserves it), since a
// juce::MidiBuffer grows when it runs out.
class QmPelo2_MainEngine : public QmMainEngBase
{
public:
    static constexpr int numModes = SeqCtrlData::numModes;
    static constexpr int euclidMode = 5;
    static constexpr int numChannels = 16;
    static constexpr int maxNoteId = 4097;
    static constexpr int silenceDelay = 1024;       // samples after the last step (or a trigger release)
    static constexpr int noteListCapacity = 1024;
    static constexpr int callListCapacity = 128;
    static constexpr int noteOffCapacity = 512;
    static constexpr double ticksPerSixteenth = 120.0;

    template <class Data>
    using PerUnit = QmPelo2_ModHandler<float>::PerUnit<Data>;

    QmPelo2_MainEngine (SeqCtrlData& seqCtrl, SnapChainerData& chainer,
                        AcidSeqData& acid, DarkSeqData& dark, M5816SeqData& m5816, Step16SeqData& step16,
                        HexaSeqData& hexa, EuclidSeqData& euclid,
                        ModGlobalData<float>& modGlobal, PerUnit<LfoData<float>>& lfo,
                        PerUnit<ProbLfoData<float>>& probLfo, PerUnit<StepLfoData<float>>& stepLfo,
                        PerUnit<MpeData<float>>& mpe, PerUnit<SahData<float>>& sah, MacroData<float>& macros,
                        const juce::Value& currentStep, const juce::Value& chainPosition,
                        ModSigState& modSigState, MidiTrigData& midiTrig,
                        MidiFxOctData& octData, MidiFxHarmonizerData& harmonizerData, MidiFxCcData& ccData,
                        MidiFxMidiCtrlData& midiCtrlData, MidiFxNoteChanceData& noteChanceData,
                        MidiFxNoteEchoData& noteEchoData, MidiFxScaleData& scaleData,
                        MidiFxScale2Data& scale2Data, MidiFxTranspData& transpData, MidiFxVeloData& veloData,
                        MidiRecData& recData, const juce::Value& rackOrder);
    ~QmPelo2_MainEngine() override;

    // Allocates the phase block and the modulation buffer for spec.maximumBlockSize samples,
    // prepares every engine below, and ends in reset(). The processor calls it before
    // playback and again before any block longer than the prepared maximum.
    void prepare (const juce::dsp::ProcessSpec& spec) override;

    // Back to the start of a run: clock, step state, trigger state, mode engines, rack,
    // modulation and recorder. Sounding notes stay; silencing is the blocks' task.
    void reset() override;

    // One audio block. midiOut receives the generated MIDI (the processor merges the host's
    // input for "midithru"); triggers are this block's mapped notes (kinds 1 and 2 are read
    // here); position is the host position, empty when the host gives none. A block longer
    // than the prepared maximum is processed only up to that maximum.
    void processBlock (juce::MidiBuffer& midiIn, juce::MidiBuffer& midiOut,
                       std::vector<HostNoteTrigger>& triggers,
                       juce::Optional<juce::AudioPlayHead::PositionInfo>& position, int numSamples);

    // Applies one trigger-key note to the run state of the MIDI trigger modes. In mode 2 a
    // note-on at a position of 0 or more sets stepFlag and samplePos (one step); any other
    // trigger leaves them alone.
    void processMidiTrig (const HostNoteTrigger& trigger, int mode, int& samplePos, bool& stepFlag) noexcept;

    // The shuffle of a snapshot moved by its modulation (block maximum of the sources).
    void processModulation (const juce::dsp::AudioBlock<float>& modBuf, int snapshot, double& shuffle) const noexcept;
    double getModSig (const juce::dsp::AudioBlock<float>& modBuf, int source1, float depth1,
                      int source2, float depth2) const noexcept;

    // Swing amount for the swinger from a (modulated) shuffle value: 0.23 at 0, 0.77 at 1.
    double getSwingAmount (double shuffle) const noexcept;
    double getShuffleCurve (double x) const noexcept { return shuffleCurve (x); }

    // Any thread: all notes off at the start of the next block (after a state load).
    void requestAllNotesOff() noexcept { allNotesOffRequest.store (true); }

    // Message thread: copies the audio thread's display atomics into the editor's values.
    void publishDisplayValues();

    // Written by the audio thread, read by the message thread (publishDisplayValues, or
    // the processor's timer directly).
    const std::atomic<int>& getCurrentStepShared() const noexcept   { return currentStepShared; }
    const std::atomic<int>& getChainPositionShared() const noexcept { return chainPositionShared; }

    // For tests and the processor.
    QmSeqEngBase& getModeEngine (int mode) noexcept   { return *modeEngines.getUnchecked (juce::jlimit (0, numModes - 1, mode)); }
    int getNumModeEngines() const noexcept             { return modeEngines.size(); }
    QmMidiFX_MainEngine& getEffectRack() noexcept      { return effectRack; }
    QmPelo2_ModHandler<float>& getModHandler() noexcept { return modHandler; }
    QmPelo2_RecorderEngine& getRecorder() noexcept     { return recorder; }
    MasterClock& getMasterClock() noexcept             { return masterClock; }
    const NoteHandler& getNoteHandler() const noexcept { return noteHandler; }
    const juce::dsp::AudioBlock<double>& getPhaseBlock() const noexcept { return phaseBlock; }
    const juce::dsp::AudioBlock<float>& getModBuffer() const noexcept   { return modBuffer; }
    int getCurrentStepIndex() const noexcept   { return stepScanner.getCurrentStep(); }
    int getStepCounter() const noexcept        { return stepCounter; }
    int getCycleCounter() const noexcept       { return cycleCounter; }
    bool isStartSyncPending() const noexcept   { return startSyncPending; }
    bool isStopped() const noexcept            { return stopped; }
    bool isTriggerRunning() const noexcept     { return triggerRunning; }
    double getStepTicks() const noexcept       { return stepTicks; }

private:
    struct PendingNoteOn
    {
        int samplePos = 0;
        int channel = 1;
        int note = 0;
        float velocity = 0.0f;
    };

    // What the current block works with.
    struct BlockState
    {
        int numSamples = 0;
        double ppq = 0.0;
        int snapshot = 0;              // snapshot at the block start
        int mode = 0;
        QmSeqEngBase* engine = nullptr;
        int landingSample = -1;        // where the position starts, jumps or wraps; -1 for none
        int stepsStarted = 0;
        bool triggerOn = false;
        int triggerMode = 0;
    };

    void processStoppedBlock (juce::MidiBuffer& midiOut, int numSamples);
    void processPlayingBlock (juce::MidiBuffer& midiIn, juce::MidiBuffer& midiOut,
                              std::vector<HostNoteTrigger>& triggers,
                              const juce::AudioPlayHead::PositionInfo& pos, double ppq, int numSamples);

    void followChannel (juce::MidiBuffer& midiOut);
    void applySnapshotKeys (const std::vector<HostNoteTrigger>& triggers) noexcept;
    double readStepTicks() const noexcept;

    // Host loop: the loop-end flag for the modulation and the sample at which the host
    // position wraps inside this block (-1 when it does not).
    int followHostLoop (const juce::AudioPlayHead::PositionInfo& pos, double ppq, double qnPerSample, int numSamples);

    // Reads the modulated shuffle, sets the swing and returns it, or nullptr when the
    // shuffle is centred: asked by the step scan when a step may depend on it.
    const qm::qmdsp::QmSwinger<double>* swingForThisBlock() noexcept;
    // The step starts in [from, to) of this block, each run where the trigger lets it play.
    void scanClock (int from, int to);
    bool clockStepsPlay() const noexcept;

    // Chain position and snapshot for the next step (the block's snapshot with the chainer off).
    int chainPositionFor (int counter) const noexcept;
    int snapshotForStep (int chainPosition) const noexcept;
    void followChain (int snapshot);

    // One call of the current mode's engine into callNotes, at a step start or between
    // steps; returns the engine's sub-step flag.
    bool callModeEngine (bool stepStart, int stepIndex, int samplePos, int counter, int snapshot);
    void runStep (int samplePos, int stepIndex);
    void runBetweenSteps();
    void catchUp (int count, int counterBase, int samplePos, int stepIndex, int snapshot);
    void appendCallNotes (bool stepCall, int samplePos);

    void numberNotes() noexcept;
    void placeNotes();
    void endNotes (juce::MidiBuffer& midiOut);
    void writePendingNoteOns (juce::MidiBuffer& midiOut);

    // A note-on of this block went out on the output channel, from the engine or the rack.
    void noteSentOnOutputChannel() noexcept;

    // Note-offs for all 128 notes at sample 0 on every channel that may still sound, and one
    // more for each further voice of a key held more than once; empties the held notes and
    // restarts the numbering.
    void silenceAll (juce::MidiBuffer& midiOut);
    static void allNotesOffOnChannel (juce::MidiBuffer& midiOut, int channel);

    juce::SharedResourcePointer<Scurve<float>> depthCurve;

    juce::Value currentStepValue;
    juce::Value chainPositionValue;
    std::atomic<int> currentStepShared { -1 };    // written by the mode engines
    std::atomic<int> chainPositionShared { -1 };
    std::atomic<bool> allNotesOffRequest { false };

    MasterClock masterClock;
    bool startSyncPending = true;
    bool stopped = false;
    bool notesSounding = false;
    bool triggerReleasePending = false;
    int stopCountdown = 1000;
    int releaseCountdown = 1000;
    int cycleCounter = 0;
    int stepCounter = 0;
    int lastChainSnapshot = -1;
    bool noStepYet = true;
    int recorderOffset = 0;

    // Where the host position should stand at the next block if nothing jumps.
    bool expectedPositionValid = false;
    double expectedPosition = 0.0;
    double expectedTolerance = 0.0;

    std::vector<SequencedNote> noteList;
    std::vector<SequencedNote> callNotes;
    std::vector<NoteOffEntry> noteOffList;
    std::array<int, noteOffCapacity> noteOffChannels {};
    std::vector<NoteOffRequest> echoNoteOffList;
    NoteHandler noteHandler;
    std::array<int, NoteHandler::maxHeldNotes> heldStartInBlock {};   // -1: started in an earlier block
    std::array<PendingNoteOn, noteListCapacity> pendingNoteOns {};
    int numPendingNoteOns = 0;
    unsigned int soundingChannels = 0;    // bit c - 1 for every channel that may still sound
    // Voices per channel and key that a silence ends: filled and read by silenceAll() alone.
    std::array<std::array<std::uint16_t, 128>, numChannels> heldVoices {};

    juce::OwnedArray<QmSeqEngBase> modeEngines;
    qm::qmdsp::QmSwinger<double> swinger;
    juce::HeapBlock<char> phaseStorage;
    // The recorder's view of the clock: the phases of the block's first and last samples.
    juce::dsp::AudioBlock<double> phaseBlock;
    QmStepScanner stepScanner;

    SeqCtrlData& seqCtrl;
    SnapChainerData& chainerData;
    MidiTrigData& trigData;
    bool triggerRunning = false;

    // Step length in ticks for "seq_clock" 0 ("8/1") to 9 ("1/64").
    static constexpr std::array<double, SeqCtrlData::numClockDivisions> clockDivisionTicks {
        15360.0, 7680.0, 3840.0, 1920.0, 960.0, 480.0, 240.0, 120.0, 60.0, 30.0
    };

    QmPelo2_ModHandler<float> modHandler;
    qm::qmdsp::QmModSourceDemand* modDemand = &modHandler;   // the buffer fills as it is read
    juce::HeapBlock<char> modStorage;
    juce::dsp::AudioBlock<float> modBuffer;
    QmMidiFX_MainEngine effectRack;
    juce::dsp::LookupTableTransform<double> shuffleCurve;
    QmPelo2_RecorderEngine recorder;
    MidiRecData& recData;

    BlockState block;
    double stepTicks = 120.0;
};
