/*
 * Tests the engine that walks over seven positions, a centre (0) and a ring (1 to 6), and produces
 * one note or rest record per step. Settings reach it through the HexaSeqData it was built on,
 * while gate, velocity, accent amount, pitch shift and reset come from the harness controls.
 * step() calls the engine directly at sample 0, which suits long statistical runs;
 * harness.runSteps() plays through blocks and is used where timing matters. The position is read
 * from currentStep after each call. The walk carries on from call to call, so a test that needs
 * the centre calls engine.reset() first.
 */
#include "SeqModeHarness.h"

#include "seqmodes/QmPelo2_HexaEngine.h"

#include "AllocationCounter.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <vector>

namespace
{
using qmtest::SeqModeHarness;

struct HexaEngineTest : ::testing::Test
{
    HexaEngineTest()
    {
        data.createParamMap();
        // A fixed seed makes the random draws repeatable, so the statistical tests give the same
        // result on each run.
        engine.setRandomSeed (12345);
    }

    // A failed ASSERT leaves only this helper, not the calling test, which then runs on with the
    // old value.
    void set (const juce::String& id, float value, int snapshot = 0)
    {
        ASSERT_TRUE (data.isContain (id, value, snapshot)) << id;
    }

    // Numbers the identifiers from 1 in list order: { 0, 0, 0, 1, 0 } on "hexa_stepact" sets
    // "hexa_stepact4" to 1 and the other four to 0.
    void setFamily (const char* stem, std::initializer_list<float> weights)
    {
        int n = 1;

        for (float w : weights)
            set (stem + juce::String (n++), w);
    }

    // One step call straight into the engine at sample 0; returns the note record.
    SequencedNote step (int stepCounter = 1, int resetCount = 0)
    {
        bool stepFlag = true;
        bool subStepFlag = false;
        int samplePos = 0;
        // The engine appends to the vector, so without clearing it the size check below would fail
        // from the second step on.
        notes.clear();
        engine.processSeqBlock (notes, stepFlag, subStepFlag, 0, SeqModeHarness::wholeSamplesPerTick, 0,
                                currentStep, SeqModeHarness::stepTicks, samplePos, stepCounter,
                                resetCount, 0, harness.controls (0), SeqModeHarness::blockSize);
        EXPECT_EQ (notes.size(), 1u);
        return notes.front();
    }

    HexaSeqData data;
    // Members are built in declaration order: the engine refers to data and the harness to the
    // engine, so these three lines must stay in this sequence.
    QmPelo2_HexaEngine engine { data };
    SeqModeHarness harness { engine, SeqModeHarness::wholeSamplesPerTick };
    std::vector<SequencedNote> notes;
    // -99 lies outside the positions 0 to 6, so a step that published nothing would be noticed.
    std::atomic<int> currentStep { -99 };
};

constexpr double stepSamples = SeqModeHarness::wholeSamplesPerTick * SeqModeHarness::stepTicks;
} // namespace

// The walk leaves the centre for position 1, goes round to 6 and returns to 1, not to 0. Position
// p plays "hexa_pitch" p + 1 above note 48, so position 3 gives 48 + 5 = 53.
TEST_F (HexaEngineTest, defaultWeightsWalkTheRingAtTheStepStarts)
{
    const float pitches[] { 0, 2, 4, 5, 7, 9, 11 };

    for (int n = 0; n < 7; ++n)
        set ("hexa_pitch" + juce::String (n + 1), pitches[n]);

    const std::vector<int> wantSteps { 0, 1, 2, 3, 4, 5, 6, 1, 2, 3 };
    const std::vector<int> wantNotes { 48, 50, 52, 53, 55, 57, 59, 50, 52, 53 };
    const std::vector<long long> wantStarts { 0, 6000, 12001, 18001, 24002, 30002, 36003, 42003, 48004, 54005 };
    std::vector<int> steps, played;
    std::vector<long long> starts;

    harness.runSteps (10, [&] (const SeqModeHarness::StepCall& s)
    {
        ASSERT_EQ (s.notes->size(), 1u);
        const auto& n = s.notes->front();
        steps.push_back (s.currentStep);
        played.push_back (std::get<SeqNoteField::note> (n));
        starts.push_back (s.startSample);
        // The start minus its offset in the block must be a whole multiple of the block size,
        // which ties the two reported times together.
        EXPECT_EQ (s.startSample - s.samplePos, s.startSample / SeqModeHarness::blockSize * SeqModeHarness::blockSize);
        EXPECT_EQ (std::get<SeqNoteField::samplePos> (n), s.samplePos);
        EXPECT_FLOAT_EQ (std::get<SeqNoteField::velocity> (n), 0.5f);
        // The length is the gate share of the nominal step length, and does not follow the
        // one-sample variations between the starts above.
        EXPECT_EQ (std::get<SeqNoteField::length> (n), (int) (0.5 * stepSamples));
        EXPECT_FALSE (std::get<SeqNoteField::tie> (n));
        EXPECT_EQ (std::get<SeqNoteField::id> (n), -1);
    });

    EXPECT_EQ (steps, wantSteps);
    EXPECT_EQ (played, wantNotes);
    EXPECT_EQ (starts, wantStarts);
    EXPECT_EQ (harness.badBetweenCalls, 0);
}

// A reset value of 4 sends the walk back to the centre on every fourth step, so position 4 is
// never reached.
TEST_F (HexaEngineTest, resetCountRestartsTheWalkAtTheCentre)
{
    harness.controls (0).reset.value.store (4.0f);
    std::vector<int> steps;
    harness.runSteps (10, [&] (const SeqModeHarness::StepCall& s) { steps.push_back (s.currentStep); });
    EXPECT_EQ (steps, (std::vector<int> { 0, 1, 2, 3, 0, 1, 2, 3, 0, 1 }));
}

// Counts 200000 moves per case and compares the shares with the weights divided by their sum. The
// second case has sums above 1, which shows that weights are relative: four equal ring weights of
// 1 mean a quarter each.
TEST_F (HexaEngineTest, movesFollowTheirWeightsStatistically)
{
    struct Case
    {
        std::array<float, 5> ring;
        std::array<float, 7> centre;
        std::array<float, 5> octave;
    };

    // Ring weights without the random move keep every move identifiable from the steps.
    const std::vector<Case> cases {
        { { 0.4f, 0.3f, 0.2f, 0.0f, 0.1f }, { 0.1f, 0.2f, 0.0f, 0.0f, 0.3f, 0.0f, 0.4f }, { 0.1f, 0.0f, 0.5f, 0.2f, 0.2f } },
        { { 1, 1, 1, 0, 1 }, { 1, 1, 1, 1, 1, 1, 1 }, { 1, 1, 1, 1, 1 } },
        { { 0.25f, 0.25f, 0.25f, 0.0f, 0.25f }, { 0, 0, 0, 0, 0, 0, 0 }, { 0, 0, 0, 0, 0 } },   // totals 0: uniform
    };

    for (const auto& c : cases)
    {
        for (int i = 0; i < 5; ++i) set ("hexa_stepact" + juce::String (i + 1), c.ring[(size_t) i]);
        for (int i = 0; i < 7; ++i) set ("hexa_centerstepact" + juce::String (i + 1), c.centre[(size_t) i]);
        for (int i = 0; i < 5; ++i) set ("hexa_stepoct" + juce::String (i + 1), c.octave[(size_t) i]);

        // Takes the array by value, so the case itself stays unchanged and the same lambda serves
        // arrays of five and seven. A sum of 0 gives equal shares.
        const auto normalised = [] (auto weights)
        {
            float total = 0;
            for (float w : weights) total += w;
            for (auto& w : weights) w = total > 0 ? w / total : 1.0f / (float) weights.size();
            return weights;
        };

        const auto ringWant = normalised (c.ring);
        auto centreWant = normalised (c.centre);
        const auto octaveWant = normalised (c.octave);

        // With no centre weight at all the walk never stays at the centre.
        if (c.centre == std::array<float, 7> {})
            centreWant = { 0, 1.f / 6, 1.f / 6, 1.f / 6, 1.f / 6, 1.f / 6, 1.f / 6 };

        std::array<int, 5> ringSeen {}, octaveSeen {};
        std::array<int, 7> centreSeen {};
        // -1 marks that no earlier position is known, so the first move of each case is not
        // counted.
        int from = -1;
        const int numSteps = 200000;

        for (int i = 0; i < numSteps; ++i)
        {
            const auto n = step();
            const int to = currentStep.load();

            // From the centre the target position is itself the item number. On the ring the item
            // follows from the move: 4 to the centre, 2 for staying, 0 for forward and 1 for what
            // remains, backward. Forward wraps, since 6 % 6 + 1 is 1.
            if (from == 0)
                ++centreSeen[(size_t) to];
            else if (from > 0)
                ++ringSeen[(size_t) (to == 0 ? 4 : to == from ? 2 : to == from % 6 + 1 ? 0 : 1)];

            // Turns the note back into its octave item: 24 gives 0, 48 gives 2 and 72 gives 4.
            ++octaveSeen[(size_t) ((std::get<SeqNoteField::note> (n) - 48) / 12 + 2)];
            from = to;
        }

        const auto expectShares = [] (const auto& seen, const auto& want, const char* what)
        {
            int total = 0;
            for (int s : seen) total += s;

            for (size_t i = 0; i < seen.size(); ++i)
                EXPECT_NEAR ((double) seen[i] / total, want[i], 0.015) << what << " " << i;
        };

        expectShares (ringSeen, ringWant, "ring");
        expectShares (centreSeen, centreWant, "centre");
        expectShares (octaveSeen, octaveWant, "octave");
    }
}

TEST_F (HexaEngineTest, randomRingMoveCanLandAnywhereOnTheRing)
{
    // Only the random move has weight, so once the walk is on the ring it never returns to the
    // centre. The current position is a possible target too, which makes six equal shares.
    setFamily ("hexa_stepact", { 0, 0, 0, 1, 0 });
    std::array<int, 7> seen {};
    step();    // centre

    for (int i = 0; i < 6000; ++i)
    {
        step();
        ++seen[(size_t) currentStep.load()];
    }

    EXPECT_EQ (seen[0], 0);

    for (int s = 1; s <= 6; ++s)
        EXPECT_NEAR (seen[(size_t) s] / 6000.0, 1.0 / 6, 0.03) << s;
}

TEST_F (HexaEngineTest, weightsAndProbabilitiesAreClampedBeforeUse)
{
    // A weight of 5 counts as 1 and a negative one as 0: an even split between forward
    // and backward, never staying.
    setFamily ("hexa_stepact", { 5.0f, 1.0f, -2.0f, 0.0f, 0.0f });
    int forward = 0, total = 0;
    int from = -1;

    for (int i = 0; i < 20000; ++i)
    {
        step();
        const int to = currentStep.load();

        // The first moves start from an unknown position or from the centre and follow other
        // weights, so only moves that begin on the ring count.
        if (from > 0)
        {
            ASSERT_NE (to, from);
            forward += to == from % 6 + 1;
            ++total;
        }

        from = to;
    }

    EXPECT_NEAR ((double) forward / total, 0.5, 0.02);

    struct Case { float trig, slur, acc; bool sounds, tied, accented; };
    // A trigger chance of 0 or less must silence the step even with slur and accent certain, and
    // anything from 1 up must always sound. Since the clamped values leave nothing to chance, each
    // of the 5000 steps is asserted, not just the average.
    const Case cases[] {
        { 0.0f,  1.0f,  1.0f,  false, false, false },
        { -1.0f, 1.0f,  1.0f,  false, false, false },
        { 1.5f,  0.0f,  0.0f,  true,  false, false },
        { 1.0f,  -0.5f, -0.5f, true,  false, false },
        { 1.0f,  3.0f,  3.0f,  true,  true,  true },
    };

    harness.controls (0).velo.value.store (0.5f);
    // An accent closes this share of the gap between the velocity and 1: 0.5 + 0.5 * 0.5 = 0.75.
    harness.controls (0).acc.value.store (0.5f);

    for (const auto& c : cases)
    {
        set ("hexa_trigprob", c.trig);
        set ("hexa_slurprob", c.slur);
        set ("hexa_accprob", c.acc);

        for (int i = 0; i < 5000; ++i)
        {
            const auto n = step();
            ASSERT_EQ (! isRestNote (n), c.sounds) << c.trig;

            if (c.sounds)
            {
                ASSERT_EQ (std::get<SeqNoteField::tie> (n), c.tied);
                ASSERT_FLOAT_EQ (std::get<SeqNoteField::velocity> (n), c.accented ? 0.75f : 0.5f);
            }
        }
    }
}

// The position advances even when the trigger yields a rest, so the trigger chance thins out the
// notes without delaying the walk.
TEST_F (HexaEngineTest, silentStepsStillMoveTheWalk)
{
    set ("hexa_trigprob", 0.0f);
    std::vector<int> steps;

    for (int i = 0; i < 4; ++i)
    {
        EXPECT_TRUE (isRestNote (step()));
        steps.push_back (currentStep.load());
    }

    EXPECT_EQ (steps, (std::vector<int> { 0, 1, 2, 3 }));
}

TEST_F (HexaEngineTest, noteLengthVelocityAndRange)
{
    struct Case
    {
        float pitch, gate, velocity, slur, accent, accentAmount, pitchShift;
        int octaveItem;
        int note, length;
        float wantVelocity;
        bool tie;
    };

    // The note is 48 plus pitch, pitch shift and 12 per octave item away from 3: 48 + 12 + 24 + 24
    // = 108. With 6000 samples per step, a full gate stops at 5940, and a slur gives 7500 whatever
    // the gate, so it sounds even at gate 0. An accent likewise lifts velocity 0 to 0.4 and keeps
    // the note audible. A note of -1 marks an expected rest.
    const Case cases[] {
        { 12, 0.5f, 0.5f, 0, 0, 0,    24,  5, 108, 3000, 0.5f, false },
        { 0,  0.5f, 0.5f, 0, 0, 0,    -24, 1, 0,   3000, 0.5f, false },
        { 3,  1.0f, 0.5f, 0, 0, 0,    0,   3, 51,  5940, 0.5f, false },
        { 3,  0.0f, 0.5f, 1, 0, 0,    0,   3, 51,  7500, 0.5f, true },
        { 3,  0.3f, 0.5f, 0, 1, 0.5f, 0,   4, 63,  1800, 0.75f, false },
        { 3,  0.3f, 0.0f, 0, 1, 0.4f, 0,   2, 39,  1800, 0.4f, false },
        { 3,  0.0f, 0.5f, 0, 0, 0,    0,   3, -1,  0,    0.0f, false },    // gate 0: rest
        { 3,  0.5f, 0.0f, 0, 0, 0,    0,   3, -1,  0,    0.0f, false },    // velocity 0: rest
    };

    for (const auto& c : cases)
    {
        // All seven positions get the same pitch because the walk keeps moving from case to case.
        for (int n = 1; n <= 7; ++n)
            set ("hexa_pitch" + juce::String (n), c.pitch);

        for (int n = 1; n <= 5; ++n)
            set ("hexa_stepoct" + juce::String (n), n == c.octaveItem ? 1.0f : 0.0f);

        set ("hexa_slurprob", c.slur);
        set ("hexa_accprob", c.accent);
        auto& ctrl = harness.controls (0);
        ctrl.gate.value.store (c.gate);
        ctrl.velo.value.store (c.velocity);
        ctrl.acc.value.store (c.accentAmount);
        ctrl.pitchShift.value.store (c.pitchShift);

        const auto n = step();

        if (c.note < 0)
        {
            EXPECT_TRUE (isRestNote (n)) << c.pitch;
            continue;
        }

        EXPECT_EQ (std::get<SeqNoteField::note> (n), c.note);
        EXPECT_EQ (std::get<SeqNoteField::length> (n), c.length) << c.gate;
        EXPECT_FLOAT_EQ (std::get<SeqNoteField::velocity> (n), c.wantVelocity);
        EXPECT_EQ (std::get<SeqNoteField::tie> (n), c.tie);
    }
}

TEST_F (HexaEngineTest, modulationMovesPitchWeightsAndTrigger)
{
    // Source 1 reads channel 0; depth 1 passes the level unchanged.
    set ("hexa_pitch1", 11.0f);
    set ("hexa_pitch1_modsrc1", 1.0f);
    set ("hexa_pitch1_moddep1", 1.0f);

    for (const auto& [level, note] : std::vector<std::pair<float, int>> { { 0.04f, 59 }, { 0.05f, 60 }, { 0.0f, 59 } })
    {
        // Returns to the centre, the only position that plays the modulated "hexa_pitch1".
        engine.reset();
        harness.setModulation (0, level);
        EXPECT_EQ (std::get<SeqNoteField::note> (step()), note) << level;
    }

    set ("hexa_pitch1", 0.0f);
    // Modulation downwards from pitch 0 stops at 0, so the note remains 48.
    set ("hexa_pitch1_moddep1", -1.0f);
    harness.setModulation (0, 0.5f);
    engine.reset();
    EXPECT_EQ (std::get<SeqNoteField::note> (step()), 48);

    // The backward weight exists only through its modulation (0 + 100 * 0.5).
    setFamily ("hexa_stepact", { 0, 0, 0, 0, 0 });
    // Sources count from 1 and buffer channels from 0, so source 2 reads channel 1.
    set ("hexa_stepact2_modsrc1", 2.0f);
    set ("hexa_stepact2_moddep1", 1.0f);
    harness.setModulation (1, 0.5f);
    std::vector<int> steps;

    for (int i = 0; i < 5; ++i)
    {
        step();
        steps.push_back (currentStep.load());
    }

    // The first step still leaves the centre for position 1; from there backward is the only ring
    // move with weight, and it wraps from 1 to 6.
    EXPECT_EQ (steps, (std::vector<int> { 1, 6, 5, 4, 3 }));

    // The trigger reads its modulation as the block maximum, wherever the step starts.
    set ("hexa_trigprob", 0.0f);
    set ("hexa_trigprob_modsrc2", 3.0f);
    set ("hexa_trigprob_moddep2", 1.0f);
    harness.modBuffer.setSample (2, 400, 1.0f);
    EXPECT_FALSE (isRestNote (step()));
    harness.modBuffer.setSample (2, 400, 0.0f);
    EXPECT_TRUE (isRestNote (step()));
}

// Every weight in the loaded tree is negative and counts as 0, so the choices become uniform
// instead of failing on a sum of 0. The unreadable trigger chance falls back to its default, with
// which all 200 steps sound.
TEST_F (HexaEngineTest, treeWithNegativeWeightsLoadsAndPlays)
{
    juce::ValueTree child ("snap1");
    data.units[0].getStateForVt (child);

    for (int n = 1; n <= 5; ++n)
    {
        child.setProperty ("hexa_stepact" + juce::String (n), -1.0, nullptr);
        child.setProperty ("hexa_stepoct" + juce::String (n), -0.5, nullptr);
    }

    for (int n = 1; n <= 7; ++n)
        child.setProperty ("hexa_centerstepact" + juce::String (n), -2.0, nullptr);

    child.setProperty ("hexa_trigprob", "nan", nullptr);
    juce::ValueTree tree ("Hexa_Snapshot");
    tree.appendChild (child, nullptr);
    data.loadSnapshotStateFromVt (tree);

    int sounding = 0;

    harness.runSteps (200, [&] (const SeqModeHarness::StepCall& s)
    {
        ASSERT_GE (s.currentStep, 0);
        ASSERT_LE (s.currentStep, 6);
        const auto& n = s.notes->front();

        if (! isRestNote (n))
        {
            ++sounding;
            // Two octaves either side of 48 are the widest that the octave choice can reach.
            ASSERT_GE (std::get<SeqNoteField::note> (n), 24);
            ASSERT_LE (std::get<SeqNoteField::note> (n), 72);
        }
    });

    EXPECT_EQ (sounding, 200);
}

TEST_F (HexaEngineTest, blockProcessingNeverAllocates)
{
    for (const char* id : { "hexa_pitch3", "hexa_stepact2", "hexa_centerstepact5", "hexa_stepoct4",
                            "hexa_trigprob", "hexa_slurprob", "hexa_accprob" })
    {
        set (juce::String (id) + "_modsrc1", 1.0f);
        set (juce::String (id) + "_moddep1", 0.5f);
    }

    // Mixed weights and chances let the run pass through all the ring moves, rests, slurs and
    // accents, and not just the default path.
    setFamily ("hexa_stepact", { 0.2f, 0.2f, 0.2f, 0.2f, 0.2f });
    set ("hexa_trigprob", 0.7f);
    set ("hexa_slurprob", 0.3f);
    set ("hexa_accprob", 0.3f);
    harness.controls (0).velo.setSource (1, 2);
    harness.controls (0).velo.setDepth (1, 0.3f);
    harness.controls (0).reset.value.store (7.0f);
    harness.setModulation (0, 0.3f);
    harness.setModulation (1, 0.6f);

    // Created after the setup, because building the identifier strings above allocates memory
    // itself.
    qmtest::AllocationCounter counter;
    harness.runSteps (500);
    EXPECT_EQ (counter.count(), 0u);
}
