#pragma once

#include "midifx/HeldNote.h"
#include "midifx/MidiFxRackOrder.h"
#include "midifx/QmMidiFX_CCEngine.h"
#include "midifx/QmMidiFX_HarmonizerEngine.h"
#include "midifx/QmMidiFX_MidiCtrlEngine.h"
#include "midifx/QmMidiFX_NoteEchoEngine.h"
#include "midifx/QmMidiFX_OctEngine.h"
#include "midifx/QmMidiFX_ProcBase.h"
#include "midifx/QmMidiFX_Scaler2Engine.h"
#include "midifx/QmMidiFX_ScalerEngine.h"
#include "midifx/QmMidiFX_TranspEngine.h"
#include "midifx/QmMidiFX_TrigChanceEngine.h"
#include "midifx/QmMidiFX_VeloEngine.h"

#include "core/QmTripleBuffer.h"

#include <array>

// The MIDI effect rack: runs the effects named by the rack order over each block's
// notes, sends note-ons for the notes the effects add and switches them off again.
//
// Threads: construction and the rack order (valueChanged / setRackOrder) on the message
// thread; prepare and reset between blocks; processBlock and processNoteOff on the audio
// thread, where nothing allocates, locks or throws.
//
// Every note the rack switches on is switched off: a harmony voice with its source's
// note-off, or, when that never comes (a later effect deleted the source, the main engine
// merged it into a tie), when the source would have ended by its own length; an echo with
// the note echo engine's request; everything still held after reset() at the start of the
// next block. A note that an effect silenced (velocity 0) is not sent at all; every other
// note goes out with a MIDI velocity of at least 1.
class QmMidiFX_MainEngine : public QmMidiFxProcBase,
                            private juce::Value::Listener
{
public:
    // The effect type index: the token of the rack order and the engine table's index.
    enum EffectType
    {
        fxOctave = 0,
        fxTranspose,
        fxHarmonizer,
        fxScale,
        fxVelocity,
        fxNoteChance,
        fxNoteEcho,
        fxMidiCtrl,
        fxCc,
        fxScale2,
        numEffectTypes
    };

    static constexpr int maxOrderLength = MidiFxRackOrder::maxEntries;
    static constexpr int addedNoteCapacity = 2048;
    static constexpr int maxHeldNotes = 1024;

    QmMidiFX_MainEngine (MidiFxOctData& octData, MidiFxHarmonizerData& harmonizerData, MidiFxCcData& ccData,
                         MidiFxMidiCtrlData& midiCtrlData, MidiFxNoteChanceData& noteChanceData,
                         MidiFxNoteEchoData& noteEchoData, MidiFxScaleData& scaleData, MidiFxScale2Data& scale2Data,
                         MidiFxTranspData& transpData, MidiFxVeloData& veloData, const juce::Value& rackOrder);
    ~QmMidiFX_MainEngine() override;

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void reset() override;

    void processBlock (juce::MidiBuffer& midiIn, juce::MidiBuffer& midiOut, NoteHandler& handler,
                       std::vector<SequencedNote>& notes, juce::dsp::AudioBlock<float>& modBlock,
                       std::vector<HostNoteTrigger>& hostTriggers, int channel,
                       double samplesPerQuarter, int numSamples) override;

    void processNoteOff (juce::MidiBuffer& out, std::vector<NoteOffEntry>& noteOffs,
                         std::vector<NoteOffRequest>& requests, int channel, int numSamples) override;

    void setModDemand (qm::qmdsp::QmModSourceDemand* demand) noexcept override;

    // Message thread: reads an order string as the editor's rack reads it
    // (MidiFxRackOrder::parse: each effect at most once) and hands it to the audio thread.
    // "" or "MIDIFX:" alone is an empty rack.
    void setRackOrder (const juce::String& orderText);

    // Audio thread (or tests between blocks): the order that processBlock last adopted.
    int getCurrentOrderLength() const noexcept                 { return current.length; }
    int getCurrentOrderType (int i) const noexcept              { return current.types[static_cast<size_t> (i)]; }

    int getNumHeldHarmony() const noexcept                      { return numHeldHarmony; }
    int getNumHeldEchoes() const noexcept                       { return numHeldEcho; }

    // Note-ons the last processBlock sent.
    int getNumNotesSent() const noexcept                        { return numNotesSent; }

    // Calls visit (channel, note) for every note the rack holds, harmony voices and echoes:
    // each went out on that channel and its note-off is still due.
    template <typename Visit>
    void forEachHeldNote (Visit&& visit) const noexcept
    {
        for (int i = 0; i < numHeldHarmony; ++i)
            visit (heldHarmony[static_cast<size_t> (i)].channel, std::get<HeldNoteField::note> (heldHarmony[static_cast<size_t> (i)].note));

        for (int i = 0; i < numHeldEcho; ++i)
            visit (heldEcho[static_cast<size_t> (i)].channel, std::get<HeldNoteField::note> (heldEcho[static_cast<size_t> (i)].note));
    }

    QmMidiFxProcBase& getEngine (int type) noexcept             { return *engineTable[static_cast<size_t> (type)]; }
    QmMidiFX_NoteEchoEngine& getNoteEchoEngine() noexcept       { return noteEchoEngine; }

private:
    struct Order
    {
        std::array<int, maxOrderLength> types {};
        int length = 0;
    };

    // samplesLeft: samples from the start of the current block to the latest note-off;
    // -1 waits for the note echo engine's request alone. The note-off goes to the channel
    // the note-on went to, whatever the output channel is by then. block and onAt: the block
    // (counted by blockCount) and the sample the note-on went out at.
    struct HeldSlot
    {
        HeldNote note;
        int samplesLeft = -1;
        int channel = 1;
        unsigned int block = 0;
        int onAt = 0;
    };

    using HeldList = std::array<HeldSlot, maxHeldNotes>;

    void valueChanged (juce::Value& value) override;

    void adoptPendingOrder() noexcept;
    void sendHeldNotesOffNow (juce::MidiBuffer& out) noexcept;
    void finaliseSequencedNotes (std::vector<SequencedNote>& notes) const noexcept;
    void sendAndHold (juce::MidiBuffer& out, const std::vector<AddedNote>& added, HeldList& held, int& numHeld,
                      const std::vector<SequencedNote>* sources, double samplesPerQuarter,
                      int channel, int numSamples) noexcept;
    void endHeld (juce::MidiBuffer& out, HeldList& held, int& numHeld, int id, int position) noexcept;
    // Where a held note's note-off goes: never before its own note-on of the same block.
    int offPosition (const HeldSlot& slot, int position) const noexcept;

    QmMidiFX_OctEngine octEngine;
    QmMidiFX_HarmonizerEngine harmonizerEngine;
    QmMidiFX_TranspEngine transpEngine;
    QmMidiFX_TrigChanceEngine noteChanceEngine;
    QmMidiFX_NoteEchoEngine noteEchoEngine;
    QmMidiFX_VeloEngine veloEngine;
    QmMidiFX_ScalerEngine scalerEngine;
    QmMidiFX_Scaler2Engine scaler2Engine;
    QmMidiFX_MidiCtrlEngine midiCtrlEngine;
    QmMidiFX_CCEngine ccEngine;

    std::array<QmMidiFxProcBase*, numEffectTypes> engineTable {};

    std::vector<AddedNote> harmonyList;
    std::vector<int> harmonyInts;
    std::vector<AddedNote> echoList;
    std::vector<int> echoInts;

    HeldList heldHarmony {};
    int numHeldHarmony = 0;
    HeldList heldEcho {};
    int numHeldEcho = 0;
    int numNotesSent = 0;
    unsigned int blockCount = 0;
    bool endAllHeld = false;    // set by reset(), honoured at the start of the next block

    juce::Value orderValue;

    // The order crosses threads without waiting or allocating. Writer: the message thread
    // (setRackOrder); reader: the audio thread, which copies a new order into `current`.
    QmTripleBuffer<Order> pendingOrders;
    Order current;                           // audio thread only

    double sampleRate = 44100.0;
};
