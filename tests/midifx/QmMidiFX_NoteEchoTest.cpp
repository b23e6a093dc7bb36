/*
 * Checks the echo effect at two levels: the engine alone for its delay arithmetic and echo ids,
 * and the whole rack for what is finally heard. In the rack tests a RackDriver plays one short
 * note, then runs empty blocks so that the echoes fall due, and collects the events with absolute
 * sample times. The expected times build on a note at sample 100 and a delay of 6000. Several
 * tests also count hanging notes, since an echo has to get its own note-off even when the source,
 * the effect or its place in the rack has gone.
 */
#include "MidiFxTestRig.h"

#include <gtest/gtest.h>

using qmtest::FxBlock;
using qmtest::FxDataSet;
using qmtest::RackDriver;

namespace
{
using Times = std::vector<juce::int64>;

// At 120 BPM and 48 kHz a sixteenth is 6000 samples. A note at sample 100 of length 2006
// ends at 2100 (the main engine ends it 6 samples before its length).
class NoteEchoTest : public ::testing::Test
{
protected:
    NoteEchoTest()
    {
        // With the other effects off and the echo alone in the order, the events can come from
        // nothing but the source and its echoes.
        data.allOff();
        data.echo.unitOn = true;
        driver.setOrder ("MIDIFX:70");
    }

    void playSource (int note = 60, int blockSize = 512, int blocks = 80)
    {
        // The source is given to the first block only. The default 80 blocks of 512 cover 40960
        // samples, well past the last default echo, which ends at 26099.
        driver.runBlock ({ FxBlock::note (note, 0.8f, 100, 0, 2006) }, blockSize);
        for (int b = 1; b < blocks; ++b)
            driver.runBlock ({}, blockSize);
    }

    // Times of the echoes (note-ons after the source's own).
    Times echoOns() const
    {
        Times t;
        const auto ons = driver.noteOns();
        // Index 0 is the source's own note-on, so this holds only while the source itself is heard
        // and comes first.
        for (size_t i = 1; i < ons.size(); ++i)
            t.push_back (ons[i].first);
        return t;
    }

    std::vector<int> echoPitches() const
    {
        std::vector<int> p;
        const auto ons = driver.noteOns();
        for (size_t i = 1; i < ons.size(); ++i)
            p.push_back (ons[i].second);
        return p;
    }

    FxDataSet data;
    // Must stay below data: the driver is built from a reference to it, and members are
    // constructed in the order they are declared.
    RackDriver driver { data };
};
} // namespace

TEST (NoteEchoDelay, syncedAndFreeDelaysInSamples)
{
    struct Case { bool sync; float synced; float offset; float free; double samplesPerQuarter; int expected; };
    // A synced value of n means n + 1 sixteenths, so 15 gives 16 x 6000 = 96000. An offset of 1
    // gives 1.3333 x 6000 = 7999.8, cut to 7999. The free range runs from 1440 samples (30 ms) to
    // about one second. A tempo that is not a number falls back to the same 1024 as the floor.
    const Case cases[] = {
        { true, 0, 0, 0, 24000, 6000 }, { true, 15, 0, 0, 24000, 96000 },
        { true, 0, 1, 0, 24000, 7999 }, { true, 0, -1, 0, 24000, 4000 },
        { true, 0, 0, 0, 2000, 1024 },                     // very fast tempo: the floor
        { false, 0, 0, 0, 24000, 1440 }, { false, 0, 0, 1, 24000, 48004 },
        { true, 0, 0, 0, std::numeric_limits<double>::quiet_NaN(), 1024 },
    };

    for (const auto& c : cases)
    {
        FxDataSet data;
        QmMidiFX_NoteEchoEngine engine (data.echo);
        engine.prepare ({ 48000.0, 512, 2 });
        data.set ("fx_necho_delay_sync", c.sync ? 1.0f : 0.0f);
        data.set ("fx_necho_delay_stime", c.synced);
        data.set ("fx_necho_delay_ftime", c.free);
        EXPECT_EQ (engine.getCurDelayTimeSamp (c.samplesPerQuarter, 1.0f + 0.3333f * c.offset), c.expected)
            << c.sync << " " << c.synced << " " << c.offset << " " << c.free;
    }
}

TEST_F (NoteEchoTest, echoesFollowAtTheDelayAndLastAsLongAsTheSource)
{
    playSource();

    EXPECT_EQ (echoOns(), (Times { 6100, 12100, 18100, 24100 }));

    Times offs;
    for (const auto& [time, note] : driver.noteOffsSeen())
        offs.push_back (time);
    // The source sounds for 2000 samples, from 100 to 2100. An echo lasts one sample less: 6100 to
    // 8099.
    EXPECT_EQ (offs, (Times { 2100, 8099, 14099, 20099, 26099 }));
    EXPECT_EQ (driver.countHangingNotes(), 0);
}

TEST_F (NoteEchoTest, aStepSwitchedOffLeavesItsPlaceEmpty)
{
    data.set ("fx_necho_steponoff2", 0.0f);
    playSource();
    // Echo 2 would start at 12100. The later echoes keep their times and do not close up.
    EXPECT_EQ (echoOns(), (Times { 6100, 18100, 24100 }));
}

TEST_F (NoteEchoTest, pitchAccumulatesAndClampsPerEcho)
{
    data.set ("fx_necho_pitch", 12.0f);
    playSource (100);
    // The shift adds up from echo to echo: 112, 124, then 136 and 148, which are both held at 127.
    EXPECT_EQ (echoPitches(), (std::vector<int> { 112, 124, 127, 127 }));
}

TEST_F (NoteEchoTest, repeatShiftAndVelocityShapeTheTrain)
{
    // The setting is one less than the number of echoes: 0 gives one, 7 gives eight.
    data.set ("fx_necho_repeat", 0.0f);
    playSource();
    EXPECT_EQ (echoOns(), (Times { 6100 }));

    // Drops the first run's events so that echoOns again skips exactly one source note.
    driver.events.clear();
    data.set ("fx_necho_repeat", 7.0f);
    data.set ("fx_necho_stepshift2", 1.0f);     // only echo 2 moves: 1.3333 x 6000 later
    data.set ("fx_necho_stepvel3", 0.0f);       // still audible
    // The eighth echo starts 48100 samples in, beyond the 40960 that the default 80 blocks would
    // cover.
    playSource (60, 512, 120);
    const Times ons = echoOns();
    ASSERT_EQ (ons.size(), 8u);
    // blockStart has already moved past the run, so going back 120 blocks gives the sample at
    // which this run began.
    EXPECT_EQ (ons[0], driver.blockStart - 120 * 512 + 6100);
    EXPECT_EQ (ons[1] - ons[0], 8000);   // first sample at or after 7999.8
    // Echo 3 is still two full delays after echo 1, so the shift of echo 2 does not carry over.
    EXPECT_EQ (ons[2] - ons[0], 12000);
    EXPECT_EQ (driver.countZeroVelocityNoteOns(), 0);
}

TEST_F (NoteEchoTest, longBlocksHandleEveryDueStep)
{
    // All four echoes start and end inside the first block of 30000 samples, so one call has to
    // work through several steps.
    playSource (60, 30000, 2);
    EXPECT_EQ (echoOns(), (Times { 6100, 12100, 18100, 24100 }));
    EXPECT_EQ (driver.countHangingNotes(), 0);
}

TEST_F (NoteEchoTest, soundingEchoesEndWhenTheEffectLeavesTheRackOrSwitchesOff)
{
    // Out of the rack: the echo that sounds ends at its normal time, no new ones start.
    driver.runBlock ({ FxBlock::note (60, 0.8f, 100, 0, 2006) }, 512);
    for (int b = 1; b < 13; ++b)            // up to 6656: the first echo sounds
        driver.runBlock ({}, 512);
    driver.setOrder ("");
    for (int b = 0; b < 60; ++b)
        driver.runBlock ({}, 512);

    EXPECT_EQ (echoOns(), (Times { 6100 }));
    EXPECT_EQ (driver.noteOffsSeen().back().first, 8099);
    EXPECT_EQ (driver.countHangingNotes(), 0);

    // Switched off: sounding echoes end at once; the rest of the train waits.
    driver.rack.reset();
    driver.events.clear();
    driver.setOrder ("MIDIFX:70");
    const auto start = driver.blockStart;
    driver.runBlock ({ FxBlock::note (60, 0.8f, 100, 0, 2006) }, 512);
    for (int b = 1; b < 13; ++b)
        driver.runBlock ({}, 512);
    data.set ("fx_necho_onoff", 0.0f);
    driver.runBlock ({}, 512);
    // The note-off falls on the first sample of the block that sees the switch, not at the echo's
    // normal end.
    EXPECT_EQ (driver.noteOffsSeen().back().first, start + 13 * 512);
    EXPECT_EQ (driver.countHangingNotes(), 0);

    data.set ("fx_necho_onoff", 1.0f);
    for (int b = 0; b < 60; ++b)
        driver.runBlock ({}, 512);
    // One echo sounded before the switch-off and the other three follow once the effect is on
    // again, so none of the train is lost.
    EXPECT_EQ (echoOns().size(), 4u);
    EXPECT_EQ (driver.countHangingNotes(), 0);
}

TEST_F (NoteEchoTest, echoesOfADeletedSourceStillEnd)
{
    // The scale after the echo deletes the source, so its note-off never comes.
    data.scale.unitOn = true;
    // Entry 0 is -1, which removes every C. The source at 60 goes, while the echoes at 61 to 64
    // pass unchanged.
    data.scale.setNewScaleWithString ("SCALE:-1 1 2 3 4 5 6 7 8 9 10 11");
    data.set ("fx_necho_pitch", 1.0f);
    driver.setOrder ("MIDIFX:70 40");
    playSource();

    EXPECT_EQ (driver.noteOns().size(), 4u);   // the echoes only
    EXPECT_EQ (driver.countHangingNotes(), 0);
    // The echo engine must let go of its source entry too, although no note-off for it arrives.
    EXPECT_EQ (driver.rack.getNoteEchoEngine().getNumSources(), 0);
}

TEST_F (NoteEchoTest, silencedSourcesAreNotEchoed)
{
    playSource (60, 512, 2);
    // Clearing here removes the first note's own note-on but none of its echoes, the earliest of
    // which is due at 6100.
    driver.events.clear();
    driver.runBlock ({ FxBlock::note (60, 0.0f, 100, 0, 2006) }, 512);
    for (int b = 0; b < 80; ++b)
        driver.runBlock ({}, 512);
    EXPECT_TRUE (driver.noteOns().size() == 4u) << "only the first note's echoes";
}

TEST (NoteEchoEngine, echoIdsWrapAfter8191)
{
    FxDataSet data;
    QmMidiFX_NoteEchoEngine engine (data.echo);
    engine.prepare ({ 48000.0, 4096, 2 });
    data.set ("fx_necho_repeat", 0.0f);

    FxBlock b;
    std::vector<NoteOffEntry> offs;
    std::vector<NoteOffRequest> requests;
    requests.reserve (QmMidiFX_NoteEchoEngine::maxSounding);
    int highest = 0, wraps = 0, last = 0;

    for (int block = 0; block < 8300; ++block)
    {
        // Source ids run from 1 to 4000 and then repeat, independently of the echo ids under test.
        b.notes = { FxBlock::note (60, 0.8f, 0, block % 4000 + 1, 100) };
        b.echoes.clear();
        b.run (engine, 4096);
        for (const auto& e : b.echoes)
        {
            const int id = std::get<AddedNoteField::id> (e);
            highest = juce::jmax (highest, id);
            // An id below the one before it marks a wrap. With last starting at 0, the first id
            // cannot count as one.
            wraps += id < last ? 1 : 0;
            last = id;
        }
        offs = { { block % 4000 + 1, 10, 60 } };
        requests.clear();
        // Ends the source in its own block, so that sources and echoes do not pile up over the
        // 8300 blocks.
        engine.processNoteOff (b.out, offs, requests, 1, 4096);
    }

    // One echo per block needs more than 8192 ids, so the numbering reaches its top and starts
    // again exactly once. The limit on sounding echoes shows that finished ones give their slots
    // back.
    EXPECT_EQ (highest, 8192);
    EXPECT_EQ (wraps, 1);
    EXPECT_LE (engine.getNumSounding(), 4);
}
