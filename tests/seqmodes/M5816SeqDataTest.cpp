/*
 * Checks the storage behind the m5816 sequencer: its identifier list, init values, the conversion
 * of written values, derived modulation flags, saving and loading through trees, unit copy and
 * recall. Values go in by identifier through isContain, mostly by way of the set helper, and
 * fieldsOf flattens a unit into one vector so that two units can be compared with their flags. A
 * load replaces the whole state: a unit without a child in the tree goes back to its init values.
 */
#include "seqmodes/M5816SeqData.h"

#include "params/QmMidiFX_ParamProfile.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Every stored field of a unit as plain numbers, in a fixed order.
std::vector<double> fieldsOf (const M5816DataUnit& u)
{
    std::vector<double> v;
    // The lambda is generic because the arrays hold different number types, which double
    // represents exactly. A new field must be added to the calls below, or comparisons will ignore
    // it.
    const auto add = [&v] (const auto& arr)
    {
        for (const auto& x : arr)
            v.push_back ((double) x.load());
    };

    add (u.pitch); add (u.pitchModDepth); add (u.pitchModSource); add (u.pitchModActive);
    add (u.oct); add (u.octModDepth); add (u.octModSource); add (u.octModActive);
    add (u.velo); add (u.veloModDepth); add (u.veloModSource); add (u.veloModActive);
    add (u.gate); add (u.gateModDepth); add (u.gateModSource); add (u.gateModActive);
    add (u.subStepCount); add (u.subStepOn); add (u.subStepTie);
    add (u.slide); add (u.skip); add (u.on); add (u.prob);
    return v;
}

struct M5816SeqDataTest : ::testing::Test
{
    M5816SeqDataTest() { data.createParamMap(); }

    void set (const juce::String& id, float value, int snapshot = 0) { ASSERT_TRUE (data.isContain (id, value, snapshot)) << id; }

    M5816SeqData data;
};
} // namespace

TEST_F (M5816SeqDataTest, listsItsIdentifiersInOrderAndEachIsACatalogueParameter)
{
    ASSERT_EQ (data.paramIds.size(), M5816SeqData::numParams);

    // Identifiers are grouped by family, then by step. Sub-step switches begin at 240 with four
    // per step, so step 2 begins at 244; ties begin at 304 with three per step, so the third tie
    // of step 16 is at 304 + 45 + 2 = 351.
    const std::vector<std::pair<int, const char*>> spots {
        { 0, "m5816_pitch1" }, { 16, "m5816_pitch1_modsrc1" }, { 17, "m5816_pitch1_modsrc2" },
        { 48, "m5816_pitch1_moddep1" }, { 80, "m5816_oct1" }, { 96, "m5816_oct1_modsrc1" },
        { 112, "m5816_oct1_moddep1" }, { 128, "m5816_velo1" }, { 176, "m5816_gate1" },
        { 223, "m5816_gate16_moddep1" }, { 224, "m5816_scount1" }, { 240, "m5816_step1_subonoff1" },
        { 243, "m5816_step1_subonoff4" }, { 244, "m5816_step2_subonoff1" }, { 304, "m5816_step1_subconnect1" },
        { 351, "m5816_step16_subconnect3" }, { 352, "m5816_sld1" }, { 368, "m5816_skip1" },
        { 384, "m5816_on1" }, { 400, "m5816_prob1" }, { 415, "m5816_prob16" },
    };

    for (const auto& [pos, id] : spots)
        EXPECT_EQ (data.paramIds[pos], id) << pos;

    QmMidiFX_ParamProfile catalogue;

    for (const auto& id : data.paramIds)
        EXPECT_GE (catalogue.getParamIndexFromString (id), 0) << id;

    EXPECT_FALSE (data.isContain ("m5816_lock4", 1.0f, 0));
}

TEST_F (M5816SeqDataTest, startsAtItsInitValues)
{
    const auto& u = data.units[4];

    for (size_t i = 0; i < 16; ++i)
    {
        EXPECT_FLOAT_EQ (u.velo[i].load(), 0.63f);
        EXPECT_FLOAT_EQ (u.gate[i].load(), 0.5f);
        // Count 3 is the plain step, between the divided counts 0 to 2 and the stretched ones from
        // 4.
        EXPECT_EQ (u.subStepCount[i].load(), 3);
        EXPECT_FLOAT_EQ (u.on[i].load(), 1.0f);
        EXPECT_FLOAT_EQ (u.prob[i].load(), 1.0f);
    }

    for (const auto& b : u.subStepOn)  EXPECT_TRUE (b.load());
    for (const auto& b : u.subStepTie) EXPECT_FALSE (b.load());
}

TEST_F (M5816SeqDataTest, storesEachValueWithItsConversionAndKeepsFlagsCurrent)
{
    // The count is truncated, so 5.9 becomes 5. A switch is on only above 0.5: exactly 0.5 stores
    // off and 0.51 stores on.
    set ("m5816_scount3", 5.9f, 6);
    set ("m5816_step3_subonoff2", 0.5f, 6);
    set ("m5816_step3_subconnect3", 0.51f, 6);
    set ("m5816_velo9", 0.8f, 6);

    const auto& u = data.units[6];
    EXPECT_EQ (u.subStepCount[2].load(), 5);
    // Sub-steps lie in one flat array: step 3, sub-step 2 is at 2 x 4 + 1 = 9. Ties have three
    // places per step, so tie 3 of that step is at 2 x 3 + 2 = 8.
    EXPECT_FALSE (u.subStepOn[2 * 4 + 1].load());
    EXPECT_TRUE (u.subStepTie[2 * 3 + 2].load());
    EXPECT_FLOAT_EQ (u.velo[8].load(), 0.8f);

    set ("m5816_pitch3_modsrc2", 4, 6);
    EXPECT_FALSE (u.pitchModActive[2].load());
    set ("m5816_pitch3_moddep2", 0.2f, 6);
    EXPECT_TRUE (u.pitchModActive[2].load());

    set ("m5816_gate7_modsrc1", 2, 6);
    set ("m5816_gate7_moddep1", 0.5f, 6);
    EXPECT_TRUE (u.gateModActive[6].load());
    EXPECT_FALSE (u.veloModActive[6].load());
    EXPECT_FALSE (u.gateModActive[5].load());

    EXPECT_EQ (fieldsOf (data.units[0]), fieldsOf (M5816SeqData().units[0])) << "other units untouched";

    // Counts and sources never leave the ranges the engine indexes with.
    set ("m5816_scount4", 900.0f, 6);
    set ("m5816_oct2_modsrc1", -7.0f, 6);
    EXPECT_EQ (u.subStepCount[3].load(), 6);
    EXPECT_EQ (u.octModSource[1].load(), 0);
}

TEST_F (M5816SeqDataTest, savesOnlyChangedUnitsAndLoadsThemBackThroughXml)
{
    data.updateSnapVt();
    EXPECT_EQ (data.snapshotTree.getNumChildren(), 0);

    set ("m5816_pitch2", 7, 4);
    set ("m5816_oct2_modsrc1", 3, 4);
    set ("m5816_oct2_moddep1", -0.25f, 4);
    set ("m5816_scount5", 0, 4);
    set ("m5816_step5_subconnect1", 1, 4);
    set ("m5816_step5_subonoff4", 0, 4);
    set ("m5816_skip9", 1, 4);
    set ("m5816_prob10", 0.3f, 4);

    data.updateSnapVt();
    ASSERT_EQ (data.snapshotTree.getNumChildren(), 1);
    EXPECT_EQ (data.snapshotTree.getChild (0).getType().toString(), "snap5");
    // Each step saves 26 parameters and 4 modulation flags, which makes 30 x 16 = 480 properties,
    // including those that still hold their defaults.
    EXPECT_EQ (data.snapshotTree.getChild (0).getNumProperties(), 30 * 16);

    // This object has had no createParamMap call, so loading must work without the identifier map.
    M5816SeqData loaded;
    loaded.loadSnapshotStateFromVt (juce::ValueTree::fromXml (data.snapshotTree.toXmlString()));

    for (int u = 0; u < M5816SeqData::numUnits; ++u)
        EXPECT_EQ (fieldsOf (loaded.units[(size_t) u]), fieldsOf (data.units[(size_t) u])) << "unit " << u;

    // A child without tie keys reads every tie as set; a missing child resets its unit.
    juce::ValueTree tree ("M5816_Snapshot");
    tree.appendChild (juce::ValueTree ("snap2"), nullptr);
    loaded.loadSnapshotStateFromVt (tree);

    // Ties are off in the init values, so an empty child and a missing child give different units.
    for (const auto& t : loaded.units[1].subStepTie)
        EXPECT_TRUE (t.load());

    EXPECT_EQ (fieldsOf (loaded.units[4]), fieldsOf (M5816SeqData().units[0]));
}

TEST_F (M5816SeqDataTest, corruptTreeLoadsClampedWithFlagsFromTheSlots)
{
    juce::ValueTree tree ("M5816_Snapshot");
    juce::ValueTree child ("snap1");
    child.setProperty ("m5816_pitch1", "nan", nullptr);
    child.setProperty ("m5816_oct1", -40, nullptr);
    child.setProperty ("m5816_velo1", "inf", nullptr);
    child.setProperty ("m5816_scount1", 40, nullptr);
    // Finite values go to the nearest limit, so octave -40 loads as -2, count 40 as 6 and this one
    // as 0. The "nan" pitch and "inf" velocity take their init values, 0 and 0.63.
    child.setProperty ("m5816_scount2", "-1e300", nullptr);
    child.setProperty ("m5816_pitch1_modsrc1", 2, nullptr);
    child.setProperty ("m5816_pitch1_moddep1", 0, nullptr);
    child.setProperty ("m5816_pitch_modactivestate1", 1, nullptr);
    child.setProperty ("m5816_velo1_modsrc1", 5, nullptr);
    child.setProperty ("m5816_velo1_moddep1", 0.4, nullptr);
    child.setProperty ("m5816_velo_modactivestate1", 0, nullptr);
    child.setProperty ("m5816_step1_subonoff1", 0.3, nullptr);
    child.setProperty ("m5816_step1_subonoff2", "nan", nullptr);
    tree.appendChild (child, nullptr);

    data.loadSnapshotStateFromVt (juce::ValueTree::fromXml (tree.toXmlString()));

    const auto& u = data.units[0];
    EXPECT_FLOAT_EQ (u.pitch[0].load(), 0.0f);
    EXPECT_FLOAT_EQ (u.oct[0].load(), -2.0f);
    EXPECT_FLOAT_EQ (u.velo[0].load(), 0.63f);
    EXPECT_EQ (u.subStepCount[0].load(), 6);
    EXPECT_EQ (u.subStepCount[1].load(), 0);
    // Both stored flags say the opposite of their slots: pitch has a source but zero depth,
    // velocity has source 5 at depth 0.4. The slots decide.
    EXPECT_FALSE (u.pitchModActive[0].load());
    EXPECT_TRUE (u.veloModActive[0].load());
    // Loading treats switches differently from isContain: 0.3 counts as on here, while a value
    // written by identifier has to exceed 0.5. "nan" falls back to the default, which is on.
    EXPECT_TRUE (u.subStepOn[0].load());
    EXPECT_TRUE (u.subStepOn[1].load());
}

TEST_F (M5816SeqDataTest, copyMovesEveryFieldAndRecallReadsEachParameter)
{
    set ("m5816_pitch1", 5, 1);
    set ("m5816_velo1_modsrc1", 4, 1);
    set ("m5816_velo1_moddep1", 0.6f, 1);
    set ("m5816_step2_subconnect2", 1, 1);
    set ("m5816_scount16", 6, 1);

    // The source comes first and the destination second. The destination keeps its own
    // snapshotIndex, which fieldsOf does not cover and so is checked separately.
    data.copyUnit (1, 9);
    EXPECT_EQ (fieldsOf (data.units[9]), fieldsOf (data.units[1]));
    EXPECT_EQ (data.units[9].snapshotIndex, 9);

    // A recall writes each parameter from the stored unit: doing so into a fresh object
    // rebuilds the same unit, flags included.
    M5816SeqData other;
    other.createParamMap();

    // Only parameters are written here, not flags, so the units can match only if isContain
    // rebuilds the flags as sources and depths arrive.
    for (int p = 0; p < M5816SeqData::numParams; ++p)
        ASSERT_TRUE (other.isContain (data.paramIds[p], (float) data.getParamValAt (p, 9), 0));

    EXPECT_EQ (fieldsOf (other.units[0]), fieldsOf (data.units[9]));
}
