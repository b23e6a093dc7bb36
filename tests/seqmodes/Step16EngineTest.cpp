/*
 * Checks the step engine through the notes and steps that SeqModeHarness records: order of play,
 * divided and repeated steps, probability, resets, pitch, damaged input, block sizes and
 * allocation. Each test builds a Step16Run, changes step data through setStep or the data object
 * and shared controls through setCtrl, then renders and compares. The settings are made before the
 * first block, so the whole run plays with them in force.
 */
#include "SeqModeHarness.h"

#include "seqmodes/QmPelo2_Step16Engine.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using qmtest::SeqModeHarness;
using Engine = QmPelo2_Step16Engine;

// 49.99 x 120 = 5998.8 samples, a little under the clock's spacing of about 6000. Expected lengths
// are fractions of this value, while positions follow the clock.
constexpr double stepSamples = SeqModeHarness::samplesPerTick * SeqModeHarness::stepTicks;

// Steps are 0..15 here; identifiers count from 1.
void setStep (Step16SeqData& d, const char* family, int step, float value)
{
    d.isContain (family + juce::String (step + 1), value, 0);
}

// Member order matters: the engine is built from data, and the harness prepares the engine in its
// constructor, so data must come before engine and engine before harness.
struct Step16Run
{
    explicit Step16Run (int blockSize = 512) : block (blockSize) { data.createParamMap(); }

    // The result covers every step since the run began, not just the `count` new ones, because
    // harness.steps is not cleared between calls.
    std::vector<int> shown (int count)
    {
        harness.renderSteps (count, block);
        std::vector<int> v;

        for (const auto& s : harness.steps)
            v.push_back (s.shown);

        return v;
    }

    int block;
    Step16SeqData data;
    Engine engine { data };
    SeqModeHarness harness { engine };
};

// Both ends are included and a range may run down: { 7, 5 } gives 7, 6, 5 and { 5, 5 } a single 5.
std::vector<int> seq (std::initializer_list<std::pair<int, int>> ranges)
{
    std::vector<int> v;

    for (const auto& [from, to] : ranges)
        for (int s = from; from <= to ? s <= to : s >= to; s += from <= to ? 1 : -1)
            v.push_back (s);

    return v;
}
} // namespace

TEST (Step16Engine, defaultDataPlaysEveryStepInOrderForHalfAStep)
{
    Step16Run run;
    // Eighteen steps pass the wrap after 15, so the clock's early cycle start at sample 95999 is
    // covered too.
    EXPECT_EQ (run.shown (18), seq ({ { 0, 15 }, { 0, 1 } }));

    ASSERT_EQ (run.harness.notes.size(), 18u);

    for (size_t k = 0; k < 18; ++k)
    {
        EXPECT_EQ (run.harness.notes[k].pos, SeqModeHarness::stepStart ((int) k));
        // Half of 5998.8, cut to a whole number, is 2999.
        EXPECT_EQ (run.harness.notes[k].length, (int) (stepSamples * 0.5f));
        EXPECT_EQ (run.harness.notes[k].note, 48);
    }
}

TEST (Step16Engine, stepActionsShapeTheRun)
{
    struct Case
    {
        const char* name;
        std::vector<std::pair<int, int>> actions;   // step, action code
        int revSkip;
        std::vector<int> expected;                  // steps shown at each tick
        int repeatStep = -1;                        // "step16_stepactdivmul" 1 on this step
    };

    using E = Engine;
    // A skipped or reset step is not shown: the same tick moves on to the next step or back to 0.
    // A reversing step is shown once, then the run goes down to 0 and turns up again without
    // repeating 0. revSkip 0 keeps skips in force on the way down (5, then 3), while 1 plays step
    // 4 there and still skips it going up.
    const std::vector<Case> cases {
        { "skip 5", { { 5, E::actSkip } }, 0, seq ({ { 0, 4 }, { 6, 15 }, { 0, 2 } }) },
        { "reset 4", { { 4, E::actReset } }, 0, seq ({ { 0, 3 }, { 0, 3 }, { 0, 3 } }) },
        { "reverse 8", { { 8, E::actReverse } }, 0, seq ({ { 0, 8 }, { 7, 0 }, { 1, 8 }, { 7, 6 } }) },
        { "skip 2 then reset 3", { { 2, E::actSkip }, { 3, E::actReset } }, 0, seq ({ { 0, 1 }, { 0, 1 }, { 0, 1 } }) },
        { "reverse 8, skip 4", { { 8, E::actReverse }, { 4, E::actSkip } }, 0,
          seq ({ { 0, 3 }, { 5, 8 }, { 7, 5 }, { 3, 0 }, { 1, 3 }, { 5, 5 } }) },
        { "reverse 8, skip 4, reverse skip", { { 8, E::actReverse }, { 4, E::actSkip } }, 1,
          seq ({ { 0, 3 }, { 5, 8 }, { 7, 0 }, { 1, 3 }, { 5, 6 } }) },
        { "x3 on 2", { { 2, E::actDivMul3 } }, 0, seq ({ { 0, 2 }, { 2, 2 }, { 2, 2 }, { 3, 5 } }), 2 },
    };

    for (const auto& c : cases)
    {
        Step16Run run;
        run.harness.setCtrl ("step16_revskip", c.revSkip);

        for (const auto& [step, action] : c.actions)
            setStep (run.data, "step16_stepact", step, (float) action);

        // A value of 1 spreads the repeats over whole ticks, so step 2 fills three of them. Left
        // alone, the same kind of action divides a single step, as the tests below show.
        if (c.repeatStep >= 0)
            setStep (run.data, "step16_stepactdivmul", c.repeatStep, 1);

        EXPECT_EQ (run.shown ((int) c.expected.size()), c.expected) << c.name;
    }
}

TEST (Step16Engine, aRepeatSoundsEveryTickAndAMuteOnlyShows)
{
    Step16Run run;
    setStep (run.data, "step16_stepact", 1, Engine::actDivMul2);
    setStep (run.data, "step16_stepactdivmul", 1, 1);
    setStep (run.data, "step16_stepact", 2, Engine::actMute);
    run.shown (5);

    std::vector<int> notes;

    for (const auto& s : run.harness.steps)
        notes.push_back (s.note);

    EXPECT_EQ (run.harness.steps[3].shown, 2);
    EXPECT_EQ (notes, (std::vector<int> { 48, 48, 48, -1, 48 }));
    // The first three ticks all sound, so notes[2] is the repeat's second tick. It keeps the full
    // half-step length rather than a divided one.
    EXPECT_EQ (run.harness.notes[2].length, (int) (stepSamples * 0.5f));
}

TEST (Step16Engine, dividedStepSoundsQuarterNotesOneLengthPlusOneApartAtEveryBlockSize)
{
    for (int blockSize : { 64, 512, 4096 })
    {
        Step16Run run (blockSize);
        setStep (run.data, "step16_stepact", 0, Engine::actDivMul4);
        run.shown (2);

        const auto& n = run.harness.notes;
        ASSERT_EQ (n.size(), 5u) << blockSize;

        for (size_t i = 0; i < 4; ++i)
        {
            // A quarter of 5998.8 is 1499.7: 1499 whole samples plus one make the spacing of 1500,
            // and half the quarter makes 749. With blocks of 64 the four notes fall in different
            // blocks; with 4096 the first three share one.
            EXPECT_EQ (n[i].pos, (std::int64_t) (1500 * i)) << blockSize << " " << i;
            EXPECT_EQ (n[i].length, 749);
        }

        EXPECT_EQ (n[4].pos, 6000);
        EXPECT_EQ (run.harness.steps[0].shown, 0);
        EXPECT_EQ (run.harness.steps[1].shown, 1);
    }
}

TEST (Step16Engine, aDividedStepDrawsItsProbabilityOnceForTheWhole)
{
    Step16Run run;
    setStep (run.data, "step16_stepact", 0, Engine::actDivMul3);
    setStep (run.data, "step16_prob", 0, 0.0f);
    run.shown (2);

    // Probability 0 silences all three parts, which leaves step 1's note at 6000 as the only one,
    // while step 0 is still shown.
    ASSERT_EQ (run.harness.notes.size(), 1u);
    EXPECT_EQ (run.harness.notes[0].pos, 6000);
    EXPECT_EQ (run.harness.steps[0].shown, 0);
}

TEST (Step16Engine, cyclesThatNeverReachAPlayableStepRestWithoutHanging)
{
    Step16Run run;
    setStep (run.data, "step16_stepact", 0, Engine::actSkip);
    setStep (run.data, "step16_stepact", 1, Engine::actReset);
    // Step 0 skips to 1 and step 1 resets to 0, so no step can play and -1 is shown. The render
    // still ends, because steps are counted from the clock and not from the engine's answers.
    EXPECT_EQ (run.shown (4), (std::vector<int> (4, -1)));
    EXPECT_TRUE (run.harness.notes.empty());

    Step16Run all;

    for (int s = 0; s < 16; ++s)
        setStep (all.data, "step16_stepact", s, s % 2 == 0 ? Engine::actSkip : Engine::actReset);

    EXPECT_EQ (all.shown (3), (std::vector<int> (3, -1)));
    EXPECT_TRUE (all.harness.notes.empty());
}

TEST (Step16Engine, resetCountRestartsMidReverseAndMidRepeat)
{
    Step16Run run;
    run.harness.setCtrl ("seq_reset", 4);
    setStep (run.data, "step16_stepact", 2, Engine::actReverse);
    EXPECT_EQ (run.shown (9), (std::vector<int> { 0, 1, 2, 1, 0, 1, 2, 1, 0 }));

    Step16Run repeat;
    repeat.harness.setCtrl ("seq_reset", 2);
    setStep (repeat.data, "step16_stepact", 1, Engine::actDivMul4);
    setStep (repeat.data, "step16_stepactdivmul", 1, 1);
    // The repeat alone would hold step 1 for four ticks; the reset count of 2 cuts it after one,
    // and the next tick is step 0.
    EXPECT_EQ (repeat.shown (6), (std::vector<int> { 0, 1, 0, 1, 0, 1 }));
}

TEST (Step16Engine, notesFollowPitchOctaveShiftAndTheSelectedVelocity)
{
    Step16Run run;
    setStep (run.data, "step16_pitch", 0, 12);
    setStep (run.data, "step16_oct", 0, 2);
    setStep (run.data, "step16_pitch", 1, 0);
    setStep (run.data, "step16_oct", 1, -2);
    setStep (run.data, "step16_velo", 0, 1.0f);
    setStep (run.data, "step16_velo", 1, 0.0f);
    run.harness.setCtrl ("seq_pshift", 24);
    run.harness.setCtrl ("seqctrl_velo_globalstep", 1);
    run.shown (2);

    ASSERT_EQ (run.harness.notes.size(), 1u) << "velocity 0 is a rest";
    // 12 for the pitch, 2 x 12 for the octave and 24 for the shift, on a base of 48, make 108.
    EXPECT_EQ (run.harness.notes[0].note, 108);
    EXPECT_EQ (run.harness.notes[0].velocity, 1.0f);

    // Pitch modulation: step 3 (pitch 3) up by half the range.
    Step16Run mod;
    mod.harness.setModulation (4, 0.5f);
    setStep (mod.data, "step16_pitch", 0, 3);
    // Sources count from 1, so 5 reads channel 4. A level of 0.5 at depth 1 adds 6 to pitch 3,
    // which gives the 9 in the expected note 33.
    mod.data.isContain ("step16_pitch1_modsrc2", 5, 0);
    mod.data.isContain ("step16_pitch1_moddep2", 1.0f, 0);
    mod.harness.setCtrl ("seq_pshift", -24);
    mod.shown (1);
    ASSERT_EQ (mod.harness.notes.size(), 1u);
    EXPECT_EQ (mod.harness.notes[0].note, 9 + 48 - 24);
}

TEST (Step16Engine, corruptTreeLoadsAndPlays)
{
    Step16Run run;
    juce::ValueTree tree ("Step16_Snapshot");
    juce::ValueTree child ("snap1");
    child.setProperty ("step16_stepact2", 99, nullptr);
    child.setProperty ("step16_stepact1", "nan", nullptr);
    child.setProperty ("step16_pitch1", "inf", nullptr);
    child.setProperty ("step16_gate1", 1e30, nullptr);
    tree.appendChild (child, nullptr);
    run.data.loadSnapshotStateFromVt (juce::ValueTree::fromXml (tree.toXmlString()));
    // Makes the step's own gate set the length, so the loaded 1e30 can be seen in the note, held
    // to 0.99 of a step: 5938 samples.
    run.harness.setCtrl ("seqctrl_gate_globalstep", 1);

    // Step 1 became a reset step (code 7): the run goes back to step 0 at every other tick.
    EXPECT_EQ (run.shown (3), (std::vector<int> { 0, 0, 0 }));
    EXPECT_EQ (run.harness.notes[0].note, 48);
    EXPECT_EQ (run.harness.notes[0].length, (int) (stepSamples * 0.99f));
}

TEST (Step16Engine, blockSizeDoesNotChangeTheNotes)
{
    std::vector<std::vector<SeqModeHarness::Note>> renders;

    for (int blockSize : { 64, 512, 4096 })
    {
        Step16Run run (blockSize);
        setStep (run.data, "step16_stepact", 1, Engine::actDivMul4);
        setStep (run.data, "step16_stepact", 3, Engine::actDivMul3);
        setStep (run.data, "step16_stepactdivmul", 3, 1);
        setStep (run.data, "step16_stepact", 5, Engine::actDivMul2);
        setStep (run.data, "step16_stepact", 6, Engine::actReverse);
        setStep (run.data, "step16_stepact", 4, Engine::actMute);
        setStep (run.data, "step16_stepact", 0, Engine::actDivMul3);
        // 48 x 6000 samples are three clock cycles. render shortens the last block, so each block
        // size covers the same span.
        run.harness.render (48 * 6000, blockSize);
        renders.push_back (run.harness.notes);
    }

    // Keeps the comparisons below meaningful: empty or nearly empty renders would be equal too.
    EXPECT_GT (renders[0].size(), 60u);
    EXPECT_EQ (renders[0], renders[1]);
    EXPECT_EQ (renders[0], renders[2]);
}

TEST (Step16Engine, processingAllocatesNothing)
{
    Step16Run run;
    setStep (run.data, "step16_stepact", 1, Engine::actDivMul4);
    setStep (run.data, "step16_stepact", 5, Engine::actReverse);
    setStep (run.data, "step16_stepact", 9, Engine::actSkip);
    setStep (run.data, "step16_prob", 2, 0.5f);
    run.harness.setCtrl ("seq_reset", 11);
    run.harness.setModulation (0, 0.4f);
    run.harness.setCtrl ("seq_gate_modsrc1", 1);
    run.harness.setCtrl ("seq_gate_moddep1", 0.5);

    // Three steps run uncounted, so the check is about steady playing and not about the engine's
    // first calls.
    run.shown (3);
    run.harness.countAllocations = true;
    run.harness.render (64 * 6000, 64);
    run.harness.render (64 * 6000, 4096);
    EXPECT_EQ (run.harness.engineAllocations, 0u);
}
