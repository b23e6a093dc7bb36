#pragma once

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
#include "params/QmMidiFX_ParamProfile.h"
#include "plugin/QmPelo2_SeqModeEngMain.h"
#include "recorder/MidiRecData.h"

#include <array>
#include <memory>
#include <vector>

namespace qmtest
{
// Runs QmPelo2_MainEngine the way the processor does: owns every data object, hands
// parameter values to them through isContain (the catalogue defaults first), and drives
// the engine block by block with a host position that advances by the block length. The
// output MIDI is collected with absolute sample positions counted from the first block.
//
// The host may loop (loop points in quarter notes); by default it reports one block across
// the loop end and continues from the loop start in the next, or, with splitAtLoopEnd, it
// splits the block at the loop end as some hosts do.
class MainEngineHarness
{
public:
    struct Options
    {
        double sampleRate = 48000.0;
        int maxBlockSize = 4096;
        bool catalogueDefaults = true;
        juce::String rackOrder { "MIDIFX:20 10 40" };
    };

    struct Transport
    {
        bool hasPosition = true;
        bool playing = true;
        bool hasBpm = true;
        double bpm = 120.0;
        double ppq = 0.0;
        bool looping = false;
        double loopStart = 0.0;
        double loopEnd = 0.0;
        bool splitAtLoopEnd = false;
    };

    struct Event
    {
        juce::int64 sample = 0;      // absolute, from the first block
        juce::MidiMessage message;
    };

    struct Note
    {
        juce::int64 start = 0;
        juce::int64 end = -1;        // -1: never switched off
        int channel = 1;
        int note = 0;
        int velocity = 0;            // MIDI 1..127
        juce::int64 length() const noexcept { return end - start; }
    };

    MainEngineHarness();
    explicit MainEngineHarness (const Options& options);
    ~MainEngineHarness();

    // Offers a value to the data objects as the processor's parameter listener does; true
    // when one of them owns the identifier. Per-snapshot values land in the snapshot of
    // "snapshot_snap".
    bool setParam (const juce::String& id, float value);

    // Prepares the engine again (allocates, then resets).
    void prepare (double sampleRate, int maxBlockSize);

    // A trigger-key or snapshot-key note at an absolute sample position.
    void addTrigger (juce::int64 sample, int note, bool on, int kind);

    // One block of numSamples at the current transport state; the position then advances.
    void processBlock (int numSamples);
    // Blocks of blockSize (the last one shorter) until totalSamples have passed.
    void render (juce::int64 totalSamples, int blockSize);
    // Stops the transport and renders long enough for the stop's silence to come.
    void stopAndFlush (int blockSize = 512);

    juce::int64 getSamplePosition() const noexcept { return samplePosition; }
    double getQuarterNotesPerSample() const noexcept { return transport.bpm / 60.0 / sampleRate; }

    const std::vector<Event>& getEvents() const noexcept { return events; }
    void clearEvents() { events.clear(); }

    std::vector<Event> noteOns() const;
    std::vector<Event> noteOffs() const;
    // Note-ons paired with their note-offs (oldest open note of that channel and pitch).
    std::vector<Note> notes() const { return pairNotes (events); }
    static std::vector<Note> pairNotes (const std::vector<Event>& events);
    int countHangingNotes() const;

    // The engine as it stands, for tests that look at its state.
    QmPelo2_MainEngine& getEngine() noexcept { return *engine; }
    juce::MidiBuffer& getLastBlockOutput() noexcept { return midiOut; }

    Transport transport;

    QmMidiFX_ParamProfile catalogue;

    SeqCtrlData seqCtrl;
    SnapChainerData chainer;
    MidiTrigData midiTrig;
    AcidSeqData acid;
    DarkSeqData dark;
    M5816SeqData m5816;
    Step16SeqData step16;
    HexaSeqData hexa;
    EuclidSeqData euclid;

    ModGlobalData<float> modGlobal;
    QmPelo2_MainEngine::PerUnit<LfoData<float>> lfo;
    QmPelo2_MainEngine::PerUnit<ProbLfoData<float>> probLfo;
    QmPelo2_MainEngine::PerUnit<StepLfoData<float>> stepLfo;
    QmPelo2_MainEngine::PerUnit<MpeData<float>> mpe;
    QmPelo2_MainEngine::PerUnit<SahData<float>> sah;
    MacroData<float> macros;
    ModSigState modSigState;

    MidiFxOctData octData;
    MidiFxHarmonizerData harmonizerData;
    MidiFxCcData ccData;
    MidiFxMidiCtrlData midiCtrlData;
    MidiFxNoteChanceData noteChanceData;
    MidiFxNoteEchoData noteEchoData;
    MidiFxScaleData scaleData;
    MidiFxScale2Data scale2Data;
    MidiFxTranspData transpData;
    MidiFxVeloData veloData;
    MidiRecData recData;

    juce::Value currentStep;
    juce::Value chainPosition;
    juce::Value rackOrder;

private:
    struct PendingTrigger
    {
        juce::int64 sample = 0;
        HostNoteTrigger trigger;
    };

    void buildParamMaps();
    void runOneCall (int numSamples, double ppq);

    double sampleRate = 48000.0;
    std::unique_ptr<QmPelo2_MainEngine> engine;

    juce::MidiBuffer midiIn;
    juce::MidiBuffer midiOut;
    std::vector<HostNoteTrigger> blockTriggers;
    std::vector<PendingTrigger> pendingTriggers;
    std::vector<Event> events;
    juce::int64 samplePosition = 0;
};
} // namespace qmtest
