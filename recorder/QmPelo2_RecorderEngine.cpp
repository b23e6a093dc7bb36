#include "recorder/QmPelo2_RecorderEngine.h"

#include <cmath>
#include <cstring>

namespace
{
// Note-ons this close to the end would make notes too short to matter; the closing
// note-offs sit a little before the bar end so a looped take does not overlap itself.
constexpr double noteOnEndShare = 0.9945;
constexpr double stopShare = 0.9997;
constexpr double longestStopBars = 127.9999;
constexpr double closingMargin = 10.0;
constexpr double minClosedLength = 0.05;

// Near a beat boundary the host's phase cannot tell which beat it belongs to.
constexpr double syncWindowLow = 0.1;
constexpr double syncWindowHigh = 0.9;

bool isNoteOnMessage (const std::uint8_t* d) noexcept
{
    return (d[0] & 0xf0) == 0x90 && d[2] > 0;
}

bool isNoteOffMessage (const std::uint8_t* d) noexcept
{
    return (d[0] & 0xf0) == 0x80 || ((d[0] & 0xf0) == 0x90 && d[2] == 0);
}
} // namespace

QmPelo2_RecorderEngine::QmPelo2_RecorderEngine (MidiRecData& d)
    : data (d),
      storage (std::make_unique<RecordedEvent[]> ((size_t) numSlots * takeCapacity))
{
    takes.initialiseSlots ([this] (Slot& slot, int i) { slot.events = storage.get() + (size_t) i * takeCapacity; });

    calcTicksPerSamples();
}

void QmPelo2_RecorderEngine::prepare (const juce::dsp::ProcessSpec& s)
{
    spec = s;
    calcTicksPerSamples();
}

void QmPelo2_RecorderEngine::setBpm (double newBpm)
{
    if (! std::isfinite (newBpm))
        return;

    bpm = newBpm;
    calcTicksPerSamples();
}

void QmPelo2_RecorderEngine::calcTicksPerSamples()
{
    const double rate = juce::jmax (spec.sampleRate, 1000.0);
    const double secondsPerBeat = bpm > 10.0 ? 60.0 / bpm : 6.0;
    ticksPerSample = ticksPerQuarter / (rate * secondsPerBeat);
}

int QmPelo2_RecorderEngine::microsPerQuarterFor (double tempo) const noexcept
{
    return tempo > 10.0 ? (int) (60000.0 / tempo * 1000.0) : 6000000;
}

//==============================================================================
void QmPelo2_RecorderEngine::reset()
{
    if (data.isArmed.load())
        startTake();
    else
        isRecording = false;    // a take disarmed on its way: nobody will collect it

    data.recStateShared.store (1);
}

void QmPelo2_RecorderEngine::startTake()
{
    data.isTakeReady.store (false);

    // The previous export is withdrawn with the new take, as an empty published slot.
    {
        auto& withdrawn = takes.writerSlot();
        withdrawn.numEvents = 0;
        withdrawn.holdsTake = false;
        takes.publish();
    }

    auto& take = takes.writerSlot();
    take.numEvents = 0;
    take.holdsTake = true;
    take.microsPerQuarter = microsPerQuarterFor (bpm);

    const int bars = juce::jlimit (0, MidiRecData::maxRecordLength, data.recordLength.load());

    if (bars >= 1)
    {
        noteOnEndTick = (bars - 1) * ticksPerBar + noteOnEndShare * ticksPerBar;
        stopTick = (bars - 1) * ticksPerBar + stopShare * ticksPerBar;
    }
    else
    {
        noteOnEndTick = 127.0 * ticksPerBar + noteOnEndShare * ticksPerBar;
        stopTick = longestStopBars * ticksPerBar;
    }

    positionTicks = 0.0;
    lastTick = 0.0;
    lastNoteOnTick = 0.0;

    for (auto& channel : openNotes)
        channel.fill (0);

    numOpenNotes = 0;
    isFirstBlock = true;
    isRecording = true;
}

void QmPelo2_RecorderEngine::beginFirstBlock (double ppq)
{
    isFirstBlock = false;

    // The tempo the take really starts at (a reset may precede the block's tempo).
    takes.writerSlot().microsPerQuarter = microsPerQuarterFor (bpm);

    if (! std::isfinite (ppq))
        return;

    // The origin is the host's beat at or before the start; a start just short of a beat
    // belongs to that beat, so its first events land at tick 0.
    const double frac = ppq - std::floor (ppq);
    positionTicks = (frac < syncWindowHigh ? frac : frac - 1.0) * ticksPerQuarter;
}

void QmPelo2_RecorderEngine::syncToHost (double ppq)
{
    if (! std::isfinite (ppq))
        return;

    const double frac = ppq - std::floor (ppq);
    positionTicks = (std::floor (positionTicks / ticksPerQuarter) + frac) * ticksPerQuarter;
}

//==============================================================================
void QmPelo2_RecorderEngine::processBlock (juce::MidiBuffer& midiOut, juce::dsp::AudioBlock<double>& phase,
                                           bool, int, int offset, double ppq, int numSamples)
{
    if (numSamples <= 0)
        return;

    if (! isRecording)
    {
        // Armed outside a take, or a take that ended unarmed: nothing is waiting.
        if (data.isArmed.load())
            handOverTake();

        return;
    }

    const int n = juce::jmin (numSamples, (int) phase.getNumSamples());

    if (n <= 0 || phase.getNumChannels() == 0)
        return;

    const double* clock = phase.getChannelPointer (0);

    if (clock[n - 1] < 0.0)
        return;

    int origin = 0;

    while (clock[origin] < 0.0)
        ++origin;

    if (isFirstBlock)
    {
        beginFirstBlock (ppq);
    }
    else if (std::isfinite (ppq))
    {
        const double frac = ppq - std::floor (ppq);

        if (frac > syncWindowLow && frac < syncWindowHigh)
            syncToHost (ppq);
    }

    for (const auto meta : midiOut)
    {
        const double at = positionTicks + (meta.samplePosition - origin + offset) * ticksPerSample;
        const double tick = juce::jmax (at, lastTick);

        if (tick >= stopTick)
        {
            endTake (tick, true);
            return;
        }

        if (! recordEvent (meta, tick))
        {
            endTake (tick, false);
            return;
        }
    }

    positionTicks += (n - origin) * ticksPerSample;

    // The take ends at its length whether or not another event comes.
    if (positionTicks >= stopTick)
        endTake (positionTicks, true);
}

bool QmPelo2_RecorderEngine::recordEvent (const juce::MidiMessageMetadata& meta, double tick)
{
    if (meta.numBytes < 1 || meta.numBytes > 3 || meta.data == nullptr)
        return true;

    const auto* d = meta.data;

    // Only channel messages belong in a track; system and real-time bytes would corrupt it.
    if (d[0] < 0x80 || d[0] >= 0xf0)
        return true;

    const int length = juce::MidiMessage::getMessageLengthFromFirstByte (d[0]);

    if (length > meta.numBytes)
        return true;

    for (int i = 1; i < length; ++i)
        if ((d[i] & 0x80) != 0)
            return true;

    const bool noteOn = isNoteOnMessage (d);
    const bool noteOff = isNoteOffMessage (d);

    if (noteOn && tick >= noteOnEndTick)
        return true;

    const int channel = d[0] & 0x0f;
    const int note = d[1];
    const bool closesOpenNote = noteOff && openNotes[(size_t) channel][(size_t) note] > 0;

    // A note-on also claims the slot of its closing note-off; the note-off of an open note
    // uses the slot its note-on claimed.
    const int needed = noteOn ? 2 : (closesOpenNote ? 0 : 1);
    auto& take = takes.writerSlot();

    if (take.numEvents + numOpenNotes + needed > takeCapacity)
        return false;

    auto& e = take.events[take.numEvents++];
    e.tick = (float) tick;
    e.size = (std::uint8_t) length;
    std::memcpy (e.data, d, (size_t) length);

    if (noteOn)
    {
        ++openNotes[(size_t) channel][(size_t) note];
        ++numOpenNotes;
        lastNoteOnTick = tick;
    }
    else if (closesOpenNote)
    {
        --openNotes[(size_t) channel][(size_t) note];
        --numOpenNotes;
    }

    lastTick = tick;
    return true;
}

//==============================================================================
void QmPelo2_RecorderEngine::endTake (double closeTick, bool ranToLength)
{
    if (! data.isArmed.load())
    {
        // Disarmed during the take: it is not handed over, and the export stays empty.
        isRecording = false;
        return;
    }

    closeOpenNotes (closeTick, ranToLength);
    takes.publish();
    data.recStateShared.store (0);
    data.isTakeReady.store (true);

    isRecording = false;
    data.isArmed.store (false);
}

void QmPelo2_RecorderEngine::handOverTake()
{
    if (isRecording)
    {
        closeOpenNotes (juce::jmax (positionTicks, lastTick), false);
        takes.publish();
        data.recStateShared.store (0);
        data.isTakeReady.store (true);
    }

    // The panel reads isArmed first and isTakeReady after it.
    isRecording = false;
    data.isArmed.store (false);
}

void QmPelo2_RecorderEngine::closeOpenNotes (double closeTick, bool ranToLength)
{
    if (numOpenNotes == 0)
        return;

    // Every open note-on lies before the note-on bound, well before the margin, so one
    // closing tick serves them all and keeps them after their note-ons.
    const double at = ranToLength ? juce::jmax (std::floor (stopTick) - closingMargin, lastNoteOnTick + minClosedLength)
                                  : juce::jmax (closeTick, lastNoteOnTick + minClosedLength);
    const float atTick = (float) at;

    auto& take = takes.writerSlot();

    // After every event at or before the closing tick; what follows moves up.
    int insertAt = take.numEvents;

    while (insertAt > 0 && take.events[insertAt - 1].tick > atTick)
        --insertAt;

    const int tail = take.numEvents - insertAt;

    if (tail > 0)
        std::memmove (take.events + insertAt + numOpenNotes, take.events + insertAt,
                      (size_t) tail * sizeof (RecordedEvent));

    int w = insertAt;

    for (int channel = 0; channel < numChannels; ++channel)
    {
        for (int note = 0; note < 128; ++note)
        {
            for (int k = openNotes[(size_t) channel][(size_t) note]; k > 0; --k)
            {
                auto& e = take.events[w++];
                e.tick = atTick;
                e.size = 3;
                e.data[0] = (std::uint8_t) (0x80 | channel);
                e.data[1] = (std::uint8_t) note;
                e.data[2] = 0;
            }

            openNotes[(size_t) channel][(size_t) note] = 0;
        }
    }

    take.numEvents += numOpenNotes;
    numOpenNotes = 0;
}

//==============================================================================
juce::MidiMessageSequence QmPelo2_RecorderEngine::getExportSequence()
{
    const juce::ScopedLock sl (readerLock);

    juce::MidiMessageSequence sequence;
    const auto& take = takes.takeNewest();

    if (! take.holdsTake)
        return sequence;

    sequence.addEvent (juce::MidiMessage::tempoMetaEvent (take.microsPerQuarter), 0.0);

    for (int i = 0; i < take.numEvents; ++i)
    {
        const auto& e = take.events[i];
        sequence.addEvent (juce::MidiMessage (e.data, (int) e.size, (double) e.tick));
    }

    return sequence;
}
