// The recorder as the main engine drives it.
#include "MainEngineHarness.h"
#include "MainEngineTestPatterns.h"

#include "recorder/QmPelo2_MidiFileWriter.h"

#include <gtest/gtest.h>

#include <map>

namespace
{
using qmtest::MainEngineHarness;

// Armed while stopped, as a user arms before pressing play; returns the first playing sample.
juce::int64 armAndPlay (MainEngineHarness& h, int bars)
{
    qmtest::applyReferencePattern (h);
    h.setParam ("record_leng", (float) bars);
    h.transport.playing = false;
    // This block runs while the transport is stopped, and arming follows it. Arming during
    // playback outside a take would not work, because the recorder's next block clears the flag
    // again.
    h.processBlock (512);
    h.recData.isArmed.store (true);
    h.transport.playing = true;
    // No block has run since play was switched on, so this position is the first sample of the
    // block to come.
    return h.getSamplePosition();
}

// Keeps one count per channel and note. Two note-ons and one note-off of the same pitch leave 1,
// and the result is the sum of what is left over.
int countUnclosedNotes (const juce::MidiMessageSequence& s)
{
    std::map<std::pair<int, int>, int> open;
    int total = 0;

    for (const auto* e : s)
    {
        const auto& m = e->message;

        if (! m.isNoteOnOrOff())
            continue;

        auto& count = open[{ m.getChannel(), m.getNoteNumber() }];
        // The count stops at zero so that a stray note-off cannot cancel a later note-on: off
        // followed by on gives 1, not 0.
        count = m.isNoteOn() ? count + 1 : juce::jmax (0, count - 1);
    }

    for (const auto& [key, count] : open)
        total += count;

    return total;
}

bool sameBytes (const juce::MidiMessage& a, const juce::MidiMessage& b)
{
    // Sizes are compared first, which keeps memcmp inside both messages. Time stamps are not part
    // of the bytes; the caller checks them separately.
    return a.getRawDataSize() == b.getRawDataSize()
           && std::memcmp (a.getRawData(), b.getRawData(), (size_t) a.getRawDataSize()) == 0;
}
} // namespace

TEST (RecorderMainEngine, oneBarTakeHoldsWhatWasSentAndParsesAsAMidiFile)
{
    MainEngineHarness h;
    const auto start = armAndPlay (h, 1);
    // One bar is 3840 ticks, and at 0.04 ticks per sample that is 96000 samples. Rendering twice
    // as much lets the take end by its own length.
    h.render (2 * 96000, 512);

    EXPECT_TRUE (h.recData.isTakeReady.load());
    EXPECT_FALSE (h.recData.isArmed.load());
    EXPECT_FALSE (h.getEngine().getRecorder().isTakeRunning());

    auto& recorder = h.getEngine().getRecorder();
    const auto take = recorder.getExportSequence();
    const double tps = recorder.getTicksPerSample();
    EXPECT_DOUBLE_EQ (tps, 0.04);

    // What the engine sent inside the take: every event before the stop tick, except
    // note-ons too close to the end.
    std::vector<std::pair<double, juce::MidiMessage>> sent;

    for (const auto& e : h.getEvents())
    {
        // Ticks count from the first playing sample: an event 2500 samples after it lies at tick
        // 100.
        const double tick = (double) (e.sample - start) * tps;

        if (e.sample < start || tick >= recorder.getStopTick())
            continue;

        // Only note-ons are cut off at this earlier tick; note-offs and other messages still count
        // up to the stop tick.
        if (e.message.isNoteOn() && tick >= recorder.getNoteOnEndTick())
            continue;

        sent.emplace_back (tick, e.message);
    }

    // Guards against a pass in which hardly anything was sent and there was little to compare.
    ASSERT_GT (sent.size(), 20u);
    ASSERT_TRUE (take.getEventPointer (0)->message.isTempoMetaEvent());

    // The take is exactly that, in order, plus note-offs for what was still sounding.
    size_t matched = 0;
    int closing = 0;

    // Starts at 1 because event 0 is the tempo event checked above.
    for (int i = 1; i < take.getNumEvents(); ++i)
    {
        const auto& m = take.getEventPointer (i)->message;

        // Both lists are walked together, so a match must be the next sent event and not just some
        // equal one. The tolerance of 0.05 ticks is slightly more than one sample.
        if (matched < sent.size() && sameBytes (m, sent[matched].second)
            && std::abs (m.getTimeStamp() - sent[matched].first) < 0.05)
        {
            ++matched;
            continue;
        }

        // Whatever is not the next sent event must be a note-off added by the recorder, placed ten
        // ticks before the whole part of the stop tick: floor (3838.848) - 10 = 3828.
        EXPECT_TRUE (m.isNoteOff()) << i;
        EXPECT_NEAR (m.getTimeStamp(), 3828.0, 1e-3) << i;
        ++closing;
    }

    // Together with the loop this shows that no sent event was lost or moved out of order.
    EXPECT_EQ (matched, sent.size());
    EXPECT_EQ (countUnclosedNotes (take), 0);

    // The file.
    const auto bytes = QmPelo2_MidiFileWriter::writeToMemory (take);
    // The stream reads straight from bytes without copying, so bytes must outlive it.
    juce::MemoryInputStream in (bytes, false);
    juce::MidiFile file;
    int format = -1;
    // With false, JUCE adds no note-offs for notes left open; otherwise the check for unclosed
    // notes below would pass whatever the writer did.
    ASSERT_TRUE (file.readFrom (in, false, &format));
    EXPECT_EQ (format, 1);
    EXPECT_EQ (file.getTimeFormat(), 960);
    ASSERT_EQ (file.getNumTracks(), 1);

    const auto& track = *file.getTrack (0);
    int tempo = 0;
    juce::String name;
    int noteOns = 0;
    double last = 0.0;

    for (const auto* e : track)
    {
        const auto& m = e->message;
        last = juce::jmax (last, m.getTimeStamp());

        if (m.isTempoMetaEvent())
            tempo = juce::roundToInt (m.getTempoSecondsPerQuarterNote() * 1e6);
        else if (m.isTrackNameEvent())
            name = m.getTextFromTextMetaEvent();
        else if (m.isNoteOn())
            ++noteOns;
    }

    EXPECT_EQ (tempo, 500000);
    EXPECT_EQ (name, "MidiRec");
    EXPECT_GT (noteOns, 10);
    EXPECT_EQ (countUnclosedNotes (track), 0);
    // File times are whole ticks, so an event just below the stop tick of 3838.848 may round up to
    // 3839, still inside the bar of 3840.
    EXPECT_LE (last, 3839.0) << "nothing after the take's end";
}

TEST (RecorderMainEngine, stoppingTheTransportHandsOverTheTakeWithItsNotesClosed)
{
    MainEngineHarness h;
    armAndPlay (h, 4);
    // 40000 samples are 1600 ticks, far short of the 15360 ticks of four bars, so it is the stop
    // and not the length that ends the take.
    h.render (40000, 512);
    ASSERT_TRUE (h.getEngine().getRecorder().isTakeRunning());

    h.transport.playing = false;
    // The engine notices the stop only when it processes a block, so one is run before the flags
    // are read.
    h.processBlock (512);

    EXPECT_TRUE (h.recData.isTakeReady.load());
    EXPECT_FALSE (h.recData.isArmed.load());
    // Called before recState is read, since that is a display value.
    h.getEngine().publishDisplayValues();
    EXPECT_EQ ((int) h.recData.recState.getValue(), 0);

    const auto take = h.getEngine().getRecorder().getExportSequence();
    EXPECT_GT (take.getNumEvents(), 10);
    EXPECT_EQ (countUnclosedNotes (take), 0);
    // The closing note-offs must lie where playback stopped, at tick 1600, and not somewhere in
    // the stopped block.
    EXPECT_LE (take.getEndTime(), 40000 * 0.04 + 0.1);

    // Playing on does not start another take: it needs a new arming.
    h.transport.playing = true;
    h.render (20000, 512);
    EXPECT_FALSE (h.getEngine().getRecorder().isTakeRunning());
    EXPECT_EQ (h.getEngine().getRecorder().getExportSequence().getNumEvents(), take.getNumEvents());
}

TEST (RecorderMainEngine, aQuickRestartKeepsTheTakeThatTheStopEnded)
{
    MainEngineHarness h;
    armAndPlay (h, 4);
    h.render (24000, 512);

    // Stopped for less than the engine's silence delay.
    h.transport.playing = false;
    // A single short block stands between stop and restart. It must be enough to hand the take
    // over, and the restart must not withdraw it, since nothing was armed again.
    h.processBlock (256);
    h.transport.playing = true;
    h.render (24000, 512);

    EXPECT_TRUE (h.recData.isTakeReady.load());
    EXPECT_FALSE (h.getEngine().getRecorder().isTakeRunning());

    const auto take = h.getEngine().getRecorder().getExportSequence();
    EXPECT_GT (take.getNumEvents(), 4);
    // 24000 samples are 960 ticks, so nothing played after the restart may have been added.
    EXPECT_LE (take.getEndTime(), 24000 * 0.04 + 0.1);
    EXPECT_EQ (countUnclosedNotes (take), 0);
}
