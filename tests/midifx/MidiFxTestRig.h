#pragma once

#include "core/NoteHandler.h"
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
#include "midifx/QmMidiFX_MainEngine.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace qmtest
{
// The ten effect data objects with their parameter lists, as the processor holds them.
struct FxDataSet
{
    FxDataSet()
    {
        for (auto* d : all())
            d->createParamMap();
    }

    // Builds a new vector on each call, so it allocates; the pointers lead into this object and
    // are good only while it lives.
    std::vector<MidiFxDataModelBase*> all()
    {
        return { &oct, &harm, &cc, &midiCtrl, &chance, &echo, &scale, &scale2, &transp, &velo };
    }

    // Offers a parameter change to every object, like the processor's listener.
    bool set (const juce::String& id, float value)
    {
        for (auto* d : all())
            if (d->isContain (id, value))
                return true;
        return false;
    }

    // Switches every effect off, so a test turns on only what it looks at.
    void allOff()
    {
        for (auto* d : all())
            d->unitOn = false;
    }

    MidiFxOctData oct;
    MidiFxHarmonizerData harm;
    MidiFxCcData cc;
    MidiFxMidiCtrlData midiCtrl;
    MidiFxNoteChanceData chance;
    MidiFxNoteEchoData echo;
    MidiFxScaleData scale;
    MidiFxScale2Data scale2;
    MidiFxTranspData transp;
    MidiFxVeloData velo;
};

// The lists and buffers one processMidiFx call takes, for driving a single engine.
struct FxBlock
{
    // One channel per modulation source. A run must not ask for more than maxSamples, since its
    // view is cut from this buffer.
    explicit FxBlock (int maxSamples = 4096)
        : modData (12, maxSamples)
    {
        modData.clear();
        harmony.reserve (256);
        echoes.reserve (256);
        notes.reserve (64);
        out.ensureSize (4096);
    }

    // Leaves out and the note lists as they stand, so a caller who wants the output of one block
    // clears out first.
    void run (QmMidiFxProcBase& engine, int numSamples = 512, double samplesPerQuarter = 24000.0, int channel = 1)
    {
        juce::dsp::AudioBlock<float> block (modData);
        auto view = block.getSubBlock (0, static_cast<size_t> (numSamples));
        engine.processMidiFx (out, notes, harmony, harmonyInts, echoes, echoInts, view, triggers,
                              samplesPerQuarter, channel, numSamples);
    }

    // A modulation source level over the whole block (source 1 to 12).
    void setSource (int source, float level)
    {
        // Source 1 is channel 0. The whole buffer is filled, not just the next block, so the level
        // holds for whatever block length is run later.
        juce::FloatVectorOperations::fill (modData.getWritePointer (source - 1), level, modData.getNumSamples());
    }

    // The tuple order is pitch, velocity, length, tie, position, id, which differs from the
    // argument order. The tie is off unless a test sets that field afterwards.
    static SequencedNote note (int n, float velocity = 0.8f, int position = 0, int id = 1, int length = 1000)
    {
        return { n, velocity, length, false, position, id };
    }

    juce::AudioBuffer<float> modData;
    std::vector<SequencedNote> notes;
    std::vector<AddedNote> harmony, echoes;
    std::vector<int> harmonyInts, echoInts;
    std::vector<HostNoteTrigger> triggers;
    juce::MidiBuffer out;
};

// Stands in for the main engine around the rack: numbers the notes, sends the
// sequenced notes, holds them, builds the note-off entries and records every event with
// its absolute sample time.
class RackDriver
{
public:
    struct Event
    {
        juce::int64 time;
        juce::MidiMessage message;
    };

    // The rack works on the caller's data set, so changes made to it later still reach the
    // effects. The set has to outlive the driver.
    explicit RackDriver (FxDataSet& data, double sampleRate = 48000.0, int maxBlock = 8192)
        : rack (data.oct, data.harm, data.cc, data.midiCtrl, data.chance, data.echo, data.scale, data.scale2,
                data.transp, data.velo, orderValue),
          modData (12, maxBlock)
    {
        modData.clear();
        rack.prepare ({ sampleRate, static_cast<juce::uint32> (maxBlock), 2 });
        rack.reset();
        // Room is taken up front because the allocation test counts the driver's own work along
        // with the rack's.
        notes.reserve (128);
        noteOffs.reserve (256);
        requests.reserve (QmMidiFX_NoteEchoEngine::maxSounding);
        held.reserve (512);
        offChannels.reserve (256);
        out.ensureSize (65536);
        in.ensureSize (16);
    }

    void setOrder (const juce::String& order) { rack.setRackOrder (order); }

    // Runs one block; input notes get fresh ids. Returns the block's output.
    const juce::MidiBuffer& runBlock (const std::vector<SequencedNote>& input, int numSamples,
                                      double samplesPerQuarter = 24000.0)
    {
        notes.clear();

        for (auto n : input)
        {
            // Ids run from 1 to 4097, then 0, then 1 again, so an id comes back after 4098 notes.
            if (++idCounter > 4097)
                idCounter = 0;
            std::get<SeqNoteField::id> (n) = idCounter;
            notes.push_back (n);
        }

        processPrepared (numSamples, samplesPerQuarter);
        return out;
    }

    // Runs one block on the notes already in `notes` (ids as they stand).
    void processPrepared (int numSamples, double samplesPerQuarter = 24000.0)
    {
        out.clear();
        juce::dsp::AudioBlock<float> block (modData);
        // The rack writes to out before the sequenced notes do. A MidiBuffer keeps events of equal
        // position in the order they were added, so voices stand ahead of their source at the same
        // sample.
        rack.processBlock (in, out, handler, notes, block, triggers, channel, samplesPerQuarter, numSamples);

        if (betweenOnsAndOffs != nullptr)
            betweenOnsAndOffs();

        // At 24000 samples per quarter this is 24000 / 480 + 1 = 51 samples, the least a new note
        // is held.
        const int minLength = static_cast<int> (samplesPerQuarter / 480.0) + 1;

        for (const auto& n : notes)
        {
            const int note = std::get<SeqNoteField::note> (n);
            const int length = std::get<SeqNoteField::length> (n);

            // A deleted note arrives here with a negative pitch. It gets no held entry, so its id
            // never reaches the rack in a note-off entry.
            if (note < 0 || length < 0)
                continue;

            const int p = juce::jlimit (0, numSamples - 1, std::get<SeqNoteField::samplePos> (n));

            // A note that follows a tied one of the same pitch prolongs it instead of starting
            // anew. The old entry keeps its id, so the new note's id never turns up among the
            // note-offs. The tie flag is taken over too, which lets a chain go on.
            if (mergeTies)
            {
                bool merged = false;
                for (auto& h : held)
                    if (h.tie && h.note == note)
                    {
                        h.length = p + length;
                        h.tie = std::get<SeqNoteField::tie> (n);
                        merged = true;
                    }
                if (merged)
                    continue;
            }

            const float v = juce::jlimit (0.0f, 1.0f, std::get<SeqNoteField::velocity> (n));
            out.addEvent (juce::MidiMessage::noteOn (channel, note, v), p);
            // Position 100 and length 1000 give max (1095, 151) = 1095. With blocks of 512 that
            // leaves 583, then 71, so the note-off falls at 71 - 1 = 70 in the third block,
            // absolute sample 1094.
            held.push_back ({ note, juce::jmax (p + length - 5, p + minLength), std::get<SeqNoteField::tie> (n),
                              std::get<SeqNoteField::id> (n), channel });
        }

        noteOffs.clear();
        requests.clear();

        // Runs parallel to noteOffs by index, because those entries carry no channel. A note thus
        // ends on the channel it started on, even if the driver's channel has changed since.
        offChannels.clear();
        for (auto& h : held)
        {
            const int before = h.length;
            h.length -= numSamples;
            if (h.length <= 0)
            {
                noteOffs.push_back ({ h.id, juce::jlimit (0, numSamples - 1, before - 1), h.note });
                offChannels.push_back (h.channel);
            }
        }

        held.erase (std::remove_if (held.begin(), held.end(), [] (const Held& h) { return h.length <= 0; }), held.end());

        rack.processNoteOff (out, noteOffs, requests, channel, numSamples);

        for (size_t i = 0; i < noteOffs.size(); ++i)
            out.addEvent (juce::MidiMessage::noteOff (offChannels[i], std::get<NoteOffField::note> (noteOffs[i])),
                          std::get<NoteOffField::samplePos> (noteOffs[i]));

        if (recording)
            for (const auto metadata : out)
                events.push_back ({ blockStart + metadata.samplePosition, metadata.getMessage() });

        blockStart += numSamples;
    }

    // Events of one kind, as (time, note) pairs.
    std::vector<std::pair<juce::int64, int>> noteOns() const   { return select (true); }
    std::vector<std::pair<juce::int64, int>> noteOffsSeen() const { return select (false); }

    // Note-ons still without their note-off (per channel and note number, in time order),
    // and note-ons that went out with MIDI velocity 0.
    int countHangingNotes() const
    {
        // A note-off with nothing open is ignored, so one that comes too early can't make up for a
        // later note-on. On, on, off leaves 1; off, on also leaves 1.
        std::map<std::pair<int, int>, int> open;
        for (const auto& e : events)
        {
            const std::pair<int, int> key { e.message.getChannel(), e.message.getNoteNumber() };
            if (e.message.isNoteOn (false))
                ++open[key];
            else if (e.message.isNoteOff (true) && open[key] > 0)
                --open[key];
        }
        int total = 0;
        for (const auto& [note, count] : open)
            total += count;
        return total;
    }

    int countZeroVelocityNoteOns() const
    {
        // isNoteOn (true) is needed to see these at all: with false, JUCE treats a note-on of
        // velocity 0 as no note-on.
        int count = 0;
        for (const auto& e : events)
            if (e.message.isNoteOn (true) && e.message.getVelocity() == 0)
                ++count;
        return count;
    }

    // Stays declared ahead of rack: members are built in this order and the rack's constructor is
    // handed this value.
    juce::Value orderValue;
    QmMidiFX_MainEngine rack;
    juce::AudioBuffer<float> modData;
    NoteHandler handler;
    juce::MidiBuffer in, out;
    // After a block this holds the notes as the rack left them, which is how tests read changed
    // pitches.
    std::vector<SequencedNote> notes;
    std::vector<HostNoteTrigger> triggers;
    std::vector<NoteOffEntry> noteOffs;
    std::vector<NoteOffRequest> requests;
    std::vector<Event> events;
    int channel = 1;
    bool mergeTies = false;
    // What another thread may change while a block runs: after the rack's note-ons, before its note-offs.
    std::function<void()> betweenOnsAndOffs;
    // Turned off when allocations are counted, as the event list grows without a reserve.
    bool recording = true;
    juce::int64 blockStart = 0;

private:
    struct Held
    {
        int note;
        // Samples left, counted from the start of the current block; each block takes its own
        // length off.
        int length;
        bool tie;
        int id;
        int channel;
    };

    std::vector<std::pair<juce::int64, int>> select (bool on) const
    {
        std::vector<std::pair<juce::int64, int>> result;
        for (const auto& e : events)
            if (on ? e.message.isNoteOn (false) : e.message.isNoteOff (true))
                result.push_back ({ e.time, e.message.getNoteNumber() });
        return result;
    }

    std::vector<Held> held;
    std::vector<int> offChannels;
    int idCounter = 0;
};
} // namespace qmtest
