/*
 * Drives the modulation handler through ModTestRig and checks what it writes to the twelve
 * channels, when its meters refresh, how tempo reaches its engines and that rendering allocates
 * nothing. Tests build a rig of their own, so settings do not carry over. Parameters go in through
 * set() and show in the blocks rendered after it; results are read from the rig's buffer, its
 * meters or the engines. Channels 0 to 3 carry units 1 to 4, channels 4 to 11 the macros.
 */
#include "AllocationCounter.h"
#include "ModTestRig.h"
#include "modulation/QmMod_LfoEngine.h"
#include "modulation/QmMod_MpeEngine.h"
#include "modulation/QmMod_StepLfoEngine.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
using modtest::ModTestRig;

// Values of the mod_unitN_type parameters. The same numbers index getEngine() below, so both uses
// must keep agreeing.
constexpr int lfoType = 0, probLfoType = 1, stepLfoType = 2, mpeType = 3, sahType = 4;

TEST (ModHandler, switchedOffUnitsGiveZerosAndMetersStayNearZero)
{
    ModTestRig rig;
    rig.set ("mod_unit2_type", (float) sahType);   // off, whatever its type

    for (int b = 0; b < 4; ++b)
    {
        // Starting from 0.5 proves that the handler writes the zeros itself; a unit that merely
        // skipped its channel would fail.
        for (int ch = 0; ch < ModTestRig::numChannels; ++ch)
            juce::FloatVectorOperations::fill (rig.buffer.getWritePointer (ch), 0.5f, rig.blockSize);

        rig.process (rig.blockSize);

        for (int unit = 1; unit < 4; ++unit)
            for (int i = 0; i < rig.blockSize; ++i)
                ASSERT_EQ (rig.buffer.getSample (unit, i), 0.0f) << "unit " << unit + 1;
    }

    // Not exactly 0, since the meters add a tiny random offset.
    for (int unit = 1; unit < 4; ++unit)
        EXPECT_LE (rig.meters.getLevel (unit), 1.0e-7f);
}

TEST (ModHandler, everyChannelStaysWithinZeroToOne)
{
    ModTestRig rig;

    for (int u = 1; u <= 4; ++u)
        rig.set ("mod_unit" + juce::String (u) + "_onoff", 1.0f);

    rig.set ("mod_unit2_type", (float) probLfoType);
    rig.set ("mod_unit3_type", (float) sahType);
    rig.set ("mod_unit4_type", (float) stepLfoType);
    rig.set ("mod1_lfo_jit", 1.0f);
    rig.set ("mod1_lfo_offst", 0.9f);
    rig.set ("mod_macro2", 0.6f);
    rig.set ("mod_macro7", 1.0f);

    for (int s = 1; s <= 16; ++s)
        rig.set ("mod4_slfo_vl" + juce::String (s), 0.1f * (float) (s % 10));

    for (int b = 0; b < 200; ++b)
    {
        rig.process (rig.blockSize);

        for (int ch = 0; ch < ModTestRig::numChannels; ++ch)
        {
            juce::Range<float> r = juce::FloatVectorOperations::findMinAndMax (rig.buffer.getReadPointer (ch), rig.blockSize);
            ASSERT_GE (r.getStart(), 0.0f) << "channel " << ch;
            ASSERT_LE (r.getEnd(), 1.0f) << "channel " << ch;
        }
    }
}

TEST (ModHandler, meterIntervalIsFortyMilliseconds)
{
    // One less than 40 ms of samples: 44100 * 0.04 = 1764 gives 1763.
    const std::pair<double, int> cases[] = { { 44100.0, 1763 }, { 48000.0, 1919 }, { 96000.0, 3839 } };

    for (auto [rate, interval] : cases)
    {
        ModTestRig rig (rate);
        EXPECT_EQ (rig.handler.getMeterInterval(), interval) << rate;
    }
}

// A slow ramp makes every block's peak different, so each update shows.
TEST (ModHandler, metersUpdateInTheFirstBlockThenEveryFourthAt44100)
{
    ModTestRig rig (44100.0);
    rig.set ("mod1_lfo_wave", 2.0f);
    rig.set ("mod1_lfo_rate", 0.0f);

    // No level can be -1, so block 0 must show a change too.
    float shown = -1.0f;

    for (int b = 0; b < 13; ++b)
    {
        rig.process (rig.blockSize);
        const float peak = juce::FloatVectorOperations::findMaximum (rig.buffer.getReadPointer (0), rig.blockSize);
        const float meter = rig.meters.getLevel (0);

        // Three blocks of 512 make 1536 samples, short of the 1763 sample interval; four make 2048
        // and pass it. Updates therefore fall on blocks 0, 4, 8 and 12.
        if (b % 4 == 0)
        {
            EXPECT_NEAR (meter, peak, 2.0e-7f) << "block " << b;
            EXPECT_NE (meter, shown) << "block " << b;
        }
        else
        {
            // Exact equality: between updates the stored level must not be touched, not even by
            // the random offset.
            EXPECT_EQ (meter, shown) << "block " << b;
        }

        shown = meter;
    }
}

TEST (ModHandler, blocksLongerThanTheMeterIntervalUpdateEveryBlock)
{
    ModTestRig rig (44100.0, 4096);
    rig.set ("mod1_lfo_wave", 2.0f);
    rig.set ("mod1_lfo_rate", 0.0f);

    for (int b = 0; b < 4; ++b)
    {
        rig.process (4096);
        const float peak = juce::FloatVectorOperations::findMaximum (rig.buffer.getReadPointer (0), 4096);
        EXPECT_NEAR (rig.meters.getLevel (0), peak, 2.0e-7f) << "block " << b;
    }
}

TEST (ModHandler, lfoResumesItsPhaseAfterTheUnitRanAnotherType)
{
    ModTestRig rig;
    rig.set ("mod1_lfo_wave", 2.0f);   // the output is the phase
    rig.set ("mod1_lfo_rate", 0.5f);

    // The phase step comes from the first two samples. The sum checked below has no wrap, so the
    // chosen rate must leave the ramp rising where the two renders join.
    const auto before = rig.render (0, 10 * rig.blockSize);
    const float increment = before[1] - before[0];

    rig.set ("mod_unit1_type", (float) sahType);
    // For these 2560 samples the LFO phase must stand still, not run on unheard.
    rig.render (0, 5 * rig.blockSize);
    rig.set ("mod_unit1_type", (float) lfoType);
    const auto after = rig.render (0, rig.blockSize);

    EXPECT_NEAR (after[0], before.back() + increment, 1.0e-5f);
}

TEST (ModHandler, tempoReachesEveryEngineAndUnusableTemposAreIgnored)
{
    ModTestRig rig;
    rig.set ("mod_unit2_type", (float) stepLfoType);   // unit 2 stays off
    rig.set ("mod1_lfo_sync", 1.0f);
    rig.set ("mod1_lfo_rate", 20.5f / 26.9999f);       // "1/16"

    auto& lfo = dynamic_cast<QmMod_LfoEngine<float>&> (rig.handler.getUnit (0).getEngine (lfoType));
    auto& stepLfoOfOffUnit = dynamic_cast<QmMod_StepLfoEngine<float>&> (rig.handler.getUnit (1).getEngine (stepLfoType));
    auto& mpeOfOffUnit = dynamic_cast<QmMod_MpeEngine<float>&> (rig.handler.getUnit (1).getEngine (mpeType));

    // 120 BPM is 2 quarters a second, so a 1/16 runs at 8 Hz and one step per quarter at 2 Hz. The
    // step LFO must follow although its unit is off.
    rig.process (rig.blockSize);
    EXPECT_NEAR (lfo.getFrequency(), 8.0f, 1.0e-5f);
    EXPECT_NEAR (stepLfoOfOffUnit.getMasterStepHz(), 2.0f, 1.0e-6f);

    // Each unusable tempo must leave 120 BPM in force. NaN needs its own case: comparisons with it
    // are false, so a test for bpm <= 0 alone would let it through.
    for (float bad : { 0.0f, -120.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity() })
    {
        rig.handler.setBpm (bad);
        rig.process (rig.blockSize);
        ASSERT_NEAR (lfo.getFrequency(), 8.0f, 1.0e-5f) << bad;
        ASSERT_TRUE (std::isfinite (rig.buffer.getSample (0, 0)));
    }

    rig.handler.setBpm (60.0f);
    rig.process (rig.blockSize);
    EXPECT_NEAR (lfo.getFrequency(), 4.0f, 1.0e-5f);
    EXPECT_NEAR (stepLfoOfOffUnit.getMasterStepHz(), 1.0f, 1.0e-6f);

    // Unit 2 is switched on only after setBpm (60) and no tempo is sent again, so 1 Hz shows that
    // its envelope engine took the tempo while off.
    rig.set ("mod2_mpenv_sync", 1.0f);
    rig.set ("mod_unit2_onoff", 1.0f);
    rig.set ("mod_unit2_type", (float) mpeType);
    rig.process (rig.blockSize);
    EXPECT_NEAR (mpeOfOffUnit.getFrequency(), 1.0f, 1.0e-6f);   // "1/4" at 60 BPM
}

TEST (ModHandler, blocksBeyondThePreparedSizeAreCutToIt)
{
    // Prepared for 256 samples but handed 1024: index 255 is the last the handler may write, 256
    // the first it must leave at 0.5.
    ModTestRig rig (48000.0, 256);
    juce::AudioBuffer<float> big (12, 1024);

    for (int ch = 0; ch < 12; ++ch)
        juce::FloatVectorOperations::fill (big.getWritePointer (ch), 0.5f, 1024);

    juce::dsp::AudioBlock<float> block (big);
    rig.handler.processBlock (block, 0.0f, true, -1, false, 1024);

    EXPECT_EQ (big.getSample (4, 255), 0.0f);   // macro 1 is 0
    EXPECT_EQ (big.getSample (4, 256), 0.5f);   // nothing written past the prepared size
    EXPECT_EQ (big.getSample (0, 1000), 0.5f);
}

// The whole system at once, parameters moving, tables arriving, loops wrapping: the
// audio thread never allocates.
TEST (ModHandler, processBlockDoesNotAllocate)
{
    ModTestRig rig;

    for (int u = 1; u <= 4; ++u)
        rig.set ("mod_unit" + juce::String (u) + "_onoff", 1.0f);

    // With unit 1 as the LFO and unit 4 later turned into the sample-and-hold, all five engine
    // types render while allocations are counted.
    rig.set ("mod_unit2_type", (float) probLfoType);
    rig.set ("mod_unit3_type", (float) stepLfoType);
    rig.set ("mod_unit4_type", (float) mpeType);

    for (auto id : { "mod1_lfo_jit", "mod1_lfo_smth", "mod1_lfo_sat", "mod1_lfo_inv", "mod1_lfo_squ" })
        rig.set (id, 0.7f);

    rig.set ("mod1_lfo_wid", 0.5f);
    rig.set ("mod2_plfo_raterngonoff", 1.0f);
    rig.set ("mod2_plfo_phrngonoff", 1.0f);
    rig.set ("mod2_plfo_rate", 1.0f);
    rig.set ("mod3_slfo_swg", 0.8f);
    rig.set ("mod3_slfo_spd", 0.0f);

    for (int s = 1; s <= 16; ++s)
    {
        rig.set ("mod3_slfo_w" + juce::String (s), (float) (s % 13));
        rig.set ("mod3_slfo_vl" + juce::String (s), 0.8f);
        rig.set ("mod3_slfo_m1_r" + juce::String (s), (float) (s % 4));
    }

    rig.set ("mod4_sah_smth", 0.5f);
    rig.set ("mod4_sah_dstrate", 1.0f);

    std::vector<float> table (1024, 0.5f);
    rig.mpe[3].setEnvTable (table.data(), 1024);

    for (int b = 0; b < 8; ++b)
        rig.process (rig.blockSize);

    // The listener's identifiers are made before counting: only the handler is measured.
    const juce::String macro1 ("mod_macro1"), unit4Type ("mod_unit4_type"), stepRateMode ("mod3_slfo_stepratemode");
    qmtest::AllocationCounter counter;

    for (int b = 0; b < 400; ++b)
    {
        if (b % 50 == 10)
            rig.set (macro1, (float) (b % 3) * 0.4f);

        if (b == 100)
            rig.set (unit4Type, (float) sahType);

        if (b == 200)
            rig.handler.setBpm (97.0f);

        // Back to the envelope before block 300, so the table set there finds its engine in use.
        if (b == 280)
            rig.set (unit4Type, (float) mpeType);

        if (b == 300)
            rig.mpe[3].setEnvTable (table.data(), 512);   // a new table reaches the engine

        if (b == 250)
            rig.set (stepRateMode, 1.0f);

        // Every 37th block restarts at sample 100 and every 11th is held; block 0 does both.
        rig.process (rig.blockSize, b % 37 == 0 ? 100 : -1, b % 11 == 0);
    }

    EXPECT_EQ (counter.count(), 0u);
}
} // namespace
