/*
 * Checks how macro values reach the modulation buffer, sample by sample. A test sets a parameter
 * by its identifier and renders blocks: macros 1 to 4 ramp to a new value, macros 5 to 8 jump to
 * it. The rig keeps its state between renders, so a glide begun in one call goes on in the next
 * and sample counts add up across calls.
 */
#include "ModTestRig.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using modtest::ModTestRig;

constexpr int macro1Channel = 4;

TEST (MacroEngine, glideLengthIsTenMilliseconds)
{
    // Ten milliseconds of samples less one: 44100 Hz gives 441 - 1 = 440 and 48000 Hz gives 480 -
    // 1 = 479.
    const std::pair<double, int> cases[] = { { 44100.0, 440 }, { 48000.0, 479 }, { 96000.0, 959 } };

    for (auto [rate, steps] : cases)
    {
        ModTestRig rig (rate);
        EXPECT_EQ (rig.handler.getMacroEngine().getGlideSteps(), steps) << rate;
    }
}

TEST (MacroEngine, knobGlidesLinearlyOver440SamplesAt44100)
{
    ModTestRig rig (44100.0, 64);
    rig.render (macro1Channel, 64);
    rig.set ("mod_macro1", 1.0f);

    // Seven blocks of 64: the glide ends in the seventh.
    const auto out = rig.render (macro1Channel, 7 * 64, 64);

    for (int k = 0; k < 440; ++k)
        ASSERT_NEAR (out[(size_t) k], (float) (k + 1) / 440.0f, 1.0e-5f) << k;

    for (size_t k = 439; k < out.size(); ++k)
        ASSERT_EQ (out[k], 1.0f) << k;
}

TEST (MacroEngine, newValueMidGlideRestartsAFullGlideFromWhereItStands)
{
    ModTestRig rig (44100.0, 64);
    rig.set ("mod_macro1", 1.0f);
    const auto first = rig.render (macro1Channel, 192, 64);
    const float reached = first.back();
    EXPECT_NEAR (reached, 192.0f / 440.0f, 1.0e-5f);

    rig.set ("mod_macro1", 0.25f);
    const auto second = rig.render (macro1Channel, 512, 64);
    // A full 440 steps again, not the 248 left of the first glide: from about 0.436 down to 0.25
    // is about -0.00042 per sample.
    const float step = (0.25f - reached) / 440.0f;

    EXPECT_NEAR (second[0], reached + step, 1.0e-5f);
    EXPECT_NEAR (second[219], reached + 220.0f * step, 1.0e-5f);
    EXPECT_EQ (second[439], 0.25f);
}

// The framework's smoother compares targets exactly; a value that differs from the
// target only by float rounding must leave the running glide alone.
TEST (MacroEngine, valueEqualToTheTargetWithinRoundingDoesNotRestart)
{
    ModTestRig rig (44100.0, 64);
    rig.set ("mod_macro1", 0.8f);
    rig.render (macro1Channel, 192, 64);

    rig.set ("mod_macro1", std::nextafter (0.8f, 1.0f));
    // A restarted glide would stand near 0.60 at index 247 and still be running after these 320
    // samples, so both checks below would catch it.
    const auto rest = rig.render (macro1Channel, 320, 64);

    EXPECT_NEAR (rest[247], 0.8f, 1.0e-6f);   // sample 440 of the original glide
    EXPECT_FALSE (rig.handler.getMacroEngine().isGliding (0));
}

TEST (MacroEngine, buttonsSwitchFromTheNextBlock)
{
    ModTestRig rig (44100.0, 64);
    const int macro5Channel = 8;

    const auto before = rig.render (macro5Channel, 64);
    rig.set ("mod_macro5", 1.0f);
    const auto after = rig.render (macro5Channel, 64);

    for (int i = 0; i < 64; ++i)
    {
        ASSERT_EQ (before[(size_t) i], 0.0f);
        ASSERT_EQ (after[(size_t) i], 1.0f);
    }
}

TEST (MacroEngine, channelsCarryTheirMacros)
{
    ModTestRig rig (44100.0, 64);

    for (int m = 1; m <= 8; ++m)
        rig.set ("mod_macro" + juce::String (m), m <= 4 ? 0.1f * (float) m : (float) (m % 2));

    // 640 samples outlast the 440 of a knob glide, so the last block holds settled values.
    rig.render (4, 10 * 64);

    for (int m = 1; m <= 8; ++m)
        EXPECT_NEAR (rig.buffer.getSample (3 + m, 63), m <= 4 ? 0.1f * (float) m : (float) (m % 2), 1.0e-6f) << m;
}
} // namespace
