#pragma once

#include "recorder/MidiRecData.h"

#include "core/QmTripleBuffer.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_dsp/juce_dsp.h>

#include <array>
#include <cstdint>
#include <memory>

// The MIDI recorder as the main engine drives it: prepared, told the tempo, reset at the
// start of every playing run, fed the final output of every playing block, and asked to
// hand over its take when the transport stops.
//
// A take starts at a reset while armed and ends when its length in bars has passed, when
// the transport stops, or when its storage is full; every note it opened is then closed
// and the take is handed over for export (take-ready set, armed cleared).
//
// Time is counted in ticks of 960 per quarter note (a bar is four quarters), as a running
// tick position, so tempo changes during a take keep the ticks counting quarter notes.
//
// Threads: everything except the constructor and getExportSequence runs on the audio
// thread and neither allocates nor locks: events go into fixed storage sized at
// construction, and finished takes travel to the message thread through a triple buffer,
// so neither side ever waits for the other.
class QmPelo2_RecorderEngine
{
public:
    static constexpr double ticksPerQuarter = 960.0;
    static constexpr double ticksPerBar = 3840.0;

    // Events one take can hold (note-ons and note-offs, controllers, other channel
    // messages); a take that fills it ends there.
    static constexpr int takeCapacity = 65536;

    explicit QmPelo2_RecorderEngine (MidiRecData& data);

    void prepare (const juce::dsp::ProcessSpec& spec);
    void setBpm (double bpm);
    void calcTicksPerSamples();

    // Starts a take when armed (a take still running is dropped); the recording state
    // becomes 1 either way.
    void reset();

    // One playing block of final output; midiOut is only read. The bool and the first int
    // are not used; offset is added to every event's sample position; ppq is the host
    // position at the block start.
    void processBlock (juce::MidiBuffer& midiOut, juce::dsp::AudioBlock<double>& phase, bool,
                       int, int offset, double ppq, int numSamples);

    // Puts the tick position on the host's beat phase, keeping its count of whole beats.
    void syncToHost (double ppq);

    // Ends a running take, closes its notes at the current position and hands it over
    // (take-ready set, state 0); then the recorder is no longer armed.
    void handOverTake();

    // Message thread (or any one thread at a time): the last finished take as a sequence
    // in ticks, beginning with its tempo event; empty when no take was handed over since
    // the last take started.
    juce::MidiMessageSequence getExportSequence();

    bool isTakeRunning() const noexcept { return isRecording; }
    double getTicksPerSample() const noexcept { return ticksPerSample; }
    double getNoteOnEndTick() const noexcept { return noteOnEndTick; }
    double getStopTick() const noexcept { return stopTick; }

private:
    struct RecordedEvent
    {
        // Fractional ticks; single precision still resolves 1/32 tick at the longest take,
        // far below the whole ticks a file holds, and keeps the storage small.
        float tick = 0.0f;
        std::uint8_t size = 0;
        std::uint8_t data[3] {};
    };

    struct Slot
    {
        RecordedEvent* events = nullptr;
        int numEvents = 0;
        int microsPerQuarter = 0;
        bool holdsTake = false;
    };

    static constexpr int numSlots = QmTripleBuffer<Slot>::numSlots;
    static constexpr int numChannels = 16;

    void startTake();
    void beginFirstBlock (double ppq);
    bool recordEvent (const juce::MidiMessageMetadata& meta, double tick);
    // Ends the take: closes what is open (at closeTick, or at the bar-end margin when the
    // take ran to its length), then hands it over while armed, else drops it.
    void endTake (double closeTick, bool ranToLength);
    void closeOpenNotes (double closeTick, bool ranToLength);
    int microsPerQuarterFor (double tempo) const noexcept;

    MidiRecData& data;
    juce::dsp::ProcessSpec spec { 1000.0, 0, 2 };
    double bpm = 10.0;
    double ticksPerSample = 0.0;

    bool isRecording = false;
    bool isFirstBlock = false;
    double positionTicks = 0.0;    // tick position of the block start, from the take's origin
    double lastTick = 0.0;         // of the latest recorded event: the take never goes back
    double lastNoteOnTick = 0.0;
    double noteOnEndTick = 0.0;
    double stopTick = 0.0;

    // Note-ons not yet matched by a note-off, per channel and note, in arrival order (which
    // is also time order). Their sum is kept free in the storage for the closing note-offs.
    std::array<std::array<std::uint16_t, 128>, numChannels> openNotes {};
    int numOpenNotes = 0;

    // Writer: the audio thread, which records into its slot and publishes it when the take
    // ends; reader: getExportSequence, under readerLock. Each slot's events point into
    // storage, numSlots * takeCapacity events allocated at construction.
    std::unique_ptr<RecordedEvent[]> storage;
    QmTripleBuffer<Slot> takes;
    juce::CriticalSection readerLock;         // never taken by the audio thread
};
