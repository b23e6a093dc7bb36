#pragma once

#include "core/HostNoteTrigger.h"
#include "core/NoteOffEntry.h"
#include "core/NoteOffRequest.h"
#include "core/SequencedNote.h"
#include "core/dsp/QmModSourceDemand.h"
#include "core/dsp/Scurve.h"
#include "midifx/AddedNote.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_dsp/juce_dsp.h>

#include <vector>

struct NoteHandler;
class MidiFxModSlots;

// The interface of the effect rack and of the ten MIDI effects. Everything below
// prepare() runs on the audio thread: no allocation, no locks that can block.
//
// The added-note lists that the rack hands to processMidiFx are reserved by the rack;
// effects append only while size() < capacity(), so an append never allocates.
class QmMidiFxProcBase : public juce::dsp::ProcessorBase
{
public:
    QmMidiFxProcBase() = default;
    ~QmMidiFxProcBase() override = default;

    void prepare (const juce::dsp::ProcessSpec&) override {}
    void process (const juce::dsp::ProcessContextReplacing<float>&) override {}
    void reset() override {}

    virtual void processBlock (juce::MidiBuffer& midiIn, juce::MidiBuffer& midiOut, NoteHandler& handler,
                               std::vector<SequencedNote>& notes, juce::dsp::AudioBlock<float>& modBlock,
                               std::vector<HostNoteTrigger>& hostTriggers, int channel,
                               double samplesPerQuarter, int numSamples);

    virtual void processMidiFx (juce::MidiBuffer& out, std::vector<SequencedNote>& notes,
                                std::vector<AddedNote>& harmonyVoices, std::vector<int>& harmonyInts,
                                std::vector<AddedNote>& echoes, std::vector<int>& echoInts,
                                juce::dsp::AudioBlock<float>& modBlock, std::vector<HostNoteTrigger>& hostTriggers,
                                double samplesPerQuarter, int channel, int numSamples);

    virtual void processNoteOff (juce::MidiBuffer& out, std::vector<NoteOffEntry>& noteOffs,
                                 std::vector<NoteOffRequest>& requests, int channel, int numSamples);

    // Modulation offset of one value from its two slots, limited to +-0.999999.
    // sampleIndex below 0 reads each source's block maximum.
    float getModSig (const juce::dsp::AudioBlock<float>& modBlock, int source1, float depth1,
                     int source2, float depth2, int sampleIndex) const noexcept;
    float getModSig (const juce::dsp::AudioBlock<float>& modBlock, const MidiFxModSlots& slots,
                     int sampleIndex) const noexcept;

    // The sample at which an effect that modulates once per block reads its sources: the
    // first note (list order) positioned after sample 0, limited to the block; -1 (block
    // maximum) when there is none.
    static int getModSampleIndex (const std::vector<SequencedNote>& notes, int numSamples) noexcept;

    // Entries that effects still treat as notes.
    static bool isLive (const SequencedNote& n) noexcept
    {
        return std::get<SeqNoteField::note> (n) >= 0 && std::get<SeqNoteField::samplePos> (n) >= 0;
    }

    static bool isLive (const AddedNote& n) noexcept
    {
        return std::get<AddedNoteField::note> (n) >= 0 && std::get<AddedNoteField::id> (n) >= 0;
    }

    // Whether any list holds a note that effects still treat as a note: an effect that only
    // changes such notes has nothing to read or do without one.
    static bool anyLive (const std::vector<SequencedNote>& notes, const std::vector<AddedNote>& harmonyVoices,
                         const std::vector<AddedNote>& echoes) noexcept;

    // A note whose velocity an effect set to 0 is silenced: it must produce no sound and
    // nothing that derives from it.
    template <typename Note>
    static bool isSilenced (const Note& n) noexcept
    {
        return ! (std::get<1> (n) > 0.0f);
    }

    template <typename Vec, typename Item>
    static bool appendWithinCapacity (Vec& list, Item&& item)
    {
        if (list.size() >= list.capacity())
            return false;

        list.push_back (std::forward<Item> (item));
        return true;
    }

    // The shortest note the main engine plays: one tick (1/480 quarter) plus a sample.
    static int getMinNoteLength (double samplesPerQuarter) noexcept;

    // Length after which a source note has ended at the latest, seen from its note-on;
    // notes added for it must not outlive it.
    static int getLatestSourceEnd (int length, double samplesPerQuarter) noexcept;

    // The source of a modulation buffer filled on demand, told about each source before
    // getModSig reads it; none for a buffer filled in advance. The rack passes it on to
    // its effects.
    virtual void setModDemand (qm::qmdsp::QmModSourceDemand* demand) noexcept { modDemand = demand; }

protected:
    juce::SharedResourcePointer<Scurve<float>> scurve;
    qm::qmdsp::QmModSourceDemand* modDemand = nullptr;

    JUCE_DECLARE_NON_COPYABLE (QmMidiFxProcBase)
};
