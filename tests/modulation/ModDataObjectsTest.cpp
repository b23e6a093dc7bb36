/*
 * Checks the objects that hold the modulation parameters between the controls and the engines. A
 * value goes in through the rig's set by identifier, is limited and converted to the form its
 * field needs, and raises a change flag where something must be recomputed. The identifier lists
 * are compared with the parameter catalogue in both directions. Values for the display go the
 * other way: they are written to plain fields and reach the displayed values when
 * updateDisplayValues is called.
 */
#include "ModTestRig.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
using modtest::ModTestRig;

TEST (ModDataObjects, listsHaveTheirSizesAndOrder)
{
    ModTestRig rig;

    EXPECT_EQ (rig.global.ids.size(), 8);
    EXPECT_EQ (rig.global.ids[0], "mod_unit1_type");
    EXPECT_EQ (rig.global.ids[4], "mod_unit1_onoff");
    EXPECT_EQ (rig.macros.ids.size(), 8);
    EXPECT_EQ (rig.macros.ids[7], "mod_macro8");

    // Identifiers count units and steps from 1, the arrays from 0, so lfo[1] lists the "mod2"
    // names.
    EXPECT_EQ (rig.lfo[1].ids.size(), 11);
    EXPECT_EQ (rig.lfo[1].ids[5], "mod2_lfo_offst");
    EXPECT_EQ (rig.probLfo[2].ids.size(), 20);
    EXPECT_EQ (rig.probLfo[2].ids[7], "mod3_plfo_wp8");
    EXPECT_EQ (rig.probLfo[2].ids[19], "mod3_plfo_squ");
    // Five settings of the whole unit come first, then 80 per-step entries (five for each of 16
    // steps), which puts w1 at index 5 and on16 at 84.
    EXPECT_EQ (rig.stepLfo[3].ids.size(), 85);
    EXPECT_EQ (rig.stepLfo[3].ids[4], "mod4_slfo_swg");
    EXPECT_EQ (rig.stepLfo[3].ids[5], "mod4_slfo_w1");
    EXPECT_EQ (rig.stepLfo[3].ids[84], "mod4_slfo_on16");
    EXPECT_EQ (rig.mpe[0].ids.size(), 3);
    EXPECT_EQ (rig.sah[0].ids.size(), 7);
    EXPECT_EQ (rig.sah[0].ids[6], "mod1_sah_smth");
}

// Every identifier a data object lists is in the catalogue, and every catalogue entry of
// the modulation section is claimed, except the editor-only step-LFO wave selector and
// step locks.
TEST (ModDataObjects, claimTheCatalogueModulationSection)
{
    ModTestRig rig;
    const auto& catalogue = ModTestRig::profile();
    juce::StringArray listed;

    listed.addArray (rig.global.ids);
    listed.addArray (rig.macros.ids);

    for (size_t u = 0; u < 4; ++u)
    {
        listed.addArray (rig.lfo[u].ids);
        listed.addArray (rig.probLfo[u].ids);
        listed.addArray (rig.stepLfo[u].ids);
        listed.addArray (rig.mpe[u].ids);
        listed.addArray (rig.sah[u].ids);
    }

    for (const auto& id : listed)
        EXPECT_GE (catalogue.getParamIndexFromString (id), 0) << id;

    int claimed = 0;

    // These 588 entries are the modulation section. The lists claim 520: 8 global, 8 macros and
    // 126 for each of four units. The other 68 are editor-only, 17 per unit. Adding catalogue
    // entries before or inside the section moves these bounds.
    for (int i = 1639; i <= 2226; ++i)
    {
        const auto id = catalogue.getParamID (i);
        const bool editorOnly = id.contains ("_slfo_wave") || id.contains ("_slfo_lk");

        EXPECT_EQ (listed.contains (id), ! editorOnly) << id;
        claimed += editorOnly ? 0 : 1;
    }

    // The loop has found each claimed entry in the lists; equal totals also rule out an identifier
    // listed twice or one from outside the section.
    EXPECT_EQ (claimed, listed.size());
    // A longer name that begins with a known identifier is refused, and so is a fifth unit.
    EXPECT_FALSE (rig.set ("mod1_lfo_rate_modsrc1", 1.0f));
    EXPECT_FALSE (rig.set ("mod5_lfo_rate", 1.0f));
}

TEST (ModDataObjects, catalogueDefaultsArriveThroughIsContain)
{
    ModTestRig rig;

    EXPECT_TRUE (rig.global.isOn (0));
    EXPECT_FALSE (rig.global.isOn (1));
    EXPECT_EQ (rig.lfo[0].width.load(), 1.0f);
    // The stored offset is bipolar, so 0 is the middle of the control, not its lower end.
    EXPECT_EQ (rig.lfo[0].offset.load(), 0.0f);
    EXPECT_EQ (rig.sah[2].sourceWave.load(), 4);
    EXPECT_EQ (rig.stepLfo[1].stepWave[15].load(), 12);
    EXPECT_EQ (rig.stepLfo[1].stepRateFactor[0].load(), 1.0f);
    EXPECT_EQ (rig.stepLfo[1].speedIndex.load(), 9);
    EXPECT_EQ (rig.mpe[3].syncRate.load(), 12.0f);
}

TEST (ModDataObjects, valuesAreStoredAsTheirFieldsNeedThem)
{
    ModTestRig rig;

    // Types are cut down to a whole number, not rounded: 3.9 selects 3.
    EXPECT_TRUE (rig.set ("mod_unit3_type", 3.9f));
    EXPECT_EQ (rig.global.getType (2), 3);
    EXPECT_TRUE (rig.set ("mod_unit3_onoff", 0.6f));
    EXPECT_TRUE (rig.global.isOn (2));

    // LFO switches are on above 0, the other objects' above 0.5.
    rig.set ("mod1_lfo_sync", 0.3f);
    EXPECT_TRUE (rig.lfo[0].sync.load());
    rig.set ("mod1_plfo_sync", 0.3f);
    EXPECT_FALSE (rig.probLfo[0].rateSync.load());
    rig.set ("mod1_sah_dstsync", 0.3f);
    EXPECT_FALSE (rig.sah[0].sampleSync.load());

    // The control's 0 to 1 becomes -1 to 1.
    rig.set ("mod1_lfo_offst", 1.0f);
    EXPECT_EQ (rig.lfo[0].offset.load(), 1.0f);
    rig.set ("mod1_lfo_offst", 0.0f);
    EXPECT_EQ (rig.lfo[0].offset.load(), -1.0f);

    // Two straight pieces meet at 1.0 in the middle. Below it the factor is 0.1 + 1.8 * value, so
    // 0.25 gives 0.55; above it 1 + 38 * (value - 0.5), so 0.75 gives 10.5.
    const std::pair<float, float> factors[] = { { 0.0f, 0.1f }, { 0.25f, 0.55f }, { 0.5f, 1.0f }, { 0.75f, 10.5f }, { 1.0f, 20.0f } };

    for (auto [value, factor] : factors)
    {
        rig.set ("mod2_slfo_m2_r7", value);
        EXPECT_NEAR (rig.stepLfo[1].stepRateFactor[6].load(), factor, 1.0e-5f) << value;
    }

    rig.set ("mod2_slfo_vl16", 0.7f);
    EXPECT_EQ (rig.stepLfo[1].stepLevel[15].load(), 0.7f);
    rig.set ("mod2_plfo_wp3", 0.25f);
    EXPECT_EQ (rig.probLfo[1].waveWeight[2].load(), 0.25f);
    rig.set ("mod_macro6", 1.0f);
    EXPECT_EQ (rig.macros.getValue (5), 1.0f);
}

TEST (ModDataObjects, changeFlagsRiseOnlyForValuesThatNeedRecomputing)
{
    ModTestRig rig;
    auto& l = rig.lfo[0];
    auto& s = rig.sah[0];
    auto& p = rig.probLfo[0];
    auto& st = rig.stepLfo[0];

    // Cleared first, so that a flag found up afterwards comes from the set under test and not from
    // the rig's own set-up.
    l.rateChanged = false;
    rig.set ("mod1_lfo_ph", 0.2f);
    EXPECT_FALSE (l.rateChanged.load());
    rig.set ("mod1_lfo_rate", 0.2f);
    EXPECT_TRUE (l.rateChanged.load());

    // Source and destination have separate flags, so a new destination rate leaves the source's
    // state alone.
    s.sourceChanged = s.destinationChanged = false;
    rig.set ("mod1_sah_dstrate", 0.3f);
    EXPECT_FALSE (s.sourceChanged.load());
    EXPECT_TRUE (s.destinationChanged.load());

    p.weightsChanged = p.rateChanged = p.rateRangeChanged = p.phaseRangeChanged = false;
    rig.set ("mod1_plfo_phrngmax", 0.3f);
    EXPECT_TRUE (p.phaseRangeChanged.load());
    EXPECT_FALSE (p.rateRangeChanged.load() || p.rateChanged.load() || p.weightsChanged.load());

    st.speedChanged = st.stepRateChanged = false;
    // The per-step rates have a flag of their own, apart from the speed of the whole pattern.
    rig.set ("mod1_slfo_m1_r3", 4.0f);
    EXPECT_TRUE (st.stepRateChanged.load());
    EXPECT_FALSE (st.speedChanged.load());
}

// Host, editor and stored states all reach isContain: indices stay within their tables
// and values that are not numbers change nothing.
TEST (ModDataObjects, outsideValuesAreKeptInRange)
{
    ModTestRig rig;
    const float nan = std::numeric_limits<float>::quiet_NaN();

    // A value other than the default goes in first, so keeping it can be told from falling back to
    // the default.
    rig.set ("mod1_lfo_wave", 3.0f);
    rig.set ("mod1_lfo_wave", nan);
    EXPECT_EQ (rig.lfo[0].wave.load(), 3);
    rig.set ("mod1_lfo_wave", 99.0f);
    EXPECT_EQ (rig.lfo[0].wave.load(), 7);
    rig.set ("mod_unit2_type", -4.0f);
    EXPECT_EQ (rig.global.getType (1), 0);
    // 1.0e30 does not fit an int, and converting it would be undefined in C++, so the limit has to
    // be applied while the value is still a float.
    rig.set ("mod_unit2_type", 1.0e30f);
    EXPECT_EQ (rig.global.getType (1), 4);
    rig.set ("mod3_slfo_spd", 40.0f);
    EXPECT_EQ (rig.stepLfo[2].speedIndex.load(), 24);
    // The per-step rate table has one entry more than the speed table: its last index is 25, not
    // 24.
    rig.set ("mod3_slfo_m1_r1", 40.0f);
    EXPECT_EQ (rig.stepLfo[2].stepRateIndex[0].load(), 25);
    rig.set ("mod3_mpenv_srate", 100.0f);
    EXPECT_EQ (rig.mpe[2].syncRate.load(), 27.0f);
    rig.set ("mod_macro1", 3.0f);
    EXPECT_EQ (rig.macros.getValue (0), 1.0f);
    rig.set ("mod_macro1", std::numeric_limits<float>::infinity());
    EXPECT_EQ (rig.macros.getValue (0), 1.0f);
}

TEST (ModDataObjects, displayValuesAreCopiedOnTheMessageThread)
{
    ModTestRig rig;
    // The test writes the fields itself, with no audio rendered. The fractions are exact in
    // binary, so they survive the step from float to double and can be compared for equality.
    rig.stepLfo[0].curStep = 7;
    rig.lfo[0].displayPhase = 0.25f;
    rig.probLfo[0].outputLevel = 0.5f;
    rig.mpe[0].position = 0.75f;

    rig.stepLfo[0].updateDisplayValues();
    rig.lfo[0].updateDisplayValues();
    rig.probLfo[0].updateDisplayValues();
    rig.mpe[0].updateDisplayValues();

    EXPECT_EQ ((int) rig.stepLfo[0].curStepValue.getValue(), 7);
    EXPECT_EQ ((double) rig.lfo[0].displayValue.getValue(), 0.25);
    EXPECT_EQ ((double) rig.probLfo[0].outputLevelValue.getValue(), 0.5);
    EXPECT_EQ ((double) rig.mpe[0].positionValue.getValue(), 0.75);
}
} // namespace
