/*
 * Checks the rhythms, notes and timing of the four-track Euclid engine. Values go into
 * EuclidSeqData by identifier, the harness runs the engine step by step, and a callback sees the
 * notes, the step shown and the snapshot of each step. The engine also publishes the patterns it
 * plays through the data object, where the tests read them as an editor would. The last test runs
 * both sides on separate threads.
 */
#include "SeqModeHarness.h"

#include "seqmodes/QmPelo2_EuclidEngine.h"

#include "AllocationCounter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <set>
#include <thread>
#include <vector>

namespace
{
using qmtest::SeqModeHarness;
using U = EuclidDataUnit;

juce::String asText (const EuclidPattern& p)
{
    juce::String s;

    for (int i = 0; i < p.length; ++i)
        s << (p.isPulse (i) ? "x" : ".");

    return s;
}

struct EuclidEngineTest : ::testing::Test
{
    EuclidEngineTest() { data.createParamMap(); }

    void set (const juce::String& id, float value, int snapshot = 0)
    {
        ASSERT_TRUE (data.isContain (id, value, snapshot)) << id;
    }

    // Tracks count from 1 in the identifiers, but from 0 in the unit's tracks array. The values
    // for _steps and _pulse are one below the count played: 7 means eight steps.
    void setTrack (int track, const char* suffix, float value, int snapshot = 0)
    {
        set ("euclid_trk" + juce::String (track) + suffix, value, snapshot);
    }

    // The notes each of the next `count` steps plays, as sorted note numbers.
    std::vector<std::multiset<int>> play (int count)
    {
        // A multiset keeps both entries when two tracks play the same note, and makes the order of
        // the tracks irrelevant. The engine keeps its place, so the next call goes on from here
        // unless the test resets it.
        std::vector<std::multiset<int>> steps;

        harness.runSteps (count, [&] (const SeqModeHarness::StepCall& s)
        {
            std::multiset<int> notes;

            for (const auto& n : *s.notes)
                notes.insert (std::get<SeqNoteField::note> (n));

            steps.push_back (notes);
        });

        return steps;
    }

    // One track's pulses over the next `count` steps as text, the other tracks off.
    juce::String playTrackAlone (int track, int count)
    {
        // These switches stay as set after the call, so a test that needs the other tracks later
        // has to turn them on again.
        for (int t = 1; t <= 4; ++t)
            setTrack (t, "_onoff", t == track ? 1.0f : 0.0f);

        juce::String s;

        for (const auto& notes : play (count))
            s << (notes.empty() ? "." : "x");

        return s;
    }

    // The engine is built on data and the harness on the engine, so these members must stay in
    // this order.
    EuclidSeqData data;
    QmPelo2_EuclidEngine engine { data };
    SeqModeHarness harness { engine, SeqModeHarness::wholeSamplesPerTick };
};

constexpr double stepSamples = SeqModeHarness::wholeSamplesPerTick * SeqModeHarness::stepTicks;
} // namespace

// makePattern takes the true counts, not the stored ones that are one lower, and knows no
// rotation, so each pattern begins on a pulse. Pulses spread as evenly as the counts allow: 8
// steps with 3 pulses give gaps of 3, 3 and 2.
TEST (EuclidPatternTest, spreadsPulsesAsTheTableGives)
{
    const std::vector<std::tuple<int, int, const char*>> table {
        { 1, 1, "x" },
        { 8, 1, "x......." },
        { 8, 7, "xxxxxxx." },
        { 4, 2, "x.x." },
        { 12, 3, "x...x...x..." },
        { 16, 4, "x...x...x...x..." },
        { 5, 3, "x.x.x" },
        { 6, 4, "xx.xx." },
        { 7, 5, "xx.xx.x" },
        { 8, 3, "x..x..x." },
        { 8, 5, "x.xx.xx." },
        { 8, 6, "xxx.xxx." },
        { 9, 7, "xxx.xxx.x" },
        { 10, 4, "x.x..x.x.." },
        { 12, 5, "x.x..x.x..x." },
        { 13, 5, "x..x.x..x.x.." },
        { 14, 10, "xx.xx.xxx.xx.x" },
        { 16, 7, "x.x.x..x.x.x..x." },
        { 16, 9, "x.x.x.xx.x.x.xx." },
        { 16, 10, "x.xx.xx.x.xx.xx." },
        { 16, 13, "xxxx.xxxx.xxxx.x" },
        { 16, 16, "xxxxxxxxxxxxxxxx" },
        { 16, 30, "xxxxxxxxxxxxxxxx" },   // pulses beyond the steps: all pulses
    };

    for (const auto& [steps, pulses, want] : table)
        EXPECT_EQ (asText (QmPelo2_EuclidEngine::makePattern (steps, pulses)), want) << steps << "/" << pulses;

    // Every count pair: the pulses are all there and the pattern starts on one.
    for (int s = 1; s <= 16; ++s)
    {
        for (int p = 1; p <= s; ++p)
        {
            const auto pattern = QmPelo2_EuclidEngine::makePattern (s, p);
            ASSERT_EQ (pattern.length, s);
            ASSERT_EQ (asText (pattern).retainCharacters ("x").length(), p) << s << "/" << p;
            ASSERT_TRUE (pattern.isPulse (0));
        }
    }
}

// The default tracks are 16, 8, 12 and 8 steps long, so 48 steps, their least common multiple,
// show the whole combined rhythm. Tracks 2 and 3 are rotated by 2, which moves their first pulse
// from step 0 to step 2.
TEST_F (EuclidEngineTest, defaultTracksSoundExactlyOnTheirPulses)
{
    std::vector<long long> starts;
    std::vector<std::multiset<int>> played;

    harness.runSteps (48, [&] (const SeqModeHarness::StepCall& s)
    {
        // The step shown runs on past each track's length instead of wrapping at 8, 12 or 16.
        EXPECT_EQ (s.currentStep, s.number);
        std::multiset<int> notes;

        for (const auto& n : *s.notes)
        {
            notes.insert (std::get<SeqNoteField::note> (n));
            EXPECT_FLOAT_EQ (std::get<SeqNoteField::velocity> (n), 0.5f);
            EXPECT_EQ (std::get<SeqNoteField::length> (n), (int) (0.5 * stepSamples));
            EXPECT_EQ (std::get<SeqNoteField::samplePos> (n), s.samplePos);
            EXPECT_FALSE (std::get<SeqNoteField::tie> (n));
            EXPECT_EQ (std::get<SeqNoteField::id> (n), -1);
        }

        played.push_back (notes);
        starts.push_back (s.startSample);
    });

    for (int k = 0; k < 48; ++k)
    {
        std::multiset<int> want;
        if (k % 16 % 4 == 0)                              want.insert (60);
        if (k % 8 == 2 || k % 8 == 6)                     want.insert (64);
        if (k % 12 == 2 || k % 12 == 6 || k % 12 == 10)  want.insert (67);
        if (k % 8 != 3 && k % 8 != 7)                     want.insert (71);
        EXPECT_EQ (played[(size_t) k], want) << "step " << k;
    }

    EXPECT_EQ (starts[4], 24002);
    EXPECT_EQ (harness.badBetweenCalls, 0);

    // Published patterns include the rotation, unlike the result of makePattern.
    const auto& published = data.acquirePublishedPatterns();
    EXPECT_EQ (asText (published[0]), "x...x...x...x...");
    EXPECT_EQ (asText (published[1]), "..x...x.");
    EXPECT_EQ (asText (published[2]), "..x...x...x.");
    EXPECT_EQ (asText (published[3]), "xxx.xxx.");
}

// The stored counts { 11, 2 } mean 12 steps with 3 pulses. Turned by 6, the pulses at 0, 4 and 8
// move to 6, 10 and 14, and 14 wraps to 2.
TEST_F (EuclidEngineTest, countsAndRotationAreLimitedAsPlayed)
{
    struct Case { float steps, pulses, rotation; const char* want; };
    const Case cases[] {
        { 3, 9, 0, "xxxx" },                 // pulses beyond the steps
        { 7, 1, 10, "..x...x." },            // rotation 10 of 8 steps is 2
        { 7, 1, 8, "x...x..." },
        { 11, 2, 6, "..x...x...x." },
        { 0, 0, 5, "x" },
    };

    for (const auto& c : cases)
    {
        setTrack (1, "_steps", c.steps);
        setTrack (1, "_pulse", c.pulses);
        setTrack (1, "_rot", c.rotation);
        // Without the reset, a case could begin in the middle of its pattern.
        engine.reset();
        const juce::String want (c.want);
        EXPECT_EQ (playTrackAlone (1, want.length()), want) << c.steps << "/" << c.pulses << "/" << c.rotation;
    }
}

TEST_F (EuclidEngineTest, aTrackSwitchedOffIsSilent)
{
    setTrack (2, "_onoff", 0.0f);
    setTrack (4, "_onoff", 0.0f);
    int count60 = 0, count67 = 0;

    // In 48 steps track 1 makes three passes with 4 pulses and track 3 makes four with 3, so each
    // sounds 12 times.
    for (const auto& notes : play (48))
    {
        EXPECT_EQ (notes.count (64) + notes.count (71), 0u);
        count60 += (int) notes.count (60);
        count67 += (int) notes.count (67);
    }

    EXPECT_EQ (count60, 12);
    EXPECT_EQ (count67, 12);
}

// A relative track adds its own shift and the shared one to the note track 1 plays on that step,
// or to track 1's stored pitch when it is silent. On step 0 track 1 plays 60 + 2 = 62 and track 2
// plays 62 + 7 + 2 = 71. On step 1 track 2 plays 60 + 7 + 2 = 69.
TEST_F (EuclidEngineTest, relativeTracksFollowTrackOnePlusBothShifts)
{
    // Track 2 pulses on every step; track 1 on steps 0, 4, 8, 12.
    setTrack (2, "_steps", 0.0f);
    setTrack (2, "_prelmode", 1.0f);
    setTrack (2, "_pshift", 7.0f);
    setTrack (3, "_onoff", 0.0f);
    setTrack (4, "_onoff", 0.0f);
    harness.controls (0).pitchShift.value.store (2.0f);

    const auto steps = play (2);
    EXPECT_EQ (steps[0], (std::multiset<int> { 62, 71 }));
    EXPECT_EQ (steps[1], (std::multiset<int> { 69 }));      // track 1 silent: its stored pitch

    setTrack (1, "_onoff", 0.0f);
    setTrack (1, "_pitch", 50.0f);
    // Back on step 0, track 1 would have a pulse, but it is off, so its stored pitch counts: 50 +
    // 7 + 2 = 59.
    engine.reset();
    EXPECT_EQ (play (1)[0], (std::multiset<int> { 59 }));

    // Below 0 and above 127 the note is limited.
    setTrack (2, "_pshift", -60.0f);
    EXPECT_EQ (play (1)[0], (std::multiset<int> { 0 }));
    setTrack (1, "_pitch", 127.0f);
    setTrack (2, "_pshift", 60.0f);
    EXPECT_EQ (play (1)[0], (std::multiset<int> { 127 }));
}

TEST_F (EuclidEngineTest, chainerSnapshotSwitchChangesTheRhythmAtTheNextStep)
{
    // Snapshot 1 gives track 1 a pulse on every one of 4 steps; only track 1 plays.
    for (int s : { 0, 1 })
        for (int t = 2; t <= 4; ++t)
            setTrack (t, "_onoff", 0.0f, s);

    setTrack (1, "_steps", 3.0f, 1);
    setTrack (1, "_pulse", 3.0f, 1);

    harness.chainer.on = true;
    // The size is one below the number of slots, so 1 makes the chain alternate between slots 0
    // and 1.
    harness.chainer.size = 1;
    harness.chainer.stepInc = 0;     // a new slot every 4 steps
    harness.chainer.slots[0] = 0;
    harness.chainer.slots[1] = 1;

    juce::String rhythm;
    std::vector<int> snapshots;

    harness.runSteps (12, [&] (const SeqModeHarness::StepCall& s)
    {
        rhythm << (s.notes->empty() ? "." : "x");
        snapshots.push_back (s.snapshot);

        // The new snapshot's pattern has to be published by the same step that first plays it.
        if (s.number == 4)
            EXPECT_EQ (asText (data.acquirePublishedPatterns()[0]), "xxxx");
    });

    EXPECT_EQ (snapshots, (std::vector<int> { 0, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0, 0 }));
    EXPECT_EQ (rhythm, "x...xxxxx...");
}

// The position comes from the running step count and does not restart with the new pattern: after
// 13 steps the next one is 13 % 8 = 5.
TEST_F (EuclidEngineTest, aStepCountChangeTakesEffectAtTheNextStep)
{
    for (int t = 2; t <= 4; ++t)
        setTrack (t, "_onoff", 0.0f);

    play (13);
    setTrack (1, "_steps", 7.0f);
    setTrack (1, "_pulse", 5.0f);    // xxx.xxx.
    juce::String s;

    for (const auto& notes : play (4))
        s << (notes.empty() ? "." : "x");

    EXPECT_EQ (s, "xx.x");    // positions 5, 6, 7, 0 of the new pattern
}

TEST_F (EuclidEngineTest, modulatedCountsAndPitch)
{
    // Depth 1 passes a channel's level unchanged.
    setTrack (1, "_steps_modsrc1", 1.0f);
    setTrack (1, "_steps_moddep1", 1.0f);
    setTrack (1, "_steps", 7.0f);
    setTrack (1, "_pulse_modsrc2", 2.0f);
    setTrack (1, "_pulse_moddep2", 1.0f);
    setTrack (1, "_pulse", 3.0f);
    // A full level would add 15 to either count. The step value loses its fraction, 7.9 to 7,
    // which is eight steps, while the pulse value is rounded, 4.5 to 5, which is six pulses.
    harness.setModulation (0, 0.06f);    // 7 + 0.9: 8 steps
    harness.setModulation (1, 0.1f);     // 3 + 1.5 = 4.5 rounds to 5: 6 pulses

    EXPECT_EQ (playTrackAlone (1, 8), "xxx.xxx.");
    EXPECT_EQ (asText (data.acquirePublishedPatterns()[0]), "xxx.xxx.");

    // Pitch over (range + 1) octaves: 60 + 24 * 0.5.
    harness.setModulation (0, 0.0f);
    harness.setModulation (1, 0.0f);
    // A single step pulses on every tick, so one step is enough to read the pitch. Tracks 2 to 4
    // are still off from playTrackAlone.
    setTrack (1, "_steps", 0.0f);
    setTrack (1, "_pmodrng", 1.0f);
    setTrack (1, "_pitch_modsrc1", 3.0f);
    setTrack (1, "_pitch_moddep1", 1.0f);
    harness.setModulation (2, 0.5f);
    EXPECT_EQ (play (1)[0], (std::multiset<int> { 72 }));

    // In relative mode the pitch shift's slots move the note instead: floor (69 - 12.5 * 0.5).
    setTrack (1, "_onoff", 1.0f);
    setTrack (1, "_pmodrng", 0.0f);
    setTrack (1, "_pitch_modsrc1", 0.0f);
    setTrack (2, "_onoff", 1.0f);
    setTrack (2, "_steps", 0.0f);
    setTrack (2, "_prelmode", 1.0f);
    setTrack (2, "_pshift", 9.0f);
    // Track 2's own pitch slot is set as well, but has no part in relative mode: 60 + 9 - 6.25 =
    // 62.75, which is floored to 62.
    setTrack (2, "_pitch_modsrc1", 3.0f);
    setTrack (2, "_pitch_moddep1", 1.0f);
    setTrack (2, "_pshift_modsrc1", 4.0f);
    setTrack (2, "_pshift_moddep1", -1.0f);
    harness.setModulation (3, 0.5f);
    EXPECT_EQ (play (1)[0], (std::multiset<int> { 60, 62 }));
}

TEST_F (EuclidEngineTest, velocityAndGateComeFromTheSelectedSource)
{
    // A length of 0 marks a case that must play nothing. Over a step of about 6000 samples a gate
    // of 0.25 gives 1500, and a gate of 1 is held to 99%, or 5940.
    struct Case { bool perTrackVelo, perTrackGate; float trackVelo, trackGate, sharedVelo, sharedGate; float velocity; int length; };
    const Case cases[] {
        { false, false, 0.8f, 1.0f, 0.3f, 0.25f, 0.3f, 1500 },
        { true,  true,  0.8f, 1.0f, 0.3f, 0.25f, 0.8f, 5940 },
        { true,  false, 0.8f, 1.0f, 0.3f, 0.25f, 0.8f, 1500 },
        { false, true,  0.0f, 0.0f, 0.3f, 0.25f, -1,   0 },    // gate 0: no note
        { true,  true,  0.0f, 0.5f, 0.3f, 0.25f, -1,   0 },    // velocity 0: no note
    };

    for (int t = 2; t <= 4; ++t)
        setTrack (t, "_onoff", 0.0f);

    setTrack (1, "_steps", 0.0f);
    auto& ctrl = harness.controls (0);

    for (const auto& c : cases)
    {
        // True selects the track's own value and false the shared one, separately for velocity and
        // gate.
        ctrl.veloGlobalStep.store (c.perTrackVelo);
        ctrl.gateGlobalStep.store (c.perTrackGate);
        ctrl.velo.value.store (c.sharedVelo);
        ctrl.gate.value.store (c.sharedGate);
        setTrack (1, "_velo", c.trackVelo);
        setTrack (1, "_gate", c.trackGate);

        harness.runSteps (1, [&] (const SeqModeHarness::StepCall& s)
        {
            if (c.length == 0)
            {
                EXPECT_TRUE (s.notes->empty());
                return;
            }

            // A failed ASSERT_EQ leaves only this callback, which is enough to keep front() off an
            // empty list.
            ASSERT_EQ (s.notes->size(), 1u);
            EXPECT_FLOAT_EQ (std::get<SeqNoteField::velocity> (s.notes->front()), c.velocity);
            EXPECT_EQ (std::get<SeqNoteField::length> (s.notes->front()), c.length);
        });
    }
}

TEST_F (EuclidEngineTest, resetCountRestartsEveryTrack)
{
    // Unlike the step and pulse values, this is the count itself: 4 restarts after four steps.
    // Track 2's second pulse, at position 6, is therefore never reached.
    harness.controls (0).reset.value.store (4.0f);
    std::vector<int> shown;
    std::vector<int> track2;

    harness.runSteps (12, [&] (const SeqModeHarness::StepCall& s)
    {
        shown.push_back (s.currentStep);
        int n = 0;
        for (const auto& note : *s.notes) n += std::get<SeqNoteField::note> (note) == 64;
        track2.push_back (n);
    });

    EXPECT_EQ (shown, (std::vector<int> { 0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3 }));
    // Track 2 (rotated by 2) sounds at position 2 of every 4-step run.
    EXPECT_EQ (track2, (std::vector<int> { 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0 }));
}

TEST_F (EuclidEngineTest, treeWithNanStepsLoadsAndPlays)
{
    juce::ValueTree child ("snap1");
    // A complete valid state is written first, so the five properties set below are the only
    // damaged ones. 1.0e40 is beyond the range of a float.
    data.units[0].getStateForVt (child);
    child.setProperty ("euclid_trk1_steps", "nan", nullptr);
    child.setProperty ("euclid_trk2_steps", "inf", nullptr);
    child.setProperty ("euclid_trk2_pulse", -1.0e9, nullptr);
    child.setProperty ("euclid_trk3_rot", 1.0e40, nullptr);
    child.setProperty ("euclid_trk4_pitch", "nan", nullptr);
    juce::ValueTree tree ("Euclid_Snapshot");
    tree.appendChild (child, nullptr);
    data.loadSnapshotStateFromVt (juce::ValueTree::fromXml (*tree.createXml()));

    int notes = 0;
    harness.runSteps (64, [&] (const SeqModeHarness::StepCall& s) { notes += (int) s.notes->size(); });

    // Track 1 back at its default 16 steps with 4 pulses; track 2 has 8 steps and 1 pulse.
    EXPECT_EQ (asText (data.acquirePublishedPatterns()[0]), "x...x...x...x...");
    // A nan or inf step value gives the default, while an ordinary number out of range is limited:
    // -1.0e9 becomes 0, which is one pulse, moved to step 2 by the default rotation.
    EXPECT_EQ (asText (data.acquirePublishedPatterns()[1]), "..x.....");
    EXPECT_GT (notes, 0);
}

// The editor thread takes the published patterns and holds them while the audio side runs 400
// steps. If the audio side waited for the editor it would not finish, since the release comes only
// afterwards; the 20-second limit turns that into a failed test.
TEST_F (EuclidEngineTest, audioSideNeitherWaitsForTheEditorNorAllocates)
{
    // Publish at every step: rotations and step counts change all the time.
    harness.runSteps (1);

    std::promise<void> holding, release;
    auto releaseSignal = release.get_future();
    bool heldSetUnchanged = false;

    std::thread editor ([&]
    {
        const auto& held = data.acquirePublishedPatterns();
        const auto copy = held;
        holding.set_value();
        releaseSignal.wait();
        heldSetUnchanged = held == copy;
    });

    // Audio starts only once the set is held, so that the hold spans the whole run.
    holding.get_future().wait();

    auto audio = std::async (std::launch::async, [&]
    {
        qmtest::AllocationCounter counter;

        harness.runSteps (400, [&] (const SeqModeHarness::StepCall& s)
        {
            // The values are stored straight into the fields, because setTrack builds strings and
            // their allocations would be counted here.
            data.units[0].tracks[0][U::rotation].value.store ((float) (s.number % 16));
            data.units[0].tracks[1][U::steps].value.store ((float) (s.number % 16));
            data.units[0].tracks[2][U::pulses].value.store ((float) (s.number % 7));
        });

        return counter.count();
    });

    const bool finished = audio.wait_for (std::chrono::seconds (20)) == std::future_status::ready;
    // The editor is released and joined before an assertion can return, as destroying a thread
    // that is still joinable ends the program. The join also makes heldSetUnchanged, a plain bool,
    // readable from this thread.
    release.set_value();
    editor.join();

    ASSERT_TRUE (finished);
    EXPECT_EQ (audio.get(), 0u);
    EXPECT_TRUE (heldSetUnchanged);
    // The sets published during the hold are still waiting to be acquired.
    EXPECT_TRUE (data.hasNewPatterns());
}
