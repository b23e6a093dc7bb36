/*
 * Checks how the step data object stores, converts, saves, loads and copies its units, without an
 * engine. Values go in by identifier through set or by a tree through loadSnapshotStateFromVt, and
 * come out as unit fields, as parameter values or as the snapshot tree. fieldsOf flattens a unit
 * so that whole units can be compared, often with those of a fresh object, which hold the init
 * values.
 */
#include "seqmodes/Step16SeqData.h"

#include "params/QmMidiFX_ParamProfile.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// The fields are atomics, so each is loaded and widened to double to make two units comparable.
// The modulation flags are included, so a stale flag fails a comparison. A field added to the unit
// must be added here too, or the comparisons pass over it.
std::vector<double> fieldsOf (const Step16DataUnit& u)
{
    std::vector<double> v;
    const auto add = [&v] (const auto& arr)
    {
        for (const auto& x : arr)
            v.push_back ((double) x.load());
    };

    add (u.pitch); add (u.pitchModDepth); add (u.pitchModSource); add (u.pitchModActive);
    add (u.oct); add (u.octModDepth); add (u.octModSource); add (u.octModActive);
    add (u.velo); add (u.veloModDepth); add (u.veloModSource); add (u.veloModActive);
    add (u.gate); add (u.gateModDepth); add (u.gateModSource); add (u.gateModActive);
    add (u.stepAct); add (u.stepActDivMul); add (u.prob);
    return v;
}

struct Step16SeqDataTest : ::testing::Test
{
    Step16SeqDataTest() { data.createParamMap(); }

    // A failed ASSERT leaves only this helper, not the test that called it, so the identifier is
    // printed to show which call failed.
    void set (const juce::String& id, float value, int snapshot = 0) { ASSERT_TRUE (data.isContain (id, value, snapshot)) << id; }

    Step16SeqData data;
};
} // namespace

TEST_F (Step16SeqDataTest, listsItsIdentifiersInOrderAndEachIsACatalogueParameter)
{
    ASSERT_EQ (data.paramIds.size(), Step16SeqData::numParams);

    // Each family lists its values, then its sources, then its depths. Pitch has two modulation
    // slots and takes 16 + 32 + 32 = 80 places, so oct starts at 80. Oct, velo and gate have one
    // slot and take 48 each, and three plain lists of 16 end at 271.
    const std::vector<std::pair<int, const char*>> spots {
        { 0, "step16_pitch1" }, { 16, "step16_pitch1_modsrc1" }, { 17, "step16_pitch1_modsrc2" },
        { 48, "step16_pitch1_moddep1" }, { 79, "step16_pitch16_moddep2" }, { 80, "step16_oct1" },
        { 96, "step16_oct1_modsrc1" }, { 112, "step16_oct1_moddep1" }, { 128, "step16_velo1" },
        { 176, "step16_gate1" }, { 224, "step16_stepact1" }, { 240, "step16_stepactdivmul1" },
        { 256, "step16_prob1" }, { 271, "step16_prob16" },
    };

    for (const auto& [pos, id] : spots)
        EXPECT_EQ (data.paramIds[pos], id) << pos;

    QmMidiFX_ParamProfile catalogue;

    for (const auto& id : data.paramIds)
        EXPECT_GE (catalogue.getParamIndexFromString (id), 0) << id;

    EXPECT_FALSE (data.isContain ("step16_lock1", 1.0f, 0));
    EXPECT_FALSE (data.isContain ("seq_pitch1", 1.0f, 0));
    // Despite its prefix this is a shared control, which the engine tests set through SeqCtrlData,
    // so the step data must refuse it.
    EXPECT_FALSE (data.isContain ("step16_revskip", 1.0f, 0));
}

TEST_F (Step16SeqDataTest, storesEachValueWithItsConversionAndKeepsFlagsCurrent)
{
    // Whole-number fields cut the fraction off instead of rounding: 6.9 becomes 6 and 0.99 becomes
    // 0.
    set ("step16_stepact3", 6.9f, 3);
    set ("step16_stepactdivmul3", 0.99f, 3);
    set ("step16_gate7", 0.25f, 3);

    const auto& u = data.units[3];
    EXPECT_EQ (u.stepAct[2].load(), 6);
    EXPECT_EQ (u.stepActDivMul[2].load(), 0);
    EXPECT_FLOAT_EQ (u.gate[6].load(), 0.25f);

    // A flag needs a slot with both a source and a depth other than 0. The second slot alone is
    // enough, a negative depth counts, and taking either half away turns the flag off again.
    set ("step16_pitch5_modsrc2", 3, 3);
    set ("step16_pitch5_moddep2", 0, 3);
    EXPECT_FALSE (u.pitchModActive[4].load());
    set ("step16_pitch5_moddep2", -0.2f, 3);
    EXPECT_TRUE (u.pitchModActive[4].load());
    set ("step16_pitch5_modsrc2", 0, 3);
    EXPECT_FALSE (u.pitchModActive[4].load());

    set ("step16_velo2_modsrc1", 1, 3);
    set ("step16_velo2_moddep1", 0.5f, 3);
    EXPECT_TRUE (u.veloModActive[1].load());
    EXPECT_FALSE (u.octModActive[1].load());

    // Everything above went to snapshot 3, so unit 0 must still match a fresh object.
    EXPECT_EQ (fieldsOf (data.units[0]), fieldsOf (Step16SeqData().units[0]));

    set ("step16_stepact4", 1.0e6f, 3);
    EXPECT_EQ (u.stepAct[3].load(), 7);
}

TEST_F (Step16SeqDataTest, savesOnlyChangedUnitsAndLoadsThemBackThroughXml)
{
    data.updateSnapVt();
    EXPECT_EQ (data.snapshotTree.getNumChildren(), 0);

    set ("step16_gate7", 0.75f, 3);
    set ("step16_oct2_modsrc1", 4, 3);
    set ("step16_oct2_moddep1", -0.5f, 3);
    set ("step16_stepact9", 3, 3);
    set ("step16_stepactdivmul9", 1, 3);
    set ("step16_prob1", 0.4f, 3);

    data.updateSnapVt();
    ASSERT_EQ (data.snapshotTree.getNumChildren(), 1);
    EXPECT_EQ (data.snapshotTree.getChild (0).getType().toString(), "snap4");
    // 272 parameters plus 64 modulation flags, 16 for each of the four modulated families, make
    // 336: a changed unit is written whole, not just its changed values.
    EXPECT_EQ (data.snapshotTree.getChild (0).getNumProperties(), 336);

    // createParamMap is not called on this object, so loading must work without that call.
    Step16SeqData loaded;
    loaded.loadSnapshotStateFromVt (juce::ValueTree::fromXml (data.snapshotTree.toXmlString()));

    for (int u = 0; u < Step16SeqData::numUnits; ++u)
        EXPECT_EQ (fieldsOf (loaded.units[(size_t) u]), fieldsOf (data.units[(size_t) u])) << "unit " << u;

    // Only "snap12": every other unit returns to its init values; a missing key takes its
    // field's init value.
    juce::ValueTree tree ("Step16_Snapshot");
    juce::ValueTree child ("snap12");
    child.setProperty ("step16_stepact4", 2, nullptr);
    tree.appendChild (child, nullptr);
    loaded.loadSnapshotStateFromVt (tree);

    // Unit 3 held the values of the first load, so this shows that a second load clears what its
    // tree does not mention.
    EXPECT_EQ (fieldsOf (loaded.units[3]), fieldsOf (Step16SeqData().units[0]));
    EXPECT_EQ (loaded.units[11].stepAct[3].load(), 2);
    EXPECT_EQ (loaded.units[11].stepAct[2].load(), 0);
    EXPECT_FLOAT_EQ (loaded.units[11].velo[0].load(), 0.63f);
}

TEST_F (Step16SeqDataTest, corruptTreeLoadsClampedWithFlagsFromTheSlots)
{
    juce::ValueTree tree ("Step16_Snapshot");
    juce::ValueTree child ("snap1");
    child.setProperty ("step16_pitch1", "nan", nullptr);
    child.setProperty ("step16_gate1", "-inf", nullptr);
    child.setProperty ("step16_stepact1", 40, nullptr);
    child.setProperty ("step16_stepactdivmul1", -3, nullptr);
    child.setProperty ("step16_prob1", 12, nullptr);
    child.setProperty ("step16_pitch1_modsrc1", 1e10, nullptr);
    child.setProperty ("step16_pitch1_moddep1", 0.5, nullptr);
    // The stored flags contradict their slots on purpose: pitch says off with a source and a depth
    // set, gate says on with source 0. The flags expected below follow the slots.
    child.setProperty ("step16_pitch_modactivestate1", 0, nullptr);
    child.setProperty ("step16_gate1_modsrc1", 0, nullptr);
    child.setProperty ("step16_gate1_moddep1", 0.5, nullptr);
    child.setProperty ("step16_gate_modactivestate1", 1, nullptr);
    tree.appendChild (child, nullptr);

    data.loadSnapshotStateFromVt (juce::ValueTree::fromXml (tree.toXmlString()));

    const auto& u = data.units[0];
    // Values that are not finite are replaced, not clamped: "-inf" gives a gate of 0.5, although
    // 0.25 is a valid gate. Finite ones go to the nearest limit: 40 to 7, -3 to 0, 12 to 1 and
    // 1e10 to source 12.
    EXPECT_FLOAT_EQ (u.pitch[0].load(), 0.0f);
    EXPECT_FLOAT_EQ (u.gate[0].load(), 0.5f);
    EXPECT_EQ (u.stepAct[0].load(), 7);
    EXPECT_EQ (u.stepActDivMul[0].load(), 0);
    EXPECT_FLOAT_EQ (u.prob[0].load(), 1.0f);
    EXPECT_EQ (u.pitchModSource[0].load(), 12);
    EXPECT_TRUE (u.pitchModActive[0].load());
    EXPECT_FALSE (u.gateModActive[0].load());
}

TEST_F (Step16SeqDataTest, copyMovesEveryFieldAndRecallRebuildsTheUnit)
{
    set ("step16_pitch3", 9, 0);
    set ("step16_gate3_modsrc1", 5, 0);
    set ("step16_gate3_moddep1", 0.3f, 0);
    set ("step16_stepact3", 2, 0);

    data.copyUnit (0, 10);
    EXPECT_EQ (fieldsOf (data.units[10]), fieldsOf (data.units[0]));

    Step16SeqData other;
    other.createParamMap();

    // Replays unit 10 value by value into unit 5 of another object. The flags have no identifiers
    // of their own, so they match only if isContain works them out from the sources and depths.
    for (int p = 0; p < Step16SeqData::numParams; ++p)
        ASSERT_TRUE (other.isContain (data.paramIds[p], (float) data.getParamValAt (p, 10), 5));

    EXPECT_EQ (fieldsOf (other.units[5]), fieldsOf (data.units[10]));

    data.init();
    data.updateSnapVt();
    // Units 0 and 10 were both changed, so an empty tree shows that init reached them.
    EXPECT_EQ (data.snapshotTree.getNumChildren(), 0);
}
