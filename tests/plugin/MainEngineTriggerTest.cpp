/*
 * Plays trigger and snapshot notes into the engine through the harness and checks which steps
 * sound and at which sample. A test sets parameters, queues notes at absolute positions, renders
 * in blocks and then reads back the recorded events. Steps are about 6000 samples apart here (0,
 * 6000, 12001), and the expected positions and counts rest on that.
 */
#include "MainEngineHarness.h"
#include "MainEngineTestPatterns.h"

#include <gtest/gtest.h>

using qmtest::MainEngineHarness;
using qmtest::defaultStepStart;
using qmtest::setAcidStep;

namespace
{
// The two values set per step never repeat as a pair: step 12 gets 11 and 0, step 13 gets 0 and 1.
// A sounding note therefore tells which step played it.
void applyStepNumberPattern (MainEngineHarness& h)
{
    for (int n = 1; n <= 16; ++n)
        setAcidStep (h, n, (n - 1) % 12, n > 12 ? 1 : 0);
}

void enableTrigger (MainEngineHarness& h, int mode)
{
    h.setParam ("miditrig_onoff", 1.0f);
    h.setParam ("miditrig_mode", (float) mode);
}

constexpr int trigKey = HostNoteTrigger::triggerKey;
} // namespace

TEST (MainEngineTrigger, snapshotKeysTakeTheLastKeyOfTheBlock)
{
    struct Case { std::vector<int> keys; int snapshot; };
    // With the base at 36 the snapshot is the key minus 36, held within 0 to 11: 38 gives 2, 31
    // would give -5 and becomes 0, 56 would give 20 and becomes 11.
    const Case cases[] = {
        { { 41, 38 }, 2 },     // two keys in one block: the later one decides
        { { 31 }, 0 },         // below the base
        { { 56 }, 11 },        // beyond the twelve keys
        { { 36 + 7 }, 7 },
    };

    for (const auto& c : cases)
    {
        MainEngineHarness h;
        h.chainer.snapKeyBase.store (36);

        for (size_t i = 0; i < c.keys.size(); ++i)
            h.addTrigger ((juce::int64) (10 * i), c.keys[i], true, HostNoteTrigger::snapshotKey);

        h.processBlock (512);
        EXPECT_EQ (h.seqCtrl.snapshot.load(), c.snapshot);
    }
}

TEST (MainEngineTrigger, stepModePlaysOneStepPerTriggerNote)
{
    MainEngineHarness::Options options;
    // Long enough for the triggers at 100, 2500 and 7000, with their note-offs, to fall into a
    // single block.
    options.maxBlockSize = 8192;
    MainEngineHarness h (options);
    applyStepNumberPattern (h);
    enableTrigger (h, MidiTrigData::modeStep);

    h.render (96000, 512);
    EXPECT_TRUE (h.noteOns().empty()) << "the clock alone starts no step";

    // Three note-ons (and their note-offs) in one long block: three steps at their positions.
    const auto base = h.getSamplePosition();
    const int at[] = { 100, 2500, 7000 };

    for (int p : at)
    {
        h.addTrigger (base + p, 48, true, trigKey);
        h.addTrigger (base + p + 50, 48, false, trigKey);
    }

    h.processBlock (8192);

    const auto notes = h.notes();
    ASSERT_EQ (notes.size(), 3u);

    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ (notes[i].start, base + at[i]);
        // The first trigger plays 48, the first step's note, so the silent render before it has
        // not moved the walk.
        EXPECT_EQ (notes[i].note, 48 + (int) i) << "each trigger moves the walk on by one";
    }
}

TEST (MainEngineTrigger, startStopModeFollowsEveryToggleInTheBlock)
{
    MainEngineHarness::Options options;
    options.maxBlockSize = 8192;
    MainEngineHarness h (options);
    enableTrigger (h, MidiTrigData::modeStartStop);

    // On at 0, off at 6100, on at 8000, off at 13000, all in two long blocks: steps 0, 1
    // (6000) and 2 (12001) play, step 3 does not.
    h.addTrigger (0, 48, true, trigKey);
    h.addTrigger (6100, 48, true, trigKey);
    h.addTrigger (8000, 48, true, trigKey);
    h.addTrigger (13000, 48, true, trigKey);
    // The first three toggles fall into the first block, the one at 13000 into the second. The
    // extra 4000 samples carry the render to 20384, past the place where step 3 would start.
    h.render (2 * 8192 + 4000, 8192);

    const auto ons = h.noteOns();
    ASSERT_EQ (ons.size(), 3u);
    EXPECT_EQ (ons[0].sample, 0);
    // Switching on again at 8000 does not shift the grid: the next step waits for 12001.
    EXPECT_EQ (ons[1].sample, 6000);
    EXPECT_EQ (ons[2].sample, 12001);
    EXPECT_FALSE (h.getEngine().isTriggerRunning());
}

TEST (MainEngineTrigger, holdModeStopsAtReleaseAndSilencesAfter1024Samples)
{
    MainEngineHarness h;
    h.setParam ("seq_gate", 1.0f);
    enableTrigger (h, MidiTrigData::modeHold);

    h.addTrigger (0, 48, true, trigKey);
    h.addTrigger (13000, 48, false, trigKey);
    h.render (30000, 512);

    const auto ons = h.noteOns();
    ASSERT_EQ (ons.size(), 3u);     // 0, 6000, 12001

    // 13000 + 1024 falls into the block that starts at 13824.
    int silenced = 0;

    for (const auto& e : h.noteOffs())
        if (e.sample == 13824)
            ++silenced;

    EXPECT_GE (silenced, 128);
    EXPECT_EQ (h.countHangingNotes(), 0);

    for (const auto& e : h.getEvents())
        EXPECT_LE (e.sample, 13824) << "nothing after the silence";
}

TEST (MainEngineTrigger, chainerWalksItsSlotsAndRestartsTheWalkAtEachChange)
{
    MainEngineHarness h;

    // Snapshot k: a three-step window whose steps play 48 + 3k, +1, +2.
    for (int k = 0; k < 4; ++k)
    {
        // Select the snapshot first, so that the size and steps set next belong to it.
        h.setParam ("snapshot_snap", (float) k);
        h.setParam ("seq_size", 2.0f);

        for (int n = 1; n <= 3; ++n)
            setAcidStep (h, n, 3 * k + n - 1);
    }

    h.setParam ("snapshot_snap", 0.0f);
    h.setParam ("snapshot_chainer_onoff", 1.0f);
    h.setParam ("snapshot_chainer_size", 3.0f);
    h.setParam ("snapshot_chainer_stepinc", 2.0f);

    for (int slot = 1; slot <= 4; ++slot)
        h.setParam ("snapshot_chainer_step" + juce::String (slot), (float) (slot - 1));

    // Each slot lasts 16 steps or 96000 samples, so this covers five slots; one sample less keeps
    // step 80 out.
    h.render (5 * 96000 - 1, 512);

    const auto notes = h.notes();
    ASSERT_EQ (notes.size(), 80u);

    for (int s = 0; s < 80; ++s)
    {
        const int slot = (s / 16) % 4;
        // Step 16 opens slot 1 and must play 51; a walk that ran on without restarting would be at
        // 16 % 3 = 1 and play 52.
        EXPECT_EQ (notes[(size_t) s].note, 48 + 3 * slot + (s % 16) % 3) << "step " << s;
    }

    EXPECT_EQ (h.getEngine().getChainPositionShared().load(), 0);
    EXPECT_EQ (h.seqCtrl.snapshot.load(), 0) << "the chainer does not move the selected snapshot";
}
