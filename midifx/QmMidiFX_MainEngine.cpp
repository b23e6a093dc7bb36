/*
 * Runs the effect chain for a block and looks after the lifetime of the notes it adds.
 * processBlock adopts the newest order, ends notes left over from a reset, lets the engines edit
 * the shared notes and lists in turn, and then sends the added notes while recording each in a
 * held list. processNoteOff belongs after it in the same block: it matches ids against those held
 * lists, and counts down harmony voices whose source stays silent about its end. Both rely on the
 * same block counter and block length.
 */
#include "midifx/QmMidiFX_MainEngine.h"

#include "midifx/MidiFxValue.h"

#include <algorithm>

using namespace qm::midifx;

// The parsed type numbers index engineTable directly, so the two counts have to agree.
static_assert (MidiFxRackOrder::numEffectTypes == QmMidiFX_MainEngine::numEffectTypes,
               "the order text names exactly the rack's effect types");

namespace
{
    // The lowest float velocity that the framework turns into MIDI velocity 1.
    constexpr float minAudibleVelocity = 1.0f / 127.0f;
}

QmMidiFX_MainEngine::QmMidiFX_MainEngine (MidiFxOctData& octData, MidiFxHarmonizerData& harmonizerData,
                                          MidiFxCcData& ccData, MidiFxMidiCtrlData& midiCtrlData,
                                          MidiFxNoteChanceData& noteChanceData, MidiFxNoteEchoData& noteEchoData,
                                          MidiFxScaleData& scaleData, MidiFxScale2Data& scale2Data,
                                          MidiFxTranspData& transpData, MidiFxVeloData& veloData,
                                          const juce::Value& rackOrder)
    : octEngine (octData),
      harmonizerEngine (harmonizerData),
      transpEngine (transpData),
      noteChanceEngine (noteChanceData),
      noteEchoEngine (noteEchoData),
      veloEngine (veloData),
      scalerEngine (scaleData),
      scaler2Engine (scale2Data),
      midiCtrlEngine (midiCtrlData),
      ccEngine (ccData)
{
    // The positions follow EffectType, not the order in which the members are declared. A new
    // effect needs its engine at the index of its enumerator.
    engineTable = { &octEngine, &transpEngine, &harmonizerEngine, &scalerEngine, &veloEngine,
                    &noteChanceEngine, &noteEchoEngine, &midiCtrlEngine, &ccEngine, &scaler2Engine };

    // Room is set aside here so that filling the lists on the audio thread need not allocate.
    harmonyList.reserve (addedNoteCapacity);
    harmonyInts.reserve (addedNoteCapacity);
    echoList.reserve (addedNoteCapacity);
    echoInts.reserve (addedNoteCapacity);

    // Sharing the source of rackOrder makes later changes to it arrive in valueChanged.
    orderValue.referTo (rackOrder);
    orderValue.addListener (this);
}

QmMidiFX_MainEngine::~QmMidiFX_MainEngine()
{
    orderValue.removeListener (this);
}

void QmMidiFX_MainEngine::prepare (const juce::dsp::ProcessSpec& spec)
{
    // An unusable rate leaves the previous one in place, since processBlock derives its fallback
    // tempo from it.
    if (spec.sampleRate > 0.0 && std::isfinite (spec.sampleRate))
        sampleRate = spec.sampleRate;

    for (auto* engine : engineTable)
        engine->prepare (spec);
}

void QmMidiFX_MainEngine::reset()
{
    noteEchoEngine.reset();
    midiCtrlEngine.reset();
    ccEngine.reset();

    // No buffer to write into here: the held notes are ended at the start of the next block.
    endAllHeld = numHeldHarmony > 0 || numHeldEcho > 0;
}

void QmMidiFX_MainEngine::valueChanged (juce::Value& value)
{
    setRackOrder (value.toString());
}

void QmMidiFX_MainEngine::setRackOrder (const juce::String& orderText)
{
    const auto order = MidiFxRackOrder::parse (orderText);

    auto& slot = pendingOrders.writerSlot();
    // The slot is filled completely before publish, after which the audio thread may take it.
    // Types beyond length can be left from an earlier order and are not read.
    slot.length = order.length;

    for (int i = 0; i < order.length; ++i)
        slot.types[static_cast<size_t> (i)] = order[i].type;

    pendingOrders.publish();
}

void QmMidiFX_MainEngine::adoptPendingOrder() noexcept
{
    // Called once at the start of a block, so the order cannot change between two effects of the
    // same block.
    if (pendingOrders.hasNew())
        current = pendingOrders.takeNewest();
}

void QmMidiFX_MainEngine::sendHeldNotesOffNow (juce::MidiBuffer& out) noexcept
{
    for (auto* list : { &heldHarmony, &heldEcho })
    {
        // The pointer comparison selects the count that belongs to the list.
        const int count = list == &heldHarmony ? numHeldHarmony : numHeldEcho;

        for (int i = 0; i < count; ++i)
        {
            const auto& slot = (*list)[static_cast<size_t> (i)];
            out.addEvent (juce::MidiMessage::noteOff (slot.channel, std::get<HeldNoteField::note> (slot.note)), 0);
        }
    }

    numHeldHarmony = 0;
    numHeldEcho = 0;
    endAllHeld = false;
}

void QmMidiFX_MainEngine::finaliseSequencedNotes (std::vector<SequencedNote>& notes) const noexcept
{
    // A note-on with velocity 0 would reach a receiver as a note-off: a silenced note
    // becomes a rest, and a quiet one is lifted to the lowest audible velocity. Every entry
    // the main engine would play is covered, whatever its position.
    for (auto& n : notes)
    {
        // Rests are left alone, as there is no note-on whose velocity would matter.
        if (isRestNote (n))
            continue;

        auto& v = std::get<SeqNoteField::velocity> (n);

        if (isSilenced (n))
            std::get<SeqNoteField::note> (n) = -1;
        else if (v < minAudibleVelocity)
            v = minAudibleVelocity;
    }
}

void QmMidiFX_MainEngine::sendAndHold (juce::MidiBuffer& out, const std::vector<AddedNote>& added, HeldList& held,
                                       int& numHeld, const std::vector<SequencedNote>* sources,
                                       double samplesPerQuarter, int channel, int numSamples) noexcept
{
    for (const auto& a : added)
    {
        const int note = std::get<AddedNoteField::note> (a);
        const int pos = std::get<AddedNoteField::samplePos> (a);
        const float vel = std::get<AddedNoteField::velocity> (a);

        // A note that finds the held list full is not sent at all, because without a record
        // nothing would switch it off.
        if (pos < 0 || note < 0 || note > 127 || isSilenced (a) || numHeld >= maxHeldNotes)
            continue;

        const int id = std::get<AddedNoteField::id> (a);
        // A position past the end of the block is moved to its last sample.
        const int onAt = juce::jmin (pos, numSamples - 1);
        int samplesLeft = -1;

        if (sources != nullptr)
        {
            // One quarter note is assumed when the source is no longer among the notes, for
            // example after a later effect removed it.
            int sourceLength = truncToInt (samplesPerQuarter);

            for (const auto& s : *sources)
                if (std::get<SeqNoteField::id> (s) == id)
                    sourceLength = std::get<SeqNoteField::length> (s);

            // Counted from the start of this block, hence the addition of onAt. A voice starting
            // at sample 100 whose source end is put at 24000 has 24100 left, and 23588 after a
            // block of 512.
            samplesLeft = onAt + getLatestSourceEnd (sourceLength, samplesPerQuarter);
        }

        out.addEvent (juce::MidiMessage::noteOn (channel, note, juce::jmin (juce::jmax (vel, minAudibleVelocity), 1.0f)), onAt);
        // The record keeps the channel as well as the block and sample of the note-on, because the
        // output channel may change before the note ends and the note-off must not precede the
        // note-on.
        held[static_cast<size_t> (numHeld++)] = { HeldNote { note, id }, samplesLeft, channel, blockCount, onAt };
        ++numNotesSent;
    }
}

void QmMidiFX_MainEngine::setModDemand (qm::qmdsp::QmModSourceDemand* demand) noexcept
{
    QmMidiFxProcBase::setModDemand (demand);

    // The engines read modulation themselves, so each needs the same pointer as the rack.
    for (auto* engine : engineTable)
        engine->setModDemand (demand);
}

void QmMidiFX_MainEngine::processBlock (juce::MidiBuffer&, juce::MidiBuffer& midiOut, NoteHandler&,
                                        std::vector<SequencedNote>& notes, juce::dsp::AudioBlock<float>& modBlock,
                                        std::vector<HostNoteTrigger>& hostTriggers, int channel,
                                        double samplesPerQuarter, int numSamples)
{
    adoptPendingOrder();

    harmonyList.clear();
    harmonyInts.clear();
    echoList.clear();
    echoInts.clear();
    numNotesSent = 0;
    // Marks the notes started from here on as belonging to this block, which offPosition checks.
    ++blockCount;

    if (numSamples <= 0)
        return;

    // MIDI channels are numbered 1 to 16 in the message factory functions.
    channel = clampTo (channel, 1, 16);

    // Before any note-on of this block, so that a new note of the same pitch survives.
    if (endAllHeld)
        sendHeldNotesOffNow (midiOut);

    // Written as a negated comparison so that NaN is caught too. The substitute is half a second
    // per quarter note, 22050 samples at 44100 Hz.
    if (! (samplesPerQuarter > 0.0) || ! std::isfinite (samplesPerQuarter))
        samplesPerQuarter = 0.5 * sampleRate;

    // Readers of the block maximum must not see samples beyond this block.
    auto modView = modBlock.getSubBlock (0, juce::jmin (static_cast<size_t> (numSamples), modBlock.getNumSamples()));

    // Each engine sees what the earlier ones left in the notes and lists. A harmonizer placed
    // before the note echo has its voices echoed; placed after it, it harmonises the echoes.
    for (int i = 0; i < current.length; ++i)
        engineTable[static_cast<size_t> (current.types[static_cast<size_t> (i)])]
            ->processMidiFx (midiOut, notes, harmonyList, harmonyInts, echoList, echoInts, modView,
                             hostTriggers, samplesPerQuarter, channel, numSamples);

    // Runs after the last effect, since any of them may have changed a velocity.
    finaliseSequencedNotes (notes);
    sendAndHold (midiOut, harmonyList, heldHarmony, numHeldHarmony, &notes, samplesPerQuarter, channel, numSamples);
    sendAndHold (midiOut, echoList, heldEcho, numHeldEcho, nullptr, samplesPerQuarter, channel, numSamples);
}

// A note begun at sample 200 of this block with an end asked for at 0 gets its note-off at 200.
// MidiBuffer keeps events of equal position in the order they were added, so it follows the
// note-on.
int QmMidiFX_MainEngine::offPosition (const HeldSlot& slot, int position) const noexcept
{
    // An end asked for before the note began (an echo switched off, or of no length, in the
    // block its note-on went out in) comes with the note-on, after it.
    return slot.block == blockCount ? juce::jmax (position, slot.onAt) : position;
}

// Ends every note with this id, as one source can carry several voices. The remaining records are
// moved down in place; kept never passes i, so no unread record is overwritten.
void QmMidiFX_MainEngine::endHeld (juce::MidiBuffer& out, HeldList& held, int& numHeld, int id, int position) noexcept
{
    int kept = 0;

    for (int i = 0; i < numHeld; ++i)
    {
        const auto& slot = held[static_cast<size_t> (i)];

        if (std::get<HeldNoteField::id> (slot.note) == id)
            out.addEvent (juce::MidiMessage::noteOff (slot.channel, std::get<HeldNoteField::note> (slot.note)),
                          offPosition (slot, position));
        else
            held[static_cast<size_t> (kept++)] = slot;
    }

    numHeld = kept;
}

void QmMidiFX_MainEngine::processNoteOff (juce::MidiBuffer& out, std::vector<NoteOffEntry>& noteOffs,
                                          std::vector<NoteOffRequest>& requests, int channel, int numSamples)
{
    if (numSamples <= 0)
        return;

    channel = clampTo (channel, 1, 16);
    // This fills requests, which the second loop below turns into note-offs for the echoes, so it
    // has to come first.
    noteEchoEngine.processNoteOff (out, noteOffs, requests, channel, numSamples);

    // One sample before the main engine's own note-off of the source.
    for (const auto& entry : noteOffs)
        endHeld (out, heldHarmony, numHeldHarmony, std::get<NoteOffField::id> (entry),
                 clampTo (std::get<NoteOffField::samplePos> (entry) - 1, 0, numSamples - 1));

    for (const auto& request : requests)
        endHeld (out, heldEcho, numHeldEcho, std::get<NoteOffRequestField::id> (request),
                 clampTo (std::get<NoteOffRequestField::samplePos> (request) - 1, 0, numSamples - 1));

    // Voices whose source's note-off never came end when the source would have ended.
    int kept = 0;

    for (int i = 0; i < numHeldHarmony; ++i)
    {
        auto slot = heldHarmony[static_cast<size_t> (i)];

        // A voice with 300 samples left in a block of 512 ends at sample 299. Voices already ended
        // by their source's note-off have left the list and get no second one.
        if (slot.samplesLeft >= 0 && slot.samplesLeft <= numSamples)
        {
            out.addEvent (juce::MidiMessage::noteOff (slot.channel, std::get<HeldNoteField::note> (slot.note)),
                          offPosition (slot, clampTo (slot.samplesLeft - 1, 0, numSamples - 1)));
            continue;
        }

        // More than numSamples is left here, so the result stays positive and cannot turn into the
        // -1 that means no countdown.
        if (slot.samplesLeft > 0)
            slot.samplesLeft -= numSamples;

        heldHarmony[static_cast<size_t> (kept++)] = slot;
    }

    numHeldHarmony = kept;
}
