/*
 * Drives modulation unit 0 with engine type 1 and checks the weighted draw of its eight waves, its
 * rates, the order of its output shaping, its published peak and its lock to the host position.
 * Giving one wave all the weight takes the chance out of the choice: the ramp then shows the
 * phase, and the random level wave shows where cycles start. Weights and settings reach the engine
 * when a block is processed, so a block has to run before the engine is read or asked to draw.
 */
#include "ModTestRig.h"
#include "modulation/QmMod_ProbLfoEngine.h"

#include <gtest/gtest.h>

#include <array>

namespace
{
using modtest::ModTestRig;

constexpr int probLfoType = 1;

struct ProbRig : ModTestRig
{
    ProbRig()
    {
        soloUnit (0, probLfoType);
    }

    // Entry i goes to parameter i + 1, while getWaveIndex counts from 0 like the array.
    void weights (std::array<float, 8> w)
    {
        for (int i = 0; i < 8; ++i)
            set ("mod1_plfo_wp" + juce::String (i + 1), w[(size_t) i]);
    }

    QmMod_ProbLfoEngine<float>& engine()
    {
        return dynamic_cast<QmMod_ProbLfoEngine<float>&> (handler.getUnit (0).getEngine (probLfoType));
    }

    // How often each wave is drawn over many cycle starts.
    std::array<double, 8> drawShares (int draws)
    {
        process (64);   // takes the weights
        std::array<double, 8> share {};

        for (int i = 0; i < draws; ++i)
        {
            // Calling the draw directly stands in for a cycle start, so 20000 draws need no
            // rendered audio.
            engine().probProcessMain();
            share[(size_t) engine().getWaveIndex()] += 1.0 / draws;
        }

        return share;
    }
};

TEST (ProbLfoEngine, wavesAreDrawnByTheirIntegerWeights)
{
    struct Case
    {
        std::array<float, 8> weights;
        std::array<double, 8> shares;
    };

    // In hundredths, 1 and 0.5 count as 100 and 50, which gives shares of 2/3 and 1/3. In the
    // second case, 0.005 rounded up to 1 against 30 would take a share of 1/31, about 0.032, and
    // break the 0.02 tolerance. With no weight at all, the eight waves share equally.
    const Case cases[] = {
        { { 0, 0, 0, 1, 0, 0, 0, 0 }, { 0, 0, 0, 1, 0, 0, 0, 0 } },
        { { 0.004f, 0.005f, 0, 0.3f, 0, 0, 0, 0 }, { 0, 0, 0, 1, 0, 0, 0, 0 } },   // below 0.01 counts as 0
        { { 1, 0.5f, 0, 0, 0, 0, 0, 0 }, { 2.0 / 3, 1.0 / 3, 0, 0, 0, 0, 0, 0 } },
        { { 0, 0, 0, 0, 0, 0, 0, 0 }, { 0.125, 0.125, 0.125, 0.125, 0.125, 0.125, 0.125, 0.125 } },
    };

    for (const auto& c : cases)
    {
        ProbRig rig;
        rig.weights (c.weights);
        // For a share of 1/3, the standard deviation over 20000 draws is about 0.0033, so the
        // tolerance of 0.02 is some six deviations wide.
        const auto share = rig.drawShares (20000);

        for (size_t i = 0; i < 8; ++i)
            EXPECT_NEAR (share[i], c.shares[i], 0.02) << "wave " << i;
    }
}

TEST (ProbLfoEngine, plainAndRandomRates)
{
    struct Case
    {
        std::vector<std::pair<const char*, float>> settings;
        float hz;
    };

    // The plain rate is 0.01 * 2000^control, which gives 0.447 Hz at 0.5. Equal minimum and
    // maximum take the chance out of the random rate: 0.01 + 0.5 * 19.99 = 10.005 Hz.
    const Case cases[] = {
        { { { "mod1_plfo_rate", 0.0f } }, 0.01f },
        { { { "mod1_plfo_rate", 0.5f } }, 0.4472136f },
        { { { "mod1_plfo_rate", 1.0f } }, 20.0f },
        // The random rate is linear in Hz, not the plain rate's curve.
        { { { "mod1_plfo_raterngonoff", 1.0f }, { "mod1_plfo_raterngmin", 0.5f }, { "mod1_plfo_raterngmax", 0.5f } }, 10.005f },
        { { { "mod1_plfo_sync", 1.0f }, { "mod1_plfo_rate", 0.5f } }, 1.5f },   // "1/2T", exactly
    };

    for (const auto& c : cases)
    {
        ProbRig rig;

        for (auto [id, value] : c.settings)
            rig.set (id, value);

        rig.process (64);
        EXPECT_NEAR (rig.engine().getFrequency(), c.hz, c.hz * 1.0e-5f) << c.hz;
    }
}

TEST (ProbLfoEngine, randomLevelWaveHoldsItsLevelForTheWholeCycle)
{
    ProbRig rig;
    rig.weights ({ 0, 0, 0, 0, 0, 0, 0, 1 });
    rig.set ("mod1_plfo_rate", 1.0f);   // 20 Hz: a cycle every 2400 samples

    rig.render (0, 4800);   // past the first cycle and its frequency ramp
    const auto out = rig.render (0, 48000);
    const auto at = modtest::changes (out, 0.0f);

    // About 20 cycles fit into 48000 samples. The spacing tolerance of 520 lets a change sit
    // slightly more than a 512-sample block off the exact distance.
    ASSERT_GE (at.size(), 15u);

    // Constant between cycle starts, which are a cycle apart.
    for (size_t k = 1; k < at.size(); ++k)
        EXPECT_NEAR (at[k] - at[k - 1], 2400, 520) << k;
}

TEST (ProbLfoEngine, shapingIsInvertThenSquareThenSaturate)
{
    // Both rigs run the same wave at the same rate, so their samples can be compared one by one
    // and differ by the shaping alone.
    ProbRig plain, shaped;

    for (auto* rig : { &plain, &shaped })
    {
        rig->weights ({ 0, 0, 1, 0, 0, 0, 0, 0 });   // the ramp: the output is the phase
        rig->set ("mod1_plfo_rate", 0.7f);
    }

    shaped.set ("mod1_plfo_phinv", 1.0f);
    shaped.set ("mod1_plfo_sat", 1.0f);
    shaped.set ("mod1_plfo_squ", 1.0f);

    const auto x = plain.render (0, 2048);
    const auto y = shaped.render (0, 2048);

    for (size_t i = 0; i < x.size(); ++i)
    {
        const float u = (1.0f - x[i]) * (1.0f - x[i]);
        // The expected value uses the same tanh approximation, since its distance from the true
        // tanh could exceed this tolerance.
        ASSERT_NEAR (y[i], juce::dsp::FastMathApproximations::tanh (2.0f * u), 2.0e-6f) << i;
    }

    // Traces the phase 0.25: inverted 0.75, squared 0.5625, saturated about 0.81. Squaring before
    // inverting would give 0.9375 and end near 0.95.
    EXPECT_NEAR (juce::dsp::FastMathApproximations::tanh (2.0f * 0.5625f), 0.81f, 0.01f);
}

TEST (ProbLfoEngine, publishesTheBlockPeak)
{
    ProbRig rig;
    rig.weights ({ 0, 0, 1, 0, 0, 0, 0, 0 });
    rig.render (0, 512);
    const float peak = juce::FloatVectorOperations::findMaximum (rig.buffer.getReadPointer (0), 512);
    // The two checks together allow the published level to lie slightly above the block's peak,
    // but not below it.
    EXPECT_NEAR (rig.probLfo[0].outputLevel.load(), peak, 1.1e-6f);
    EXPECT_GE (rig.probLfo[0].outputLevel.load(), peak);
}

TEST (ProbLfoEngine, syncedCyclesStayOnTheHostGridAcrossTempoChanges)
{
    ProbRig rig;
    rig.weights ({ 0, 0, 1, 0, 0, 0, 0, 0 });
    rig.set ("mod1_plfo_sync", 1.0f);
    rig.set ("mod1_plfo_rate", 20.5f / 26.9999f);   // "1/16"
    rig.render (0, 4 * 512);

    rig.handler.setBpm (95.0f);
    // A "1/16" cycle is a quarter of a quarter note, and 700.125 / 0.25 = 2800.5, so the phase is
    // 0.5. The host position counts quarter notes, so the new tempo does not enter into it.
    rig.ppq = 700.125;
    rig.process (512);
    EXPECT_LT (modtest::phaseDistance (rig.buffer.getSample (0, 0), 0.5f), 5.0e-3f);
}
} // namespace
