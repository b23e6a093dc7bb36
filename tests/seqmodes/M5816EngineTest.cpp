/*
 * Runs the m5816 engine through SeqModeHarness and checks the notes it makes: when they start, how
 * long they last, and which step is shown at each clock step. M5816SeqData holds the per-step
 * settings, which the engine combines with the harness's control values, and the harness collects
 * notes and one entry per clock step. Tests set both kinds of value and then render. A second
 * configuration usually gets its own data, engine and harness, because an engine carries its place
 * in the walk from one render to the next.
 */
#include "SeqModeHarness.h"

#include "seqmodes/QmPelo2_M5816Engine.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using qmtest::SeqModeHarness;

// One step lasts 49.99 x 120 = 5998.8 samples at 48000 Hz, 120 BPM, "1/16".
constexpr double stepSamples = SeqModeHarness::samplesPerTick * SeqModeHarness::stepTicks;

struct M5816Fixture : ::testing::Test
{
    M5816Fixture() { data.createParamMap(); }

    // Step numbers here are 0..15; identifiers count from 1.
    void setStep (const char* family, int step, float value, const char* suffix = "")
    {
        // A failed ASSERT returns from this helper only, so the calling test carries on after the
        // failure is reported.
        ASSERT_TRUE (data.isContain (family + juce::String (step + 1) + suffix, value, harness.snapshot));
    }

    // The step counts from 0 but m counts from 1: step 0 with m 1 is "m5816_step1_subonoff1".
    void setSub (int step, const char* kind, int m, bool on)
    {
        ASSERT_TRUE (data.isContain ("m5816_step" + juce::String (step + 1) + kind + juce::String (m), on ? 1.0f : 0.0f, harness.snapshot));
    }

    // The notes that start inside the step that started at step start k.
    std::vector<SeqModeHarness::Note> notesOfStep (const SeqModeHarness& h, int k) const
    {
        std::vector<SeqModeHarness::Note> v;

        // The window includes its start and leaves out its end, so a note exactly on the next step
        // start belongs to that step.
        for (const auto& n : h.notes)
            if (n.pos >= SeqModeHarness::stepStart (k) && n.pos < SeqModeHarness::stepStart (k + 1))
                v.push_back (n);

        return v;
    }

    std::vector<int> shown() const
    {
        std::vector<int> v;

        for (const auto& s : harness.steps)
            v.push_back (s.shown);

        return v;
    }

    // Members are built in the order they are declared, so data has to stand before the engine
    // that is built from it, and the engine before the harness.
    M5816SeqData data;
    QmPelo2_M5816Engine engine { data };
    SeqModeHarness harness { engine };
};
} // namespace

TEST_F (M5816Fixture, dividedStepsSoundTheirSubStepsOneLengthPlusOneApartAtEveryBlockSize)
{
    struct Case
    {
        int count;                              // "m5816_scount": 0 "/4", 1 "/3", 2 "/2"
        std::vector<std::int64_t> offsets;      // from the step start
        int length;
    };

    // Sub-steps start one truncated sub-step length plus one sample apart: 5998.8 / 4 = 1499.7
    // gives 1499 + 1 = 1500, and thirds give 1999 + 1 = 2000. Note lengths are half of the
    // untruncated length, so 749.85 becomes 749.
    const std::vector<Case> cases {
        { 2, { 0, 3000 }, (int) (stepSamples / 2 * 0.5f) },                 // 1499
        { 1, { 0, 2000, 4000 }, (int) (stepSamples / 3 * 0.5f) },           // 999
        { 0, { 0, 1500, 3000, 4500 }, (int) (stepSamples / 4 * 0.5f) },     // 749
    };

    for (const auto& c : cases)
    {
        // At 64 samples the sub-steps of a step fall in different blocks, while a block of 4096
        // can hold several of them, so both situations are covered.
        for (int blockSize : { 64, 512, 4096 })
        {
            M5816SeqData d;
            d.createParamMap();
            d.isContain ("m5816_scount2", (float) c.count, 0);
            QmPelo2_M5816Engine e (d);
            SeqModeHarness h (e);
            h.render (4 * 6000, blockSize);

            const auto subs = notesOfStep (h, 1);
            ASSERT_EQ (subs.size(), c.offsets.size()) << "count " << c.count << " block " << blockSize;

            for (size_t i = 0; i < subs.size(); ++i)
            {
                EXPECT_EQ (subs[i].pos - SeqModeHarness::stepStart (1), c.offsets[i]) << c.count << " " << blockSize << " " << i;
                EXPECT_EQ (subs[i].length, c.length);
            }

            // The divided step shows once and is counted once.
            EXPECT_EQ (h.steps[1].shown, 1);
            EXPECT_EQ (h.steps[2].shown, 2);
        }
    }
}

TEST_F (M5816Fixture, tiesJoinSubStepsAndASlideCarriesThroughTheStep)
{
    const double f = stepSamples / 4;

    setStep ("m5816_scount", 0, 0);     // "/4"
    // A tied sub-step makes no note of its own and lengthens the one before. With f = 1499.7 the
    // first note lasts 0.5 f + f = 2249.55, cut to 2249, and the start at 1500 disappears.
    setSub (0, "_subconnect", 1, true);
    harness.render (6000, 512);

    auto subs = notesOfStep (harness, 0);
    ASSERT_EQ (subs.size(), 3u);
    EXPECT_EQ (subs[0].length, (int) (0.5f * f + f));
    EXPECT_EQ (subs[1].pos, 3000);
    EXPECT_EQ (subs[2].pos, 4500);

    M5816SeqData d;
    d.createParamMap();
    d.isContain ("m5816_scount1", 0, 0);
    d.isContain ("m5816_sld1", 1, 0);

    // Four sub-steps have three joins. With all of them tied and the slide on, one note lasts 1.25
    // f + 3 f = 6373.7 samples, more than the step's 5998.8, so it reaches into the next step.
    for (int m = 1; m <= 3; ++m)
        d.isContain ("m5816_step1_subconnect" + juce::String (m), 1, 0);

    QmPelo2_M5816Engine e (d);
    SeqModeHarness h (e);
    h.render (6000, 512);
    subs = notesOfStep (h, 0);
    ASSERT_EQ (subs.size(), 1u);
    EXPECT_EQ (subs[0].length, (int) (1.25 * f + 3 * f));
    EXPECT_TRUE (subs[0].tie);
}

TEST_F (M5816Fixture, switchedOffSubStepsRestInTheirTurn)
{
    setStep ("m5816_scount", 0, 0);
    setSub (0, "_subonoff", 2, false);
    setSub (0, "_subonoff", 4, false);
    harness.render (6000, 64);

    // Switched-off sub-steps keep their time: sub-step 3 still starts at 3000 instead of moving up
    // to 1500.
    const auto subs = notesOfStep (harness, 0);
    ASSERT_EQ (subs.size(), 2u);
    EXPECT_EQ (subs[0].pos, 0);
    EXPECT_EQ (subs[1].pos, 3000);
}

TEST_F (M5816Fixture, stretchedStepsSpanClockSteps)
{
    setStep ("m5816_scount", 1, 4);     // "x2"
    setStep ("m5816_scount", 4, 5);     // "x3"
    setSub (4, "_subconnect", 1, true);
    harness.renderSteps (9, 512);

    // Nine clock steps cover only six steps, as step 1 takes two and step 4 takes three. The
    // second clock step of step 4 is tied to the first, so it shows -1 and starts no note.
    EXPECT_EQ (shown(), (std::vector<int> { 0, 1, 1, 2, 3, 4, -1, 4, 5 }));

    const int plain = (int) (stepSamples * 0.5f);
    EXPECT_EQ (harness.steps[1].note, 48);
    EXPECT_EQ (harness.steps[2].note, 48);
    EXPECT_EQ (notesOfStep (harness, 2)[0].length, plain);
    // The tied clock step is added in full to the half-length gate: 2999.4 + 5998.8 = 8998.2, cut
    // to 8998.
    EXPECT_EQ (notesOfStep (harness, 5)[0].length, (int) (0.5f * stepSamples + stepSamples));
    EXPECT_EQ (harness.steps[6].note, -1);
    EXPECT_EQ (harness.steps[7].note, 48);
}

TEST_F (M5816Fixture, aStretchedStepMarksTheClockStepsItsNoteTiesOver)
{
    // "x3" with sub-steps 1 and 2 tied and sub-step 3 off: the second clock step belongs to
    // the first note, the third is a silent step. At "/4" with sub-step 4 off, in one long
    // block, the same holds for the sub-steps that fall inside the step's own call.
    setStep ("m5816_scount", 0, 5);
    setSub (0, "_subconnect", 1, true);
    setSub (0, "_subonoff", 3, false);
    std::vector<SequencedNote> records;
    // Each clock step leaves one record even when no note starts, so a tie and a rest can be told
    // apart by their records.
    harness.runSteps (3, [&] (const SeqModeHarness::StepCall& c) { records.insert (records.end(), c.notes->begin(), c.notes->end()); });

    ASSERT_EQ (records.size(), 3u);
    EXPECT_FALSE (isRestNote (records[0]));
    EXPECT_TRUE (isTiedOverNote (records[1]));
    EXPECT_TRUE (isRestNote (records[2]));
    EXPECT_FALSE (isTiedOverNote (records[2]));

    // The three clock steps above used up step 0, so the direct call below moves on to step 1. Its
    // fourth sub-step would start at 4500, beyond the block's 4096 samples, which is why three
    // records are expected.
    setStep ("m5816_scount", 1, 0);
    setSub (1, "_subconnect", 1, true);
    setSub (1, "_subonoff", 4, false);
    std::vector<SequencedNote> out;
    bool stepFlag = true, subStepFlag = false;
    int samplePos = 0;
    std::atomic<int> shown { -1 };
    engine.processSeqBlock (out, stepFlag, subStepFlag, 0, SeqModeHarness::samplesPerTick, 0, shown,
                            SeqModeHarness::stepTicks, samplePos, 3, 0, 0, harness.ctrl(), 4096);

    ASSERT_EQ (shown.load(), 1);
    ASSERT_EQ (out.size(), 3u);     // sub-steps at 0, 1500 and 3000
    EXPECT_FALSE (isRestNote (out[0]));
    EXPECT_TRUE (isTiedOverNote (out[1]));
    EXPECT_FALSE (isRestNote (out[2]));
}

TEST_F (M5816Fixture, skippedStepsArePassedOverWithinTheTick)
{
    // A skipped step takes no clock step: 1 and 2 are passed over in the same tick, so 3 follows 0
    // directly.
    setStep ("m5816_skip", 1, 1);
    setStep ("m5816_skip", 2, 1);
    harness.renderSteps (5, 512);
    EXPECT_EQ (shown(), (std::vector<int> { 0, 3, 4, 5, 6 }));

    // The window ">" from 4 with size 4 and step 6 skipped.
    M5816SeqData d;
    d.createParamMap();
    d.isContain ("m5816_skip7", 1, 0);
    QmPelo2_M5816Engine e (d);
    SeqModeHarness h (e);
    h.setCtrl ("seq_strt", 4);
    // The size control is one less than the number of steps, so 3 gives the window 4 to 7. Without
    // step 6 the walk repeats 4, 5, 7.
    h.setCtrl ("seq_size", 3);
    h.renderSteps (6, 512);
    std::vector<int> v;

    for (const auto& s : h.steps)
        v.push_back (s.shown);

    EXPECT_EQ (v, (std::vector<int> { 4, 5, 7, 4, 5, 7 }));
}

TEST_F (M5816Fixture, aWindowWithEveryStepSkippedRests)
{
    harness.setCtrl ("seq_strt", 2);
    harness.setCtrl ("seq_size", 1);
    // Both steps of the window 2 to 3 are skipped, so the search for a playable step has to give
    // up and leave a rest.
    setStep ("m5816_skip", 2, 1);
    setStep ("m5816_skip", 3, 1);
    harness.renderSteps (3, 512);

    EXPECT_EQ (shown(), (std::vector<int> { -1, -1, -1 }));
    EXPECT_TRUE (harness.notes.empty());
}

TEST_F (M5816Fixture, velocityGateAndNoteComeFromTheSelectedSource)
{
    harness.setCtrl ("seqctrl_velo_globalstep", 1);
    harness.setCtrl ("seq_velo", 0.2);
    setStep ("m5816_velo", 0, 1.0f);
    setStep ("m5816_velo", 1, 0.25f);
    setStep ("m5816_pitch", 0, 12);
    setStep ("m5816_oct", 0, 2);
    setStep ("m5816_pitch", 1, 7);
    setStep ("m5816_oct", 1, -1);
    harness.setCtrl ("seq_pshift", 24);
    harness.setCtrl ("seq_gate", 1.0);
    harness.renderSteps (2, 512);

    ASSERT_EQ (harness.notes.size(), 2u);
    EXPECT_EQ (harness.notes[0].velocity, 1.0f);
    // The note is pitch + 12 x octave + 48 + shift: 12 + 24 + 48 + 24 = 108.
    EXPECT_EQ (harness.notes[0].note, 108);
    // Even a full gate leaves a gap before the next step: 0.99 of 5998.8 is cut to 5938 samples.
    EXPECT_EQ (harness.notes[0].length, (int) (stepSamples * 0.99f));
    EXPECT_EQ (harness.notes[1].velocity, 0.25f);
    EXPECT_EQ (harness.notes[1].note, 7 - 12 + 48 + 24);

    // Global gate and velocity again: the per-step values are ignored.
    harness.setCtrl ("seqctrl_velo_globalstep", 0);
    // The harness carries on with step 2, whose own velocity is still the 0.63 init value, so 0.2
    // can come only from the global control.
    harness.renderSteps (1, 512);
    EXPECT_FLOAT_EQ (harness.notes.back().velocity, 0.2f);
}

TEST_F (M5816Fixture, onSwitchAndProbabilitySilenceAWholeDividedStep)
{
    setStep ("m5816_scount", 0, 0);
    setStep ("m5816_prob", 0, 0.0f);
    setStep ("m5816_on", 1, 0.0f);
    harness.renderSteps (3, 512);

    // Silent steps still take their clock step and are shown. A zero probability silences all four
    // sub-steps, not just the first.
    EXPECT_TRUE (notesOfStep (harness, 0).empty());
    EXPECT_TRUE (notesOfStep (harness, 1).empty());
    EXPECT_EQ (shown(), (std::vector<int> { 0, 1, 2 }));
    EXPECT_EQ (harness.steps[2].note, 48);
}

TEST_F (M5816Fixture, modulationMovesPitchAndOctaveAtTheStepSample)
{
    struct Case
    {
        float pitch, octave;
        int slot;           // 0 pitch, 1 octave
        float level, depth;
        int expected;
    };

    // Half level at full depth lifts pitch 3 by 6 to 9. Full level at depth -1 would take it below
    // zero, so it stops at 0 and the note is 48. The third case lowers the octave from 1 to -1.
    const std::vector<Case> cases {
        { 3, 0, 0, 0.5f, 1.0f, 48 + 9 },
        { 3, 0, 0, 1.0f, -1.0f, 48 },
        { 0, 1, 1, 0.3f, -1.0f, 48 - 12 },
    };

    for (const auto& c : cases)
    {
        M5816SeqData d;
        d.createParamMap();
        QmPelo2_M5816Engine e (d);
        SeqModeHarness h (e);
        // Modulation channel 6 is source 7 in the data, because source 0 means none.
        h.setModulation (6, c.level);
        d.isContain ("m5816_pitch1", c.pitch, 0);
        d.isContain ("m5816_oct1", c.octave, 0);
        const juce::String id = c.slot == 0 ? "m5816_pitch1" : "m5816_oct1";
        d.isContain (id + "_modsrc1", 7, 0);
        d.isContain (id + "_moddep1", c.depth, 0);
        h.renderSteps (1, 512);

        ASSERT_EQ (h.notes.size(), 1u);
        EXPECT_EQ (h.notes[0].note, c.expected) << c.pitch << " " << c.level << " " << c.depth;
    }
}

TEST_F (M5816Fixture, resetCountRestartsTheWalkAndDropsPendingSubSteps)
{
    harness.setCtrl ("seq_reset", 3);
    harness.renderSteps (7, 512);
    EXPECT_EQ (shown(), (std::vector<int> { 0, 1, 2, 0, 1, 2, 0 }));

    M5816SeqData d;
    d.createParamMap();
    d.isContain ("m5816_scount1", 4, 0);    // "x2"
    QmPelo2_M5816Engine e (d);
    SeqModeHarness h (e);
    // Without a reset, "x2" on step 0 would show 0, 0, 1. Resetting on each clock step starts step
    // 0 afresh every time.
    h.setCtrl ("seq_reset", 1);
    h.renderSteps (3, 512);
    std::vector<int> v;

    for (const auto& s : h.steps)
        v.push_back (s.shown);

    EXPECT_EQ (v, (std::vector<int> { 0, 0, 0 }));
}

TEST_F (M5816Fixture, firstRandomOrderStepPlaysNothingThenEveryPassIsAPermutation)
{
    harness.setCtrl ("seq_dir", 5);
    harness.setCtrl ("seq_size", 3);
    harness.renderSteps (1 + 4 * 8, 512);

    const auto v = shown();
    EXPECT_EQ (v[0], -1);

    for (size_t pass = 0; pass < 8; ++pass)
    {
        // Entry 0 is the empty opening step, so pass p covers entries 1 + 4p to 4 + 4p. Sorting
        // removes the random order and leaves the question of whether each step came once.
        std::vector<int> order (v.begin() + 1 + (long) pass * 4, v.begin() + 5 + (long) pass * 4);
        std::sort (order.begin(), order.end());
        EXPECT_EQ (order, (std::vector<int> { 0, 1, 2, 3 })) << pass;
    }
}

TEST_F (M5816Fixture, blockSizeDoesNotChangeTheNotes)
{
    // The settings mix divided, stretched, tied, slid, skipped and muted steps, but no reduced
    // probability, since random draws could make the renders differ.
    setStep ("m5816_scount", 0, 0);
    setStep ("m5816_scount", 2, 1);
    setStep ("m5816_scount", 3, 5);
    setStep ("m5816_scount", 6, 2);
    setSub (0, "_subconnect", 2, true);
    setSub (6, "_subconnect", 1, true);
    setStep ("m5816_sld", 6, 1);
    setStep ("m5816_skip", 9, 1);
    setStep ("m5816_on", 11, 0);

    std::vector<std::vector<SeqModeHarness::Note>> renders;

    for (int blockSize : { 64, 512, 4096 })
    {
        QmPelo2_M5816Engine e (data);
        SeqModeHarness h (e);
        h.setCtrl ("seq_dir", 3);
        h.render (48 * 6000, blockSize);
        renders.push_back (h.notes);
    }

    // Three empty lists would be equal as well, so a minimum number of notes is required first.
    EXPECT_GT (renders[0].size(), 50u);
    EXPECT_EQ (renders[0], renders[1]);
    EXPECT_EQ (renders[0], renders[2]);
}

TEST_F (M5816Fixture, processingAllocatesNothing)
{
    setStep ("m5816_scount", 0, 0);
    setStep ("m5816_scount", 5, 6);
    setStep ("m5816_prob", 3, 0.5f);
    harness.setCtrl ("seq_dir", 5);
    harness.setCtrl ("seq_reset", 7);
    harness.setModulation (1, 0.7f);
    harness.setCtrl ("seq_size_modsrc1", 2);
    harness.setCtrl ("seq_size_moddep1", -0.6);

    // These steps run uncounted, so allocations made once at the start do not fail the test.
    harness.renderSteps (4, 512);
    harness.countAllocations = true;
    harness.render (64 * 6000, 64);
    harness.render (64 * 6000, 4096);
    EXPECT_EQ (harness.engineAllocations, 0u);
}
