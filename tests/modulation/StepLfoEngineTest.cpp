#include "ModTestRig.h"
#include "modulation/QmMod_StepLfoEngine.h"

#include <gtest/gtest.h>

namespace
{
using modtest::ModTestRig;

constexpr int stepLfoType = 2;

// Unit 1 as a step LFO whose steps are constant levels that name them: step s plays
// (s + 1) / 20.
struct StairRig : ModTestRig
{
    StairRig() : ModTestRig (48000.0, 512, 120.0)
    {
        soloUnit (0, stepLfoType);

        for (int s = 1; s <= 16; ++s)
            set ("mod1_slfo_vl" + juce::String (s), (float) s / 20.0f);
    }

    static int stepOf (float level)     { return juce::roundToInt (level * 20.0f) - 1; }

    // The steps played, in order of their starts, over the given number of quarter notes.
    std::vector<int> playedSteps (int quarters)
    {
        const auto out = render (0, (int) (quarters * samplesPerQuarter()));
        std::vector<int> steps { stepOf (out[0]) };

        for (int i : modtest::changes (out))
            steps.push_back (stepOf (out[(size_t) i]));

        return steps;
    }
};

TEST (StepLfoEngine, defaultsGiveSilence)
{
    ModTestRig rig;
    rig.soloUnit (0, stepLfoType);

    for (float v : rig.render (0, 48000))
        ASSERT_EQ (v, 0.0f);
}

// "1/4" at 120 BPM: one step per quarter note, each beginning 30 samples before the
// quarter note it belongs to; a quarter note within the first 30 samples of a block
// begins its step at the block's start.
TEST (StepLfoEngine, stepsChangeThirtySamplesBeforeEachQuarterNote)
{
    StairRig rig;
    const auto out = rig.render (0, 20 * 24000);
    const auto at = modtest::changes (out);

    ASSERT_EQ (at.size(), 19u);
    int atBlockStart = 0;

    for (size_t k = 0; k < at.size(); ++k)
    {
        const int quarter = 24000 * (int) (k + 1);
        const int blockStart = (quarter / rig.blockSize) * rig.blockSize;
        const int expected = std::max (blockStart, quarter - 30);
        atBlockStart += expected == blockStart ? 1 : 0;
        EXPECT_NEAR (at[k], expected, 1) << "quarter " << k + 1;
    }

    EXPECT_EQ (atBlockStart, 2);   // quarters 8 and 16 fall on block starts
    EXPECT_EQ (StairRig::stepOf (out[0]), 0);
    EXPECT_EQ (StairRig::stepOf (out[24000 * 5 + 100]), 5);
}

TEST (StepLfoEngine, windowsWrapPastTheLastStep)
{
    struct Case
    {
        int start;
        int size;
        std::vector<int> expected;
    };

    const Case cases[] = {
        { 12, 7, { 12, 13, 14, 15, 0, 1, 2, 3, 12, 13, 14, 15, 0, 1, 2, 3, 12, 13, 14, 15 } },
        // Five steps run on across the master cycle: position 16 plays the window's second step.
        { 0, 4, { 0, 1, 2, 3, 4, 0, 1, 2, 3, 4, 0, 1, 2, 3, 4, 0, 1, 2, 3, 4 } },
        { 3, 0, std::vector<int> (20, 3) },
    };

    for (const auto& c : cases)
    {
        StairRig rig;
        rig.set ("mod1_slfo_start", (float) c.start);
        rig.set ("mod1_slfo_size", (float) c.size);

        auto played = rig.playedSteps (20);

        if (c.size == 0)
            played.resize (20, played.front());   // a single step never changes

        played.resize (c.expected.size());
        EXPECT_EQ (played, c.expected) << "start " << c.start << " size " << c.size;
    }
}

TEST (StepLfoEngine, stepsOffGiveZeroAndBiasGivesTheLevel)
{
    StairRig rig;
    rig.set ("mod1_slfo_vl1", 0.7f);
    rig.set ("mod1_slfo_on2", 0.0f);

    const auto out = rig.render (0, 2 * 24000);
    EXPECT_EQ (out[100], 0.7f);
    EXPECT_EQ (out[23000], 0.7f);
    EXPECT_EQ (out[24000 + 100], 0.0f);
    EXPECT_EQ (rig.stepLfo[0].curStep.load(), 1);
}

TEST (StepLfoEngine, holdKeepsThePlayingStep)
{
    StairRig rig;
    rig.render (0, 23000);

    // Across the boundary at 24000 with the loop-end flag set.
    for (int b = 0; b < 4; ++b)
        rig.process (512, -1, true);

    EXPECT_EQ (StairRig::stepOf (rig.buffer.getSample (0, 511)), 0);
    rig.process (512);
    EXPECT_EQ (StairRig::stepOf (rig.buffer.getSample (0, 0)), 1);
}

TEST (StepLfoEngine, loopRestartReanchorsOnTheHostPosition)
{
    StairRig rig;
    rig.render (0, 5 * 24000 + 2000);

    // The host jumps back to quarter 2 and reports the wrap at sample 5: the step there
    // (position just after a boundary) starts at once.
    rig.ppq = 2.0;
    rig.process (512, 5, false);
    EXPECT_EQ (StairRig::stepOf (rig.buffer.getSample (0, 0)), 2);
    EXPECT_EQ (rig.stepLfo[0].curStep.load(), 2);
}

// Mode 1 runs each step's shape at a factor of the step speed: a ramp at factor 2 wraps
// once in the middle of every step.
TEST (StepLfoEngine, rateFactorRepeatsTheShapeWithinTheStep)
{
    StairRig rig;
    rig.set ("mod1_slfo_stepratemode", 1.0f);

    for (int s = 1; s <= 16; ++s)
    {
        rig.set ("mod1_slfo_w" + juce::String (s), 4.0f);   // rising ramp
        rig.set ("mod1_slfo_vl" + juce::String (s), 1.0f);
        rig.set ("mod1_slfo_m2_r" + juce::String (s), 1.0f / 38.0f + 0.5f);   // factor 2
    }

    const auto out = rig.render (0, 8 * 24000);
    const auto wraps = modtest::fallingEdges (out);

    ASSERT_GE (wraps.size(), 14u);

    for (size_t i = 2; i < wraps.size(); ++i)
        EXPECT_NEAR (wraps[i] - wraps[i - 1], 12000, 40) << i;
}

TEST (StepLfoEngine, stepRatesFollowTheirTables)
{
    ModTestRig rig;
    rig.soloUnit (0, stepLfoType);
    auto& engine = dynamic_cast<QmMod_StepLfoEngine<float>&> (rig.handler.getUnit (0).getEngine (stepLfoType));

    rig.set ("mod1_slfo_spd", 15.0f);   // "1/1"
    rig.set ("mod1_slfo_m1_r1", 10.0f); // "1/8"
    rig.set ("mod1_slfo_m2_r2", 1.0f);  // factor 20
    rig.process (512);

    EXPECT_NEAR (engine.getMasterStepHz(), 0.5f, 1.0e-6f);
    EXPECT_NEAR (engine.getCurStepRateHz (0, 0), 4.0f, 1.0e-5f);
    EXPECT_NEAR (engine.getCurStepRateHz (0, 1), 0.5f, 1.0e-6f);   // "Slave": the step speed
    EXPECT_NEAR (engine.getCurStepRateHz (1, 1), 10.0f, 1.0e-5f);
    EXPECT_NEAR (engine.getCurStepRateHz (1, 0), 0.5f, 1.0e-6f);

    rig.set ("mod1_slfo_spd", 2.0f);    // "1/32D"
    rig.process (512);
    EXPECT_NEAR (engine.getMasterStepHz(), 10.72f, 1.0e-4f);
}

// Swing 1 stretches the first step of every pair to 1.8 steps; pairs stay on the grid.
// The warp is read from a 512-point table over 16 steps, so the changes land within one
// table interval (750 samples here) of the exact times.
TEST (StepLfoEngine, swingStretchesTheFirstStepOfEachPair)
{
    StairRig rig;
    rig.set ("mod1_slfo_swg", 1.0f);

    const auto at = modtest::changes (rig.render (0, 6 * 24000));
    ASSERT_GE (at.size(), 5u);

    const int expected[] = { 43200 - 30, 48000 - 30, 91200 - 30, 96000 - 30, 139200 - 30 };

    for (size_t k = 0; k < 5; ++k)
        EXPECT_NEAR (at[k], expected[k], 760) << k;
}
} // namespace
