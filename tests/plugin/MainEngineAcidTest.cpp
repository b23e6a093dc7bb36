#include "MainEngineHarness.h"
#include "MainEngineTestPatterns.h"

#include <gtest/gtest.h>

using qmtest::MainEngineHarness;
using qmtest::defaultStepStart;
using qmtest::setAcidStep;

namespace
{
// Samples of one "1/16" step at 48000 Hz and 120 BPM (120 ticks of 49.99 samples), cut.
constexpr int sixteenth = 5998;
constexpr int defaultNoteLength = 2993;     // gate 0.5: 2999 samples, held 5 fewer, off one earlier
constexpr int slideNoteLength = 7492;       // 1.25 steps: 7498 samples, held 5 fewer, off one earlier

std::vector<MainEngineHarness::Note> notesFrom (const MainEngineHarness& h, juce::int64 from)
{
    std::vector<MainEngineHarness::Note> out;

    for (const auto& n : h.notes())
        if (n.start >= from)
            out.push_back (n);

    return out;
}
} // namespace

TEST (MainEngineAcid, referencePatternPlaysAccentSlideOctaveAndOffSteps)
{
    MainEngineHarness h;
    qmtest::applyReferencePattern (h);
    h.render (2 * 96000 - 1, 512);

    const auto notes = h.notes();
    ASSERT_EQ (notes.size(), 30u);     // two bars of 15 sounding steps
    EXPECT_EQ (h.countHangingNotes(), 0);

    size_t i = 0;

    for (int s = 0; s < 32; ++s)
    {
        const int expected = qmtest::referenceNotes[s % 16];

        if (expected < 0)
            continue;

        const auto& n = notes[i++];
        EXPECT_EQ (n.note, expected) << "step " << s;
        EXPECT_NEAR ((double) n.start, (double) defaultStepStart (s), 1.0) << "step " << s;
        EXPECT_EQ (n.velocity, s % 16 == 2 ? 95 : 64) << "step " << s;
        EXPECT_EQ (n.length(), s % 16 == 4 ? slideNoteLength : defaultNoteLength) << "step " << s;
    }
}

TEST (MainEngineAcid, slideIntoSilentStepsEnds)
{
    // A slide followed by silent steps holds on through one of them and then ends, in long
    // and short blocks alike; a lone sliding step in an otherwise silent bar ends each bar.
    for (int blockSize : { 64, 512, 4096 })
    {
        MainEngineHarness h;

        for (int n = 2; n <= 16; ++n)
            setAcidStep (h, n, 0, 0, false, false, false);

        setAcidStep (h, 1, 3, 0, false, true);
        h.render (4 * 96000 - 1, blockSize);

        const auto notes = h.notes();
        ASSERT_EQ (notes.size(), 4u) << "blocks of " << blockSize;

        for (size_t b = 0; b < notes.size(); ++b)
        {
            EXPECT_EQ (notes[b].note, 51);
            EXPECT_NEAR ((double) notes[b].start, (double) defaultStepStart (16 * (int) b), 1.0);
            EXPECT_EQ (notes[b].length(), slideNoteLength + sixteenth) << "blocks of " << blockSize;
        }

        EXPECT_EQ (h.countHangingNotes(), 0);
    }
}

TEST (MainEngineAcid, tieToSamePitchEndsWhereTheNewNoteWouldEnd)
{
    // A one-step window repeats step 1; while it slides, each step prolongs the one note.
    MainEngineHarness h;
    h.setParam ("seq_size", 0.0f);
    setAcidStep (h, 1, 5, 0, false, true);
    h.render (defaultStepStart (3), 512);

    ASSERT_EQ (h.noteOns().size(), 1u);
    EXPECT_TRUE (h.noteOffs().empty());

    // The slide goes off: the next step's note merges into the sounding one and ends it
    // where that note would have ended.
    h.setParam ("seq_sld1", 0.0f);
    h.render (2 * 6000, 512);

    const auto notes = h.notes();
    ASSERT_EQ (notes.size(), 2u);
    EXPECT_EQ (notes[0].start, 0);
    EXPECT_NEAR ((double) notes[0].end, (double) (defaultStepStart (3) + defaultNoteLength), 1.0);
    EXPECT_NEAR ((double) notes[1].start, (double) defaultStepStart (4), 1.0);
    EXPECT_EQ (notes[1].length(), defaultNoteLength);
}

TEST (MainEngineAcid, slideOverlapsTheNextPitchByAQuarterStepAtMost)
{
    // Steps 1 (slide, pitch 0) and 2 (pitch 4) at full gate: the slid note overlaps the next
    // one by a quarter step; with a short gate, by a quarter of the new note.
    struct Case { float gate; juce::int64 expectedEnd; };

    for (const auto& c : { Case { 0.99f, slideNoteLength }, Case { 0.1f, 6000 + (int) (0.25 * 599) } })
    {
        for (int blockSize : { 512, 4096 })
        {
            MainEngineHarness h;
            h.setParam ("seq_size", 1.0f);
            h.setParam ("seq_gate", c.gate);
            setAcidStep (h, 1, 0, 0, false, true);
            setAcidStep (h, 2, 4);
            h.render (defaultStepStart (2), blockSize);

            const auto notes = h.notes();
            ASSERT_GE (notes.size(), 2u);
            EXPECT_EQ (notes[0].note, 48);
            EXPECT_NEAR ((double) notes[0].end, (double) c.expectedEnd, 1.0)
                << "gate " << c.gate << ", blocks of " << blockSize;
        }
    }
}

TEST (MainEngineAcid, cutNoteEndsBeforeTheSamePitchStartsAtTheSameSample)
{
    // Step 1 slides into the silent step 2 and still sounds when step 3 (same pitch) starts
    // at the very first sample of a block: its note-off must precede the new note-on.
    MainEngineHarness h;
    h.setParam ("seq_size", 2.0f);
    setAcidStep (h, 1, 0, 0, false, true);
    setAcidStep (h, 2, 0, 0, false, false, false);
    setAcidStep (h, 3, 0);

    const auto third = defaultStepStart (2);
    h.render (third, 4096);
    ASSERT_EQ (h.getSamplePosition(), third);
    h.render (4096, 4096);

    std::vector<MainEngineHarness::Event> atThird;

    for (const auto& e : h.getEvents())
        if (e.sample == third)
            atThird.push_back (e);

    ASSERT_EQ (atThird.size(), 2u);
    EXPECT_TRUE (atThird[0].message.isNoteOff());
    EXPECT_TRUE (atThird[1].message.isNoteOn());
    EXPECT_EQ (atThird[1].message.getNoteNumber(), 48);

    const auto notes = notesFrom (h, third);
    ASSERT_EQ (notes.size(), 1u);
    EXPECT_EQ (notes[0].length(), defaultNoteLength);
}
