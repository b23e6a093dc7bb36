#pragma once

#include "midifx/MidiFxNoteEchoData.h"
#include "midifx/QmMidiFX_ProcBase.h"

#include <array>

// Repeats every live note as a train of up to eight echoes. Echoes leave as entries of
// the rack's echo list, each with an id of this engine's own; their note-offs leave as
// NoteOffRequest entries from processNoteOff, which the rack calls in every block
// whether or not the effect is in the rack order.
//
// Every echo lasts as long as its source. A source's length becomes known when the main
// engine's NoteOffEntry for it arrives, or, when none arrives (a later effect deleted the
// source, or the main engine merged it into a tie), when the source would have ended by
// its own length. All lists are fixed arrays: a source or echo that finds no room is not
// taken in, so nothing allocates and nothing is left without its note-off.
class QmMidiFX_NoteEchoEngine : public QmMidiFxProcBase
{
public:
    static constexpr int maxPending = 256;
    static constexpr int maxSounding = 256;
    static constexpr int maxSources = 128;
    static constexpr int minDelaySamples = 1024;
    static constexpr int maxEchoId = 8191;

    struct EchoData
    {
        int spare = -1;
        int sourceId = 0;
        int sourceNote = 0;
        int length = -1;          // -1 until the source's end is known
        float velocity = 0.0f;
        int currentPitch = 0;
        int echoStep = 0;         // steps handled so far
        int elapsed = 0;          // samples since the last handled step
    };

    struct HoldNoteData
    {
        int sourceId = 0;
        int length = -1;          // -1 until the source's end is known
        int echoId = 0;
        int age = 0;              // samples from the echo's note-on to the end of the last block
    };

    struct SourceAge
    {
        int id = 0;
        int age = 0;              // samples from the source's note-on to the end of the last block
        int latestEnd = 0;        // its length at the latest
    };

    explicit QmMidiFX_NoteEchoEngine (MidiFxNoteEchoData& d) : data (d) {}

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void reset() override;

    void processMidiFx (juce::MidiBuffer& out, std::vector<SequencedNote>& notes,
                        std::vector<AddedNote>& harmonyVoices, std::vector<int>& harmonyInts,
                        std::vector<AddedNote>& echoes, std::vector<int>& echoInts,
                        juce::dsp::AudioBlock<float>& modBlock, std::vector<HostNoteTrigger>& hostTriggers,
                        double samplesPerQuarter, int channel, int numSamples) override;

    // Appends a request for every echo that ends in this block (and, while the effect is
    // off, for every sounding echo at sample 0). Requests go only into room the caller
    // reserved; an echo that finds none is asked for again next block.
    void processNoteOff (juce::MidiBuffer& out, std::vector<NoteOffEntry>& noteOffs,
                         std::vector<NoteOffRequest>& requests, int channel, int numSamples) override;

    // Base delay in samples: synced to the tempo (scaled by factor) or free; at least 1024.
    int getCurDelayTimeSamp (double samplesPerQuarter, float factor) const noexcept;

    // Forgets the sounding echoes with these ids, so that no note-off is asked for them.
    void processNotTriggeredIds (const std::vector<int>& ids) noexcept;

    int getNumPending() const noexcept   { return numPending; }
    int getNumSounding() const noexcept  { return numSounding; }
    int getNumSources() const noexcept   { return numSources; }

private:
    void takeIn (int sourceId, int note, float velocity, int position, int latestEnd, bool isSequenced) noexcept;
    void setSourceLength (int sourceId, int length) noexcept;
    bool hasSource (int sourceId) const noexcept;
    void removeSourceAt (int index) noexcept;
    void removeSoundingAt (int index) noexcept;

    MidiFxNoteEchoData& data;
    double sampleRate = 44100.0;

    std::array<EchoData, maxPending> pending {};
    int numPending = 0;
    std::array<HoldNoteData, maxSounding> sounding {};
    int numSounding = 0;
    std::array<SourceAge, maxSources> sources {};
    int numSources = 0;

    int echoIdCounter = 0;
};
