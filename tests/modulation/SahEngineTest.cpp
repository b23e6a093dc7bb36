#include "ModTestRig.h"
#include "modulation/QmMod_SahEngine.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
using modtest::ModTestRig;

constexpr int sahType = 4;

TEST (SahEngine, noiseIsHeldOneValuePerSampleCycle)
{
    ModTestRig rig (48000.0);
    rig.soloUnit (0, sahType);
    rig.set ("mod1_sah_dstrate", 0.5f);   // about 1.7 Hz

    const auto out = rig.render (0, 5 * 48000);
    const auto at = modtest::changes (out, 0.0f);
    std::set<float> held (out.begin(), out.end());

    for (float v : out)
    {
        ASSERT_GE (v, 0.0f);
        ASSERT_LT (v, 1.0f);
    }

    // One new value per cycle of the sample clock (5 s at about 1.73 Hz), the first in the
    // first block.
    EXPECT_GE (at.size(), 7u);
    EXPECT_LE (at.size(), 11u);
    EXPECT_EQ (held.size(), at.size() + 1);

    // A new value starts k samples into the block, k being the samples from the wrap to
    // the block's end, so change points sit up to a block either side of the wraps.
    for (size_t k = 2; k < at.size(); ++k)
        EXPECT_NEAR (at[k] - at[k - 1], 48000.0 / 1.7291, 1024.0);
}

TEST (SahEngine, fastSampleClockChangesAtMostOncePerBlock)
{
    ModTestRig rig (44100.0);
    rig.soloUnit (0, sahType);
    rig.set ("mod1_sah_dstrate", 1.0f);   // 299 Hz

    const auto out = rig.render (0, 100 * rig.blockSize);
    const auto at = modtest::changes (out, 0.0f);

    for (size_t k = 1; k < at.size(); ++k)
        ASSERT_GE (at[k] - at[k - 1], 1);

    std::set<int> blocksWithChange;

    for (int i : at)
        blocksWithChange.insert (i / rig.blockSize);

    // A wrap shows only as the end phase falling below the previous block's: with 3.5
    // cycles per block that happens in about half the blocks.
    EXPECT_EQ (blocksWithChange.size(), at.size());
    EXPECT_GT (at.size(), 25u);
}

TEST (SahEngine, sampledWaveValuesComeFromTheSource)
{
    ModTestRig rig (48000.0);
    rig.soloUnit (0, sahType);
    rig.set ("mod1_sah_srcwave", 0.0f);   // bell: values 0..1, symmetric
    rig.set ("mod1_sah_srcrate", 0.7f);
    rig.set ("mod1_sah_dstrate", 0.6f);

    const auto out = rig.render (0, 4 * 48000);
    std::set<float> held (out.begin(), out.end());

    EXPECT_GT (held.size(), 5u);

    for (float v : held)
    {
        EXPECT_GE (v, 0.0f);
        EXPECT_LE (v, 1.0f);
    }
}

TEST (SahEngine, smoothingGlidesBetweenHeldValues)
{
    ModTestRig rig (48000.0);
    rig.soloUnit (0, sahType);
    rig.set ("mod1_sah_dstrate", 0.5f);
    rig.set ("mod1_sah_smth", 0.9f);

    const auto out = rig.render (0, 2 * 48000);
    const auto at = modtest::changes (out, 0.0f);
    EXPECT_GT (at.size(), 10000u);
}

TEST (SahEngine, displaysShowOutputSamples)
{
    ModTestRig rig (48000.0);
    rig.soloUnit (0, sahType);
    rig.set ("mod1_sah_dstrate", 0.2f);
    rig.render (0, 4 * rig.blockSize);

    const float held = rig.buffer.getSample (0, rig.blockSize - 1);
    EXPECT_EQ (rig.sah[0].display1.load(), held);
    EXPECT_EQ (rig.sah[0].display2.load(), held);
}

TEST (SahEngine, rateChangesGlideOnlyForTheSource)
{
    ModTestRig rig (48000.0);
    rig.soloUnit (0, sahType);
    auto& engine = dynamic_cast<QmMod_SahEngine<float>&> (rig.handler.getUnit (0).getEngine (sahType));
    rig.process (512);

    rig.set ("mod1_sah_srcrate", 1.0f);
    rig.process (64);
    EXPECT_NEAR (engine.getSourceFrequency(), 20.0f, 1.0e-4f);   // the target; the clock ramps there

    rig.set ("mod1_sah_dstrate", 1.0f);
    rig.process (64);
    EXPECT_NEAR (engine.getSampleFrequency(), 299.0f, 0.5f);

    rig.set ("mod1_sah_dstsync", 1.0f);
    rig.set ("mod1_sah_dstrate", 14.5f / 26.9999f);   // "1/4"
    rig.process (64);
    EXPECT_NEAR (engine.getSampleFrequency(), 2.0f, 1.0e-5f);

    rig.handler.setBpm (60.0f);
    rig.process (64);
    EXPECT_NEAR (engine.getSampleFrequency(), 1.0f, 1.0e-5f);
}
} // namespace
