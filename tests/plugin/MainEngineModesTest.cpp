// The five other sequencer modes played through the main engine: step grid, sub-step timing
// and note lengths as the engine sends them, and independence from the host block size.
#include "MainEngineHarness.h"
#include "MainEngineTestPatterns.h"

#include <gtest/gtest.h>

#include <set>

using qmtest::MainEngineHarness;
using qmtest::defaultStepStart;

namespace
{
constexpr int bar = 96000;   // 120 BPM at 48000 Hz

// The values go to "seq_mode" as they stand, so the order matters: acid is 0, hexa is 4 and euclid
// is 5.
enum Mode { acid, dark, m5816, step16, hexa, euclid };

// Returns void because ASSERT_TRUE needs it; a failure leaves only this helper, and the calling
// test runs on.
void setMode (MainEngineHarness& h, Mode m)
{
    ASSERT_TRUE (h.setParam ("seq_mode", (float) m));
}

// Plays length samples, then stops with blocks of the same size, so that notes still sounding are
// ended before the list is read. It uses EXPECT because a function that returns a value can't hold
// an ASSERT.
std::vector<MainEngineHarness::Note> render (MainEngineHarness& h, juce::int64 length, int blockSize = 512)
{
    h.render (length, blockSize);
    h.stopAndFlush (blockSize);
    EXPECT_EQ (h.countHangingNotes(), 0);
    return h.notes();
}
} // namespace

TEST (MainEngineModes, m5816DividedStepSoundsTwoHalvesHeldToTheEngineLength)
{
    MainEngineHarness h;
    setMode (h, m5816);
    ASSERT_TRUE (h.setParam ("m5816_scount1", 2.0f));   // "/2"

    const auto notes = render (h, 6000);
    ASSERT_GE (notes.size(), 2u);
    EXPECT_EQ (notes[0].start, 0);
    EXPECT_EQ (notes[1].start, 3000);
    // With a step length of 5998.8 samples, one half is 2999.4; a note of half that is 1499.7, and
    // the whole part less 6 gives 1493. An undivided step gives 2993 in the same way.
    EXPECT_EQ (notes[0].length(), 1493);
    EXPECT_EQ (notes[1].length(), 1493);
}

TEST (MainEngineModes, step16QuarterDivisionSoundsFourNotesPerStep)
{
    MainEngineHarness h;
    setMode (h, step16);
    ASSERT_TRUE (h.setParam ("step16_stepact1", 3.0f));   // "/4"

    const auto notes = render (h, 6000);
    ASSERT_GE (notes.size(), 4u);

    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ (notes[(size_t) i].start, 1500 * i) << i;
        // A quarter step is 1499.7 samples, half of it is 749.85, and 749 - 6 = 743.
        EXPECT_EQ (notes[(size_t) i].length(), 743) << i;
    }
}

TEST (MainEngineModes, hexaDefaultWeightsWalkTheRing)
{
    MainEngineHarness h;
    setMode (h, hexa);
    // The seven pitches all differ, so a note of 48 + pitch tells which one the walk has reached.
    const float pitches[] { 0, 2, 4, 5, 7, 9, 11 };
    for (int n = 0; n < 7; ++n)
        ASSERT_TRUE (h.setParam ("hexa_pitch" + juce::String (n + 1), pitches[n]));

    // Step 9 starts at sample 54005, so the one extra sample lets its note-on in and makes ten
    // notes.
    const auto notes = render (h, defaultStepStart (9) + 1);
    // The first pitch sounds once: after 59 the walk goes on at the second pitch, 50, not at 48.
    const int expected[] { 48, 50, 52, 53, 55, 57, 59, 50, 52, 53 };
    ASSERT_EQ (notes.size(), 10u);

    for (int s = 0; s < 10; ++s)
    {
        EXPECT_EQ (notes[(size_t) s].note, expected[s]) << s;
        EXPECT_NEAR ((double) notes[(size_t) s].start, (double) defaultStepStart (s), 1.0) << s;
    }
}

TEST (MainEngineModes, darkDefaultRowsPlayEveryStepOnTheGrid)
{
    MainEngineHarness h;
    setMode (h, dark);

    // Step 0 of the next bar begins at sample 95999, so a render of bar - 1 samples leaves it out
    // and the count stays at 16.
    const auto notes = render (h, bar - 1);
    ASSERT_EQ (notes.size(), 16u);
    for (int s = 0; s < 16; ++s)
        EXPECT_NEAR ((double) notes[(size_t) s].start, (double) defaultStepStart (s), 1.0) << s;
}

TEST (MainEngineModes, euclidTrackSoundsOnlyOnItsPulses)
{
    MainEngineHarness h;
    setMode (h, euclid);
    // The other tracks would add their notes to the same list, while the counts below are for
    // track 1 alone.
    for (int t = 2; t <= 4; ++t)
        ASSERT_TRUE (h.setParam ("euclid_trk" + juce::String (t) + "_onoff", 0.0f));
    ASSERT_TRUE (h.setParam ("euclid_trk1_onoff", 1.0f));
    ASSERT_TRUE (h.setParam ("euclid_trk1_steps", 7.0f));   // an 8-step track
    ASSERT_TRUE (h.setParam ("euclid_trk1_pulse", 2.0f));   // three pulses
    ASSERT_TRUE (h.setParam ("euclid_trk1_rot", 0.0f));

    const auto notes = render (h, 2 * bar - 1);
    ASSERT_EQ (notes.size(), 12u);   // 3 of every 8 steps over 32 steps

    std::set<juce::int64> grid;
    for (int s = 0; s < 32; ++s)
        grid.insert (defaultStepStart (s));

    // Filled from steps 0 to 7, then used as the pattern for the later cycles, so the notes must
    // come in start order. A note on step 19 passes if step 3 is in the list, as 19 % 8 = 3.
    std::vector<int> stepsInFirstCycle;
    for (const auto& n : notes)
    {
        // Stays -1 for a note more than one sample away from each of the 32 step starts.
        int step = -1;
        for (int s = 0; s < 32; ++s)
            if (std::abs (n.start - defaultStepStart (s)) <= 1)
                step = s;

        ASSERT_GE (step, 0) << "off the grid at " << n.start;
        if (step < 8)
            stepsInFirstCycle.push_back (step);
        else
            EXPECT_TRUE (std::find (stepsInFirstCycle.begin(), stepsInFirstCycle.end(), step % 8) != stepsInFirstCycle.end())
                << "step " << step << " breaks the 8-step cycle";
    }

    // The modulo check alone would also accept a first cycle with more pulses than the later ones.
    EXPECT_EQ (stepsInFirstCycle.size(), 3u);
}

TEST (MainEngineModes, everyModeGivesTheSameEventsWhateverTheBlockSize)
{
    for (Mode mode : { dark, m5816, step16, hexa, euclid })
    {
        std::vector<std::vector<MainEngineHarness::Note>> renders;

        for (int blockSize : { 64, 512, 4096 })
        {
            // A new engine for each render, with the same settings in each mode, leaves the block
            // size as the only difference between the renders compared.
            MainEngineHarness h;
            setMode (h, mode);
            // Deterministic content only: sub-steps, actions and Euclid's default rhythms.
            h.setParam ("m5816_scount3", 1.0f);     // "/3"
            h.setParam ("step16_stepact2", 2.0f);   // "/3"
            h.setParam ("step16_stepact5", 6.0f);   // "<"
            renders.push_back (render (h, 2 * bar, blockSize));
        }

        // Without this, three silent renders would agree with each other and pass.
        ASSERT_FALSE (renders[0].empty()) << "mode " << mode;

        // The render in blocks of 64 is the reference. Starts must match it exactly, without the
        // one-sample tolerance of the grid tests.
        for (size_t r = 1; r < renders.size(); ++r)
        {
            ASSERT_EQ (renders[r].size(), renders[0].size()) << "mode " << mode;
            for (size_t i = 0; i < renders[0].size(); ++i)
            {
                EXPECT_EQ (renders[r][i].start, renders[0][i].start) << "mode " << mode << " note " << i;
                // Notes still sounding at the stop end with the stop's silence, which comes
                // at a block boundary.
                if (renders[0][i].end < 2 * bar)
                    EXPECT_EQ (renders[r][i].end, renders[0][i].end) << "mode " << mode << " note " << i;
                EXPECT_EQ (renders[r][i].note, renders[0][i].note) << "mode " << mode << " note " << i;
                EXPECT_EQ (renders[r][i].velocity, renders[0][i].velocity) << "mode " << mode << " note " << i;
            }
        }
    }
}
