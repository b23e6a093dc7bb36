#include "MainEngineHarness.h"
#include "MainEngineTestPatterns.h"

#include <gtest/gtest.h>

using qmtest::MainEngineHarness;
using qmtest::defaultStepStart;
using qmtest::setAcidStep;

TEST (MainEngineNotes, noteIdsRunTo4097AndStartAgainAt0)
{
    MainEngineHarness::Options options;
    options.maxBlockSize = 8192;
    MainEngineHarness h (options);
    h.setParam ("seq_clock", 9.0f);                          // 64 steps per bar

    const auto cycle = (juce::int64) 24000;
    h.render (qmtest::defaultStepStart (4096, cycle) + 1, 8192);    // steps 0..4096
    EXPECT_EQ (h.getEngine().getNoteHandler().noteIdCounter, 4097);

    h.render (qmtest::defaultStepStart (4098, cycle) + 1 - h.getSamplePosition(), 8192);
    EXPECT_EQ (h.getEngine().getNoteHandler().noteIdCounter, 1);
}

TEST (MainEngineNotes, noteBeyondTheMidiRangeIsNeverWrapped)
{
    // The rack limits its own results to the top key; whatever reaches the main engine
    // beyond 0..127 plays nothing. A wrapped note (144 - 128 = 16) must never appear.
    MainEngineHarness h;
    h.setParam ("seq_size", 1.0f);
    h.setParam ("seq_pshift", 24.0f);
    setAcidStep (h, 1, 12, 2);     // 108
    setAcidStep (h, 2, 0, -2);     // 48 - 24 + 24 = 48
    h.setParam ("fx_tp", 12.0f);
    h.setParam ("fx_oct", 2.0f);   // +36 in all: 144 and 84

    h.render (96000 - 1, 512);
    h.stopAndFlush();

    const auto notes = h.notes();
    ASSERT_EQ (notes.size(), 16u);

    for (size_t i = 0; i < notes.size(); ++i)
        EXPECT_EQ (notes[i].note, i % 2 == 0 ? 127 : 84);

    EXPECT_EQ (h.countHangingNotes(), 0);
}

TEST (MainEngineNotes, channelChangeWhileNotesSoundLeavesNothingHanging)
{
    MainEngineHarness h;
    h.setParam ("seq_gate", 1.0f);
    h.render (3000, 512);           // step 0 sounds on channel 1

    h.setParam ("seq_midich", 5.0f);
    h.render (12000, 512);

    const auto notes = h.notes();
    ASSERT_EQ (notes.size(), 3u);
    EXPECT_EQ (notes[0].channel, 1);
    EXPECT_EQ (notes[0].length(), (juce::int64) (0.99 * 5998.8) - 5 - 1) << "it ends on its own channel, in time";
    EXPECT_EQ (notes[1].channel, 6);
    EXPECT_EQ (notes[2].channel, 6);

    // The stop covers both channels that sounded since the last silence.
    h.transport.playing = false;
    h.clearEvents();
    h.render (4096, 512);

    int channel1 = 0, channel6 = 0;

    for (const auto& e : h.noteOffs())
    {
        channel1 += e.message.getChannel() == 1 ? 1 : 0;
        channel6 += e.message.getChannel() == 6 ? 1 : 0;
    }

    EXPECT_EQ (channel1, 128);
    EXPECT_EQ (channel6, 128);
}

TEST (MainEngineNotes, channelChangeSilencesTheOldChannelWhileTheRackHoldsNotes)
{
    MainEngineHarness::Options options;
    options.rackOrder = "MIDIFX:30";       // the harmonizer alone
    MainEngineHarness h (options);
    h.setParam ("seq_gate", 1.0f);
    h.setParam ("fx_harm_pshift1", 7.0f);
    h.render (3000, 512);

    ASSERT_GE (h.noteOns().size(), 2u) << "the harmony voice sounds";

    h.setParam ("seq_midich", 2.0f);
    const auto changeAt = h.getSamplePosition();
    h.render (20000, 512);

    int silenced = 0;

    for (const auto& e : h.noteOffs())
        if (e.sample == changeAt && e.message.getChannel() == 1)
            ++silenced;

    EXPECT_GE (silenced, 128);
    h.stopAndFlush();
    EXPECT_EQ (h.countHangingNotes(), 0);

    for (const auto& e : h.noteOns())
        if (e.sample >= changeAt)
            EXPECT_EQ (e.message.getChannel(), 3);
}

TEST (MainEngineNotes, allNotesOffRequestSilencesBeforeTheBlocksOwnNotes)
{
    // A block that starts exactly on step 1 (sample 6000).
    MainEngineHarness g;
    g.setParam ("seq_gate", 1.0f);
    g.render (6000, 6000);
    g.getEngine().requestAllNotesOff();
    g.clearEvents();
    g.processBlock (512);

    const auto& events = g.getEvents();
    ASSERT_EQ (events.size(), 129u);

    for (size_t i = 0; i < 128; ++i)
        EXPECT_TRUE (events[i].message.isNoteOff() && events[i].sample == 6000);

    EXPECT_TRUE (events[128].message.isNoteOn());
    EXPECT_EQ (events[128].sample, 6000);

    g.render (12000, 512);
    g.stopAndFlush();
    EXPECT_EQ (g.countHangingNotes(), 0);
}

TEST (MainEngineNotes, everyModePlaysThroughTheEngineAndNothingHangs)
{
    for (int mode = 0; mode < 6; ++mode)
    {
        for (int blockSize : { 256, 4096 })
        {
            MainEngineHarness h;
            h.setParam ("seq_mode", (float) mode);
            h.render (2 * 96000, blockSize);
            h.stopAndFlush();

            EXPECT_GE (h.notes().size(), 32u) << "mode " << mode << ", blocks of " << blockSize;
            EXPECT_EQ (h.countHangingNotes(), 0) << "mode " << mode << ", blocks of " << blockSize;
        }
    }
}

TEST (MainEngineNotes, everyVoiceTheRackStackedEndsWhateverSilencesItAndWhereverTheChannelMoved)
{
    // The echo repeats each note on its own key a sample or a few later, so a key sounds
    // several times over on one channel: each voice needs a note-off of its own, also when the
    // transport stops before the rack has ended them, and on the channel it went out on.
    enum class Then { stop, moveChannelThenStop, silenceThenStop, silenceMoveEchoThenStop };

    const struct
    {
        const char* name;
        Then then;
    } cases[] {
        { "stop", Then::stop },
        { "channel moved, then stop", Then::moveChannelThenStop },
        { "all notes off, then stop", Then::silenceThenStop },
        { "all notes off, channel moved, echoes, then stop", Then::silenceMoveEchoThenStop },
    };

    for (const auto& c : cases)
    {
        MainEngineHarness::Options options;
        options.rackOrder = "MIDIFX:70";        // the note echo alone
        MainEngineHarness h (options);
        h.setParam ("fx_necho_onoff", 1.0f);
        h.setParam ("seq_gate", 1.0f);
        h.render (6000 + 512, 256);             // step 1 and its echoes sound on channel 1

        int stacked = 0;
        for (const auto& n : h.notes())
            for (const auto& m : h.notes())
                stacked += &n != &m && n.end < 0 && m.end < 0 && n.note == m.note ? 1 : 0;
        ASSERT_GT (stacked, 0) << c.name << ": keys sound more than once";

        if (c.then == Then::silenceThenStop || c.then == Then::silenceMoveEchoThenStop)
        {
            h.getEngine().requestAllNotesOff();
            h.processBlock (256);
        }

        if (c.then == Then::moveChannelThenStop || c.then == Then::silenceMoveEchoThenStop)
        {
            h.setParam ("seq_midich", 4.0f);
            h.processBlock (256);
        }

        if (c.then == Then::silenceMoveEchoThenStop)
        {
            // The echo of a long delay goes out between steps, after the silence, on the new channel.
            h.setParam ("fx_necho_delay_sync", 0.0f);
            h.setParam ("fx_necho_delay_ftime", 0.05f);
            h.render (5000, 256);
        }

        h.stopAndFlush();
        EXPECT_EQ (h.countHangingNotes(), 0) << c.name;

        for (const auto& n : h.notes())
            if (n.end < 0)
                ADD_FAILURE() << c.name << ": channel " << n.channel << " key " << n.note << " from " << n.start;
    }
}
