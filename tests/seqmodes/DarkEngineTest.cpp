/*
 * Checks which step the Dark engine plays on each clock tick and which note comes out. Each test
 * writes step values into a DarkSeqData, sets controls on a SeqModeHarness, renders some steps
 * through the engine and compares what the harness recorded. That record grows with each render
 * and the engine keeps its place, so a later render goes on where the one before stopped.
 */
#include "SeqModeHarness.h"

#include "seqmodes/QmPelo2_DarkEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{
using qmtest::SeqModeHarness;

constexpr int forward = 0;
constexpr int backward = 1;
constexpr int randomRow = 2;

// A Dark engine on its own data, with knob range 4 (60 semitones) and each knob set so
// that step s plays note 48 + s: the notes name the steps.
struct DarkFixture : ::testing::Test
{
    DarkFixture()
    {
        data.createParamMap();
        harness.setCtrl ("darkseq_knobrng", 4);

        for (int s = 0; s < 16; ++s)
            setStep ("darkseq_pitch", s, s / 60.0);
    }

    // Steps count from 0 here and from 1 in the identifiers, so step 4 of darkseq_buttona is
    // darkseq_buttona5. A failed ASSERT_TRUE leaves only this helper, not the calling test.
    void setStep (const char* family, int step, double value)
    {
        ASSERT_TRUE (data.isContain (family + juce::String (step + 1), value, harness.snapshot));
    }

    // The step that sounded at each of the next `count` step starts, -1 for a rest.
    std::vector<int> play (int count, int blockSize = 512)
    {
        // The harness keeps earlier steps, so the size before rendering marks where this call's
        // own steps begin.
        const auto first = harness.steps.size();
        harness.renderSteps (count, blockSize);
        std::vector<int> played;

        for (auto i = first; i < harness.steps.size(); ++i)
            played.push_back (harness.steps[i].note < 0 ? -1 : harness.steps[i].note - 48);

        return played;
    }

    // The order of these members matters: the engine is built on data and the harness on the
    // engine.
    DarkSeqData data;
    QmPelo2_DarkEngine engine { data };
    SeqModeHarness harness { engine };
};

// Both ends are included and the direction follows from the arguments: range (7, 5) gives 7, 6, 5,
// the order of a backward row.
std::vector<int> range (int from, int to)
{
    std::vector<int> v;

    for (int s = from; from <= to ? s <= to : s >= to; s += from <= to ? 1 : -1)
        v.push_back (s);

    return v;
}

// Joins the parts into one pass, repeats it and cuts the result at repeatsTo values; with 0 the
// pass comes out once. The parts must hold at least one value when repeatsTo is above 0, or the
// loop would never fill v.
std::vector<int> concat (std::initializer_list<std::vector<int>> parts, int repeatsTo = 0)
{
    std::vector<int> pass;

    for (const auto& p : parts)
        pass.insert (pass.end(), p.begin(), p.end());

    std::vector<int> v;

    while ((int) v.size() < juce::jmax (repeatsTo, (int) pass.size()))
        v.insert (v.end(), pass.begin(), pass.end());

    v.resize ((size_t) juce::jmax (repeatsTo, (int) pass.size()));
    return v;
}
} // namespace

// A backward row runs from its high end down, but row 1 still comes before row 2. One jump mark
// ends the pass after its step. Two marks bound the pass: 3 and 10 with both rows backward give 7
// to 3, then 10 to 8. A stop step still sounds, then rests follow until the reset count restarts
// the pass.
TEST_F (DarkFixture, jumpAndStopMarksFoldTheSequenceForEveryRowDirectionPair)
{
    struct Case
    {
        const char* name;
        int dir1, dir2;
        std::vector<int> jumps;     // steps 0..15 with button B "Jump"
        int stop;                   // step with button B "Stop", -1 none
        int resetCount;
        std::vector<int> expected;  // -1: a rest
    };

    constexpr int n = 24;
    const std::vector<int> rest { -1 };

    const std::vector<Case> cases {
        { "no marks >>", forward, forward, {}, -1, 0, concat ({ range (0, 15) }, n) },
        { "no marks <<", backward, backward, {}, -1, 0, concat ({ range (7, 0), range (15, 8) }, n) },
        { "no marks ><", forward, backward, {}, -1, 0, concat ({ range (0, 7), range (15, 8) }, n) },
        { "no marks <>", backward, forward, {}, -1, 0, concat ({ range (7, 0), range (8, 15) }, n) },

        { "jump 5 >>", forward, forward, { 5 }, -1, 0, concat ({ range (0, 5) }, n) },
        { "jump 5 <<", backward, backward, { 5 }, -1, 0, concat ({ range (7, 5) }, n) },
        { "jump 5 ><", forward, backward, { 5 }, -1, 0, concat ({ range (0, 5) }, n) },
        { "jump 5 <>", backward, forward, { 5 }, -1, 0, concat ({ range (7, 5) }, n) },

        { "jumps 3,10 >>", forward, forward, { 3, 10 }, -1, 0, concat ({ range (3, 10) }, n) },
        { "jumps 3,10 <<", backward, backward, { 3, 10 }, -1, 0, concat ({ range (7, 3), range (10, 8) }, n) },
        { "jumps 3,10 ><", forward, backward, { 3, 10 }, -1, 0, concat ({ range (3, 7), range (10, 8) }, n) },
        { "jumps 3,10 <>", backward, forward, { 3, 10 }, -1, 0, concat ({ range (7, 3), range (8, 10) }, n) },

        { "jumps 10,13 >>", forward, forward, { 10, 13 }, -1, 0, concat ({ range (10, 13) }, n) },
        { "jumps 3,5 <<", backward, backward, { 3, 5 }, -1, 0, concat ({ range (5, 3) }, n) },

        { "stop 6 >>", forward, forward, {}, 6, 8, concat ({ range (0, 6), rest }, n) },
        { "stop 6 <<", backward, backward, {}, 6, 8, concat ({ range (7, 6), concat ({ rest }, 6) }, n) },
        { "stop 6 ><", forward, backward, {}, 6, 8, concat ({ range (0, 6), rest }, n) },
        { "stop 6 <>", backward, forward, {}, 6, 8, concat ({ range (7, 6), concat ({ rest }, 6) }, n) },
    };

    for (const auto& c : cases)
    {
        // Fresh objects per case keep the marks and the engine's place from carrying over.
        DarkSeqData d;
        d.createParamMap();
        QmPelo2_DarkEngine e (d);
        SeqModeHarness h (e);
        h.setCtrl ("darkseq_knobrng", 4);
        h.setCtrl ("darkseq_dir1", c.dir1);
        h.setCtrl ("darkseq_dir2", c.dir2);
        h.setCtrl ("seq_reset", c.resetCount);

        for (int s = 0; s < 16; ++s)
            d.isContain ("darkseq_pitch" + juce::String (s + 1), s / 60.0, 0);

        for (int j : c.jumps)
            d.isContain ("darkseq_buttonb" + juce::String (j + 1), 1, 0);

        if (c.stop >= 0)
            d.isContain ("darkseq_buttonb" + juce::String (c.stop + 1), 2, 0);

        h.renderSteps (n, 512);
        std::vector<int> played;

        for (const auto& s : h.steps)
            played.push_back (s.note < 0 ? -1 : s.note - 48);

        EXPECT_EQ (played, c.expected) << c.name;
    }
}

// Steps do not fall on multiples of 6000 samples: the third begins at 12001, so a position built
// up in steps of 6000 would already be one sample early there.
TEST_F (DarkFixture, stepsStartAtTheClockSamples)
{
    play (18);

    for (int k = 0; k < 18; ++k)
        EXPECT_EQ (harness.steps[(size_t) k].pos, SeqModeHarness::stepStart (k)) << k;

    EXPECT_EQ (SeqModeHarness::stepStart (2), 12001);
    EXPECT_EQ (SeqModeHarness::stepStart (4), 24002);
}

// Step 2 uses up a tick and gives -1, while step 4 costs none, so eight ticks get as far as step
// 8. The display shows the silent 2, and 5 on the tick where 4 was passed over.
TEST_F (DarkFixture, buttonATakesTheTurnSilentlyOrPassesOver)
{
    setStep ("darkseq_buttona", 2, 1);   // "Off": shown, silent
    setStep ("darkseq_buttona", 4, 2);   // "Skip": passed over within the tick

    EXPECT_EQ (play (8), (std::vector<int> { 0, 1, -1, 3, 5, 6, 7, 8 }));
    EXPECT_EQ (harness.steps[2].shown, 2);
    EXPECT_EQ (harness.steps[4].shown, 5);
}

// With no step to play, the search must still end and give a rest on each tick. The display is set
// to 9 beforehand, so finding 9 afterwards shows that the engine left it alone.
TEST_F (DarkFixture, allStepsSkippedRestsEveryTickAndLeavesTheDisplay)
{
    for (int s = 0; s < 16; ++s)
        setStep ("darkseq_buttona", s, 2);

    harness.currentStep = 9;
    EXPECT_EQ (play (5), (std::vector<int> (5, -1)));
    EXPECT_EQ (harness.steps.back().shown, 9);
}

// A random row plays each of its eight steps once per pass, and row 1 still comes first. A shuffle
// can come out ascending by chance, so just one of the 12 passes has to differ from 0 to 7.
TEST_F (DarkFixture, eachPassOfARandomRowIsAPermutationOfItsSteps)
{
    harness.setCtrl ("darkseq_dir1", randomRow);
    harness.setCtrl ("darkseq_dir2", randomRow);

    const auto played = play (16 * 12);
    bool anyShuffled = false;

    for (size_t pass = 0; pass < played.size() / 16; ++pass)
    {
        std::vector<int> row1 (played.begin() + (long) pass * 16, played.begin() + (long) pass * 16 + 8);
        std::vector<int> row2 (played.begin() + (long) pass * 16 + 8, played.begin() + (long) pass * 16 + 16);
        anyShuffled = anyShuffled || row1 != range (0, 7);

        std::sort (row1.begin(), row1.end());
        std::sort (row2.begin(), row2.end());
        EXPECT_EQ (row1, range (0, 7)) << "pass " << pass;
        EXPECT_EQ (row2, range (8, 15)) << "pass " << pass;
    }

    EXPECT_TRUE (anyShuffled);
}

// The notes follow 48 + knob x 12 x (range + 1) + 12 x (octave - 1) + shift, limited at 127. The
// fifth case gives 48 + 60 + 12 + 24 = 144 and plays as 127.
TEST_F (DarkFixture, notesFollowKnobRangeRowOctavePitchShiftAndGate)
{
    struct Case
    {
        double knob, range, octave, shift;
        int expected;
    };

    const std::vector<Case> cases {
        { 0.5, 0, 1, 0, 54 },
        { 0.0, 0, 1, 0, 48 },
        { 1.0, 0, 1, 0, 60 },
        { 0.5, 0, 0, 0, 42 },
        { 1.0, 4, 2, 24, 127 },
        { 0.0, 0, 0, -24, 12 },
    };

    for (const auto& c : cases)
    {
        DarkSeqData d;
        d.createParamMap();
        QmPelo2_DarkEngine e (d);
        SeqModeHarness h (e);
        d.isContain ("darkseq_pitch1", c.knob, 0);
        h.setCtrl ("darkseq_knobrng", c.range);
        h.setCtrl ("darkseq_oct1", c.octave);
        h.setCtrl ("seq_pshift", c.shift);
        h.setCtrl ("seq_gate", 1.0);
        h.renderSteps (1, 512);

        ASSERT_EQ (h.notes.size(), 1u);
        EXPECT_EQ (h.notes[0].note, c.expected) << c.knob << " " << c.range << " " << c.octave << " " << c.shift;
        // A full gate sounds for 99% of the step, so the note ends before the next one begins.
        EXPECT_EQ (h.notes[0].length, (int) (SeqModeHarness::samplesPerTick * SeqModeHarness::stepTicks * 0.99f));
        EXPECT_FALSE (h.notes[0].tie);
    }

    // Velocity 0 is a rest.
    harness.setCtrl ("seq_velo", 0.0);
    EXPECT_EQ (play (2), (std::vector<int> { -1, -1 }));
}

TEST_F (DarkFixture, modulationReadsTheSampleWhereTheStepBegins)
{
    // Unit 1 at full level: the knob of step 1 goes up by the curved depth, row 1 drops an
    // octave, and the row direction of row 2 turns backward.
    harness.setModulation (0, 1.0f);
    setStep ("darkseq_pitch", 0, 0.0);
    // Source numbers are one above the harness index: source 1 reads the level given to
    // setModulation (0, ...).
    ASSERT_TRUE (data.isContain ("darkseq_pitch1_modsrc1", 1, 0));
    ASSERT_TRUE (data.isContain ("darkseq_pitch1_moddep1", 1.0, 0));
    harness.setCtrl ("darkseq_knobrng", 0);
    harness.setCtrl ("darkseq_oct1_modsrc2", 1);
    harness.setCtrl ("darkseq_oct1_moddep2", -0.5);
    harness.setCtrl ("darkseq_dir2_modsrc1", 1);
    harness.setCtrl ("darkseq_dir2_moddep1", 0.5);

    // Ten steps take in all of row 1 and the first two of row 2, which are 15 and 14 when that row
    // runs backward.
    play (10);

    // Depth 1 gives the whole range (0.999999): knob 1, 12 semitones; -0.5 curves to about
    // -0.41 of two octave steps, rounded to -1.
    EXPECT_EQ (harness.steps[0].note, 60 - 12);
    // 0.406 x 3.33 rounds to 1: row 2 backward.
    EXPECT_EQ (harness.steps[8].shown, 15);
    EXPECT_EQ (harness.steps[9].shown, 14);
}

TEST_F (DarkFixture, resetCountRestartsThePassAndAStopIsReleasedByReset)
{
    harness.setCtrl ("seq_reset", 3);
    EXPECT_EQ (play (7), (std::vector<int> { 0, 1, 2, 0, 1, 2, 0 }));

    DarkSeqData d;
    d.createParamMap();
    QmPelo2_DarkEngine e (d);
    SeqModeHarness h (e);
    d.isContain ("darkseq_buttonb2", 2, 0);
    h.renderSteps (4, 512);
    EXPECT_EQ (h.steps[3].note, -1);

    // The stop on step 1 let 0 and 1 sound and made the next two ticks rest. The record goes on
    // after the reset, so indices 4 and 5 are the start of the new pass.
    e.reset();
    h.renderSteps (2, 512);
    EXPECT_EQ (h.steps[4].shown, 0);
    EXPECT_EQ (h.steps[5].shown, 1);
}

// The stored jump and stop positions contradict the buttons. Only darkseq_buttonb5 counts, which
// makes a pass of five steps.
TEST_F (DarkFixture, corruptTreeLoadsAndPlays)
{
    juce::ValueTree tree ("Dark_Snapshot");
    juce::ValueTree child ("snap1");
    child.setProperty ("numbjumps", 3, nullptr);
    child.setProperty ("firstjump", 40, nullptr);
    child.setProperty ("lastjumps", 41, nullptr);
    child.setProperty ("stoppos", -9, nullptr);
    child.setProperty ("darkseq_pitch1", "nan", nullptr);
    child.setProperty ("darkseq_buttonb5", 1, nullptr);
    child.setProperty ("darkseq_pitch2_modsrc1", "99", nullptr);
    child.setProperty ("darkseq_pitch2_moddep1", "inf", nullptr);
    tree.appendChild (child, nullptr);
    data.loadSnapshotStateFromVt (juce::ValueTree::fromXml (tree.toXmlString()));

    harness.setCtrl ("darkseq_knobrng", 0);
    const auto played = play (8);

    // One jump at step 4: 0 to 4 again and again, the "nan" knob playing as 0.
    for (size_t i = 0; i < played.size(); ++i)
        EXPECT_EQ (harness.steps[i].shown, (int) i % 5);

    EXPECT_EQ (harness.steps[0].note, 48);
}

// Jumps at 5 and 12 with row 2 backward give the pass 5, 6, 7, 12, 11, 10, 9, 8, where 7 is off.
// Forty steps are five such passes with 35 notes, so the check for more than 30 keeps empty
// renders from comparing equal.
TEST_F (DarkFixture, blockSizeDoesNotChangeTheNotes)
{
    setStep ("darkseq_buttonb", 5, 1);
    setStep ("darkseq_buttonb", 12, 1);
    setStep ("darkseq_buttona", 7, 1);
    harness.setCtrl ("darkseq_dir2", backward);

    std::vector<std::vector<SeqModeHarness::Note>> renders;

    for (int blockSize : { 64, 512, 4096 })
    {
        // The renders share data, but a new engine and harness let each begin at the first step.
        QmPelo2_DarkEngine e (data);
        SeqModeHarness h (e);
        h.setCtrl ("darkseq_knobrng", 4);
        h.setCtrl ("darkseq_dir2", backward);
        h.render (40 * 6000, blockSize);
        renders.push_back (h.notes);
    }

    EXPECT_GT (renders[0].size(), 30u);
    EXPECT_EQ (renders[0], renders[1]);
    EXPECT_EQ (renders[0], renders[2]);
}

TEST_F (DarkFixture, processingAllocatesNothing)
{
    harness.setCtrl ("darkseq_dir1", randomRow);
    setStep ("darkseq_buttonb", 11, 1);
    harness.setModulation (2, 0.5f);
    harness.setCtrl ("darkseq_knobrng_modsrc1", 3);
    harness.setCtrl ("darkseq_knobrng_moddep1", 0.7);
    harness.setCtrl ("seq_reset", 5);

    play (4);
    // Counting starts with the engine already running. It then covers about 64 steps in small
    // blocks and as many in large ones, with restarts, random order and modulation all at work.
    harness.countAllocations = true;
    harness.render (64 * 6000, 64);
    harness.render (64 * 6000, 4096);
    EXPECT_EQ (harness.engineAllocations, 0u);
}
