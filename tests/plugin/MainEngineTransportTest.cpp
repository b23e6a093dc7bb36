#include "MainEngineHarness.h"
#include "MainEngineTestPatterns.h"

#include <gtest/gtest.h>

#include <limits>

using qmtest::MainEngineHarness;
using qmtest::defaultStepStart;
using qmtest::setAcidStep;

namespace
{
// Distinct pitches per step, so a note tells which step played: step n plays 47 + n
// (steps 13..16 an octave up).
void applyStepNumberPattern (MainEngineHarness& h)
{
    for (int n = 1; n <= 16; ++n)
        setAcidStep (h, n, (n - 1) % 12, n > 12 ? 1 : 0);
}


int countAllNotesOff (const std::vector<MainEngineHarness::Event>& events, juce::int64 at, int channel)
{
    int count = 0;

    for (const auto& e : events)
        if (e.sample == at && e.message.isNoteOff() && e.message.getChannel() == channel)
            ++count;

    return count;
}
} // namespace

TEST (MainEngineTransport, blockWithoutPositionWritesNothing)
{
    MainEngineHarness h;
    h.transport.hasPosition = false;
    h.render (4096, 512);

    EXPECT_TRUE (h.getEvents().empty());
    EXPECT_EQ (h.getEngine().getChainPositionShared().load(), -1);
    EXPECT_TRUE (h.getEngine().isStopped());
}

TEST (MainEngineTransport, stopSilencesOnceAfter1024Samples)
{
    MainEngineHarness h;
    h.setParam ("seq_gate", 1.0f);
    h.render (6000 * 3 + 100, 512);    // three steps played; the third still sounds

    const auto stopAt = h.getSamplePosition();
    h.transport.playing = false;
    h.clearEvents();

    h.processBlock (512);
    h.processBlock (512);
    EXPECT_TRUE (h.getEvents().empty()) << "nothing before 1024 stopped samples have passed";

    h.processBlock (512);
    EXPECT_EQ (countAllNotesOff (h.getEvents(), stopAt + 1024, 1), 128);

    h.clearEvents();
    h.render (8192, 512);
    EXPECT_TRUE (h.getEvents().empty()) << "the silence comes once";
    EXPECT_EQ (h.recData.recStateShared.load(), 0);

    // Starting again plays at once.
    h.transport.playing = true;
    const auto startAt = h.getSamplePosition();
    h.render (512, 512);
    ASSERT_EQ (h.noteOns().size(), 1u);
    EXPECT_EQ (h.noteOns()[0].sample, startAt);
}

TEST (MainEngineTransport, invalidHostTempoKeepsTheLastValidOne)
{
    for (double bad : { 0.0, -30.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity() })
    {
        MainEngineHarness h;
        h.render (48000, 512);
        // The host's position still advances at 120 BPM; only its reported tempo is bad.
        h.transport.bpm = bad;
        h.transport.hasBpm = true;

        for (int b = 0; b < 93; ++b)
        {
            h.transport.bpm = bad;
            const double ppq = (double) h.getSamplePosition() / 24000.0;
            h.transport.ppq = ppq;
            h.processBlock (512);
        }

        const auto ons = h.noteOns();
        ASSERT_EQ (ons.size(), 16u) << "bpm " << bad;

        for (size_t i = 0; i < ons.size(); ++i)
            EXPECT_NEAR ((double) ons[i].sample, (double) defaultStepStart ((int) i), 1.0) << "bpm " << bad;

        EXPECT_DOUBLE_EQ (h.getEngine().getTempo(), 120.0);
    }
}

TEST (MainEngineTransport, hostLoopRestartsTheBar)
{
    // A loop over the first two beats: the clock plays steps 0..7 again and again while the
    // walk goes on. Hosts that split the block at the loop end and hosts that do not must
    // give the same steps.
    for (bool split : { false, true })
    {
        for (int blockSize : { 500, 4096 })
        {
            MainEngineHarness h;
            applyStepNumberPattern (h);
            h.transport.looping = true;
            h.transport.loopStart = 0.0;
            h.transport.loopEnd = 2.0;
            h.transport.splitAtLoopEnd = split;
            h.render (3 * 48000, blockSize);

            const auto notes = h.notes();
            ASSERT_EQ (notes.size(), 24u) << "split " << split << ", blocks of " << blockSize;

            for (size_t i = 0; i < notes.size(); ++i)
            {
                const int pass = (int) i / 8;
                const int step = (int) i % 8;
                EXPECT_EQ (notes[i].note, 48 + (int) i % 16) << "note " << i;
                EXPECT_NEAR ((double) notes[i].start, (double) (pass * 48000 + defaultStepStart (step)), 2.0)
                    << "split " << split << ", blocks of " << blockSize << ", note " << i;
            }

            EXPECT_EQ (h.countHangingNotes(), 0);
            EXPECT_EQ (h.getEngine().getCycleCounter(), 0);
        }
    }
}

TEST (MainEngineTransport, loopOfOneStepRestartsThatStep)
{
    MainEngineHarness h;
    h.transport.looping = true;
    h.transport.loopStart = 1.0;       // step 4
    h.transport.loopEnd = 1.25;
    h.transport.ppq = 1.0;
    h.render (4 * 6000, 512);

    const auto ons = h.noteOns();
    ASSERT_EQ (ons.size(), 4u);

    for (size_t i = 0; i < ons.size(); ++i)
        EXPECT_NEAR ((double) ons[i].sample, 6000.0 * (double) i, 2.0);
}

TEST (MainEngineTransport, positionJumpStartsTheStepItLandsIn)
{
    MainEngineHarness h;
    applyStepNumberPattern (h);
    h.render (6000 * 2 + 300, 512);    // steps 0, 1 and 2

    // Jump into the middle of step 9: a step plays at once, then step 10 on the grid.
    h.transport.ppq = 9.5 * 0.25;
    h.clearEvents();
    const auto jumpAt = h.getSamplePosition();
    h.render (6000, 512);

    const auto notes = h.notes();
    ASSERT_EQ (notes.size(), 2u);
    EXPECT_EQ (notes[0].start, jumpAt);
    EXPECT_EQ (notes[0].note, 48 + 3) << "the walk goes on";
    EXPECT_EQ (h.getEngine().getCurrentStepIndex(), 10);
    EXPECT_NEAR ((double) (notes[1].start - jumpAt), (double) (defaultStepStart (10) - 57000), 1.0);
}

TEST (MainEngineTransport, startSyncCatchesUpAsNormalPlayWould)
{
    // The same notes must come out from the step where the transport starts, whether the
    // engine played the cycle's steps before it or caught up with them in one go, with and
    // without a reset count (which must apply during the catch-up).
    for (int resetCount : { 0, 3, 5 })
    {
        MainEngineHarness full;
        applyStepNumberPattern (full);
        full.setParam ("seq_reset", (float) resetCount);
        full.render (96000, 512);

        MainEngineHarness synced;
        applyStepNumberPattern (synced);
        synced.setParam ("seq_reset", (float) resetCount);
        synced.setParam ("seq_clkstrthostsync", 1.0f);
        synced.prepare (48000.0, 4096);    // start sync is armed by the reset
        synced.transport.ppq = 1.25;       // step 5
        synced.render (96000 - 30000, 512);

        const auto expected = full.notes();
        const auto got = synced.notes();
        ASSERT_FALSE (got.empty());

        for (size_t i = 0; i < got.size(); ++i)
        {
            const auto fromStart = got[i].start + 30000;
            const auto match = std::find_if (expected.begin(), expected.end(),
                                             [&] (const auto& n) { return std::abs (n.start - fromStart) <= 3; });
            ASSERT_NE (match, expected.end()) << "reset " << resetCount << ", note " << i;
            EXPECT_EQ (got[i].note, match->note) << "reset " << resetCount << ", note " << i;
        }
    }
}

TEST (MainEngineTransport, restartAndResyncRealignTheWalk)
{
    MainEngineHarness h;
    applyStepNumberPattern (h);
    h.render (defaultStepStart (5), 512);          // steps 0..4

    h.setParam ("seq_restart", 1.0f);
    h.render (defaultStepStart (8) - h.getSamplePosition(), 512);     // steps 5..7 play walk 0..2

    h.setParam ("seq_resync", 1.0f);
    h.render (defaultStepStart (10) - h.getSamplePosition(), 512);    // steps 8, 9 play 8, 9

    const auto notes = h.notes();
    ASSERT_EQ (notes.size(), 10u);
    const int expected[] = { 48, 49, 50, 51, 52, 48, 49, 50, 56, 57 };

    for (size_t i = 0; i < notes.size(); ++i)
        EXPECT_EQ (notes[i].note, expected[i]) << "step " << i;

    EXPECT_FALSE (h.seqCtrl.restartRequest.load());
    EXPECT_FALSE (h.seqCtrl.resyncRequest.load());
}

TEST (MainEngineTransport, startOnAStepBoundaryPlaysThatStepOnce)
{
    // The step grid runs a few samples behind exact boundaries; a start placed on one must
    // play that step at once and not again when the grid reaches it.
    for (double start : { 1.0, 2.5, 3.75 })
    {
        MainEngineHarness h;
        h.transport.ppq = start;
        h.render (3 * 6000, 512);

        const auto ons = h.noteOns();
        ASSERT_EQ (ons.size(), 3u) << "start " << start;
        EXPECT_EQ (ons[0].sample, 0);
        EXPECT_NEAR ((double) ons[1].sample, 6000.0, 10.0);
        EXPECT_EQ (h.getEngine().getStepCounter(), 3);
    }
}
