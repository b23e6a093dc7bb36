#include "tests/modulation/ModGoldenScenario.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using modtest::ModTestRigOf;

// The largest difference between the float and the double instance over the first 4096
// samples at 48 kHz of one channel, both rigs set up by the same function.
template <typename SetUp>
double largestDifference (int channel, SetUp setUp)
{
    ModTestRigOf<float> single;
    ModTestRigOf<double> twin;
    setUp (single);
    setUp (twin);

    int blockSingle = 0, blockTwin = 0;
    const auto a = modtest::renderScene (single, 4096, blockSingle);
    const auto b = modtest::renderScene (twin, 4096, blockTwin);

    double worst = 0.0;

    for (size_t i = 0; i < 4096; ++i)
        worst = std::max (worst, std::abs ((double) a[(size_t) channel][i] - b[(size_t) channel][i]));

    return worst;
}

// Every unit of the deterministic scene but the sample-and-hold, whose sample instants
// may fall one sample apart, and every macro.
TEST (DoubleModulation, agreesWithTheFloatInstanceOnTheDeterministicScene)
{
    for (int channel : { 0, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11 })
        EXPECT_LT (largestDifference (channel, [] (auto& rig) { modtest::setUpDeterministicScene (rig); }), 1.0e-3)
            << "channel " << channel;
}

// The LFO's smooth waves, free and synced, with each shaping stage but jitter.
TEST (DoubleModulation, lfoAgreesWithTheFloatInstance)
{
    struct Case { double wave, rate, sync, smooth, width, offset, invert, square; };
    const Case cases[] = {
        { 0, 0.62, 0, 0, 1, 0.5, 0, 0 },      // bell, free
        { 1, 0.8, 0, 0.3, 0.7, 0.6, 1, 0 },   // triangle, smoothed, narrowed, shifted, inverted
        { 3, 0.55, 1, 0, 1, 0.5, 0, 1 },      // S-curve, synced, squared
        { 0, 0.9, 1, 0.5, 0.5, 0.4, 0, 0 },   // bell, fast synced, smoothed
    };

    for (const auto& c : cases)
    {
        const auto setUp = [&c] (auto& rig)
        {
            rig.soloUnit (0, 0);
            rig.set ("mod1_lfo_wave", c.wave);
            rig.set ("mod1_lfo_rate", (float) c.rate);
            rig.set ("mod1_lfo_sync", c.sync);
            rig.set ("mod1_lfo_smth", (float) c.smooth);
            rig.set ("mod1_lfo_wid", (float) c.width);
            rig.set ("mod1_lfo_offst", (float) c.offset);
            rig.set ("mod1_lfo_inv", c.invert);
            rig.set ("mod1_lfo_squ", c.square);
        };

        EXPECT_LT (largestDifference (0, setUp), 1.0e-3) << "wave " << c.wave << " rate " << c.rate;
    }
}

// The envelope free and synced, the step LFO in both rate modes, the macros gliding.
TEST (DoubleModulation, envelopeStepLfoAndMacrosAgreeWithTheFloatInstance)
{
    const auto envelope = [] (bool synced)
    {
        return [synced] (auto& rig)
        {
            using T = typename std::decay_t<decltype (rig)>::SampleType;
            rig.soloUnit (0, 3);
            rig.set ("mod1_mpenv_sync", synced ? 1.0 : 0.0);
            rig.set ("mod1_mpenv_frate", 0.6f);
            rig.set ("mod1_mpenv_srate", 9.0);
            std::vector<T> shape (1024);

            for (size_t i = 0; i < shape.size(); ++i)
                shape[i] = (T) (0.5f + 0.45f * std::sin (6.2831855f * (float) i / 1024.0f));

            rig.mpe[0].setEnvTable (shape.data(), 1024);
        };
    };

    EXPECT_LT (largestDifference (0, envelope (false)), 1.0e-3);
    EXPECT_LT (largestDifference (0, envelope (true)), 1.0e-3);

    for (double mode : { 0.0, 1.0 })
    {
        const auto stepLfo = [mode] (auto& rig)
        {
            rig.soloUnit (0, 2);
            rig.set ("mod1_slfo_spd", 3.0);
            rig.set ("mod1_slfo_stepratemode", mode);
            rig.set ("mod1_slfo_swg", 0.7f);

            for (int s = 1; s <= 16; ++s)
            {
                const auto n = juce::String (s);
                rig.set ("mod1_slfo_w" + n, (double) (s % 13));
                rig.set ("mod1_slfo_vl" + n, 0.05f * (float) s);
                rig.set ("mod1_slfo_m1_r" + n, (double) (s + 3));
                rig.set ("mod1_slfo_m2_r" + n, 0.3f + 0.04f * (float) s);
            }
        };

        EXPECT_LT (largestDifference (0, stepLfo), 1.0e-3) << "mode " << mode;
    }

    const auto macros = [] (auto& rig)
    {
        for (int m = 1; m <= 8; ++m)
            rig.set ("mod_macro" + juce::String (m), 0.11f * (float) m);
    };

    for (int channel = 4; channel < 12; ++channel)
        EXPECT_LT (largestDifference (channel, macros), 1.0e-5) << "macro " << channel - 3;
}
} // namespace
