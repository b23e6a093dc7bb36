/*
 * Checks how DarkSeqData stores step values by identifier, derives jump, stop and modulation state
 * from them, and carries them through a ValueTree. Values go in through isContain or a loaded tree
 * and are read back from the units. fieldsOf flattens a unit into plain numbers, so whole units
 * can be compared after a copy, a reset or a round trip through XML.
 */
#include "seqmodes/DarkSeqData.h"

#include "params/QmMidiFX_ParamProfile.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Every stored field of a unit as plain numbers, in a fixed order.
std::vector<double> fieldsOf (const DarkDataUnit& u)
{
    std::vector<double> v;

    for (size_t i = 0; i < DarkDataUnit::numSteps; ++i)
        v.insert (v.end(), { (double) u.pitch[i].load(), (double) u.pitchModActive[i].load(),
                             (double) u.buttonA[i].load(), (double) u.buttonB[i].load() });

    for (size_t i = 0; i < DarkDataUnit::numSlots; ++i)
        v.insert (v.end(), { u.pitchModDepth[i].load(), (double) u.pitchModSource[i].load() });

    // snapshotIndex is left out of the list, so units at different places compare equal when their
    // stored values match.
    const auto js = u.getJumpState();
    v.insert (v.end(), { (double) js.jumpCount, (double) js.firstJump, (double) js.lastJump, (double) js.stopPos });
    return v;
}

struct DarkSeqDataTest : ::testing::Test
{
    DarkSeqDataTest() { data.createParamMap(); }

    void set (const juce::String& id, double value, int snapshot = 0) { ASSERT_TRUE (data.isContain (id, value, snapshot)) << id; }

    DarkSeqData data;
};
} // namespace

// The list runs in blocks: 16 pitches from 0, 32 sources from 16, 32 depths from 48, button A from
// 80 and button B from 96. The two slots of a step stand side by side, so darkseq_pitch16_modsrc2
// is at 16 + 15 x 2 + 1 = 47.
TEST_F (DarkSeqDataTest, listsItsIdentifiersInOrderAndEachIsACatalogueParameter)
{
    ASSERT_EQ (data.paramIds.size(), DarkSeqData::numParams);

    const std::vector<std::pair<int, const char*>> spots {
        { 0, "darkseq_pitch1" }, { 15, "darkseq_pitch16" }, { 16, "darkseq_pitch1_modsrc1" },
        { 17, "darkseq_pitch1_modsrc2" }, { 47, "darkseq_pitch16_modsrc2" }, { 48, "darkseq_pitch1_moddep1" },
        { 79, "darkseq_pitch16_moddep2" }, { 80, "darkseq_buttona1" }, { 96, "darkseq_buttonb1" },
        { 111, "darkseq_buttonb16" },
    };

    for (const auto& [pos, id] : spots)
        EXPECT_EQ (data.paramIds[pos], id) << pos;

    QmMidiFX_ParamProfile catalogue;

    for (const auto& id : data.paramIds)
        EXPECT_GE (catalogue.getParamIndexFromString (id), 0) << id;

    // Both look like Dark identifiers but are not held here, which isContain reports with false.
    // The engine tests set darkseq_dir1 as a control on the harness.
    EXPECT_FALSE (data.isContain ("darkseq_lock3", 1.0, 0));
    EXPECT_FALSE (data.isContain ("darkseq_dir1", 1.0, 0));
}

// Whole-number fields drop the fraction: 1.9 becomes 1 and 4.7 becomes 4. Slot 2 of step 3 lies at
// 2 x 2 + 1 = 5 in the flat slot tables. The step stops counting as modulated when its depth goes
// back to 0.
TEST_F (DarkSeqDataTest, storesEachValueInTheNamedUnitWithItsConversion)
{
    set ("darkseq_pitch4", 0.25, 5);
    set ("darkseq_buttona2", 1.9, 5);
    set ("darkseq_pitch3_modsrc2", 4.7, 5);
    set ("darkseq_pitch3_moddep2", 0.3, 5);

    const auto& u = data.units[5];
    EXPECT_FLOAT_EQ (u.pitch[3].load(), 0.25f);
    EXPECT_EQ (u.buttonA[1].load(), 1);
    EXPECT_EQ (u.pitchModSource[5].load(), 4);
    EXPECT_DOUBLE_EQ (u.pitchModDepth[5].load(), 0.3);
    EXPECT_TRUE (u.pitchModActive[2].load());

    EXPECT_EQ (fieldsOf (data.units[0]), fieldsOf (data.units[11])) << "other units untouched";

    set ("darkseq_pitch3_moddep2", 0.0, 5);
    EXPECT_FALSE (u.pitchModActive[2].load());

    // Out-of-range numbers never reach the table indices the engine uses.
    set ("darkseq_buttonb7", 1.0e9, 5);
    set ("darkseq_pitch1_modsrc1", -3.0, 5);
    EXPECT_EQ (u.buttonB[6].load(), 2);
    EXPECT_EQ (u.pitchModSource[0].load(), 0);
}

// Positions count from 0, button numbers from 1, and -1 means none. Jumps are ordered by position,
// not by when they were set: 5, 12, 9 give 4 as first and 11 as last. A single jump leaves
// lastJump at -1. Clearing the stop on 9 brings back the one on 3.
TEST_F (DarkSeqDataTest, jumpAndStopPositionsFollowTheButtons)
{
    struct Case
    {
        std::vector<std::pair<int, int>> buttonB;   // step number 1..16, value
        DarkDataUnit::JumpState expected;
    };

    const std::vector<Case> cases {
        { {}, { 0, -1, -1, -1 } },
        { { { 5, 1 } }, { 1, 4, -1, -1 } },
        { { { 5, 1 }, { 12, 1 } }, { 2, 4, 11, -1 } },
        { { { 5, 1 }, { 12, 1 }, { 9, 1 } }, { 3, 4, 11, -1 } },
        { { { 3, 2 }, { 9, 2 } }, { 0, -1, -1, 8 } },
        { { { 3, 2 }, { 9, 2 }, { 9, 0 } }, { 0, -1, -1, 2 } },
    };

    for (size_t c = 0; c < cases.size(); ++c)
    {
        // Each case writes to unit 2, so the buttons of the case before must go first.
        data.init();

        for (const auto& [step, value] : cases[c].buttonB)
            set ("darkseq_buttonb" + juce::String (step), value, 2);

        EXPECT_EQ (data.units[2].getJumpState(), cases[c].expected) << "case " << c;
    }
}

// A unit still at its defaults gets no child. A changed one is written whole: 16 steps x 4 values,
// 32 slots x 2 and 4 jump numbers make the 132 properties. The child's name is one above the
// index, so unit 3 becomes snap4.
TEST_F (DarkSeqDataTest, savesOnlyChangedUnitsAndLoadsThemBackThroughXml)
{
    data.updateSnapVt();
    EXPECT_EQ (data.snapshotTree.getNumChildren(), 0);

    set ("darkseq_pitch1", 0.75, 3);
    set ("darkseq_pitch2_modsrc1", 6, 3);
    set ("darkseq_pitch2_moddep1", -0.3, 3);
    set ("darkseq_buttona4", 2, 3);
    set ("darkseq_buttonb6", 1, 3);
    set ("darkseq_buttonb11", 1, 3);
    set ("darkseq_buttonb14", 2, 3);
    set ("darkseq_pitch16", 1.0, 11);

    data.updateSnapVt();
    ASSERT_EQ (data.snapshotTree.getNumChildren(), 2);
    EXPECT_EQ (data.snapshotTree.getChild (0).getType().toString(), "snap4");
    EXPECT_EQ (data.snapshotTree.getChild (0).getNumProperties(), 132);
    EXPECT_EQ (data.snapshotTree.getChild (1).getType().toString(), "snap12");

    const auto xml = data.snapshotTree.toXmlString();
    DarkSeqData loaded;
    loaded.loadSnapshotStateFromVt (juce::ValueTree::fromXml (xml));

    for (int u = 0; u < DarkSeqData::numUnits; ++u)
    {
        // The depth -0.3 returns as the nearest float, about 1.2e-8 away: inside the tolerance
        // below, but not equal.
        auto expected = fieldsOf (data.units[(size_t) u]);
        auto actual = fieldsOf (loaded.units[(size_t) u]);
        ASSERT_EQ (expected.size(), actual.size());

        // Depths travel at single precision.
        for (size_t i = 0; i < expected.size(); ++i)
            EXPECT_NEAR (actual[i], expected[i], 1.0e-7) << "unit " << u << " field " << i;
    }

    EXPECT_EQ (loaded.units[3].getJumpState(), (DarkDataUnit::JumpState { 2, 5, 10, 13 }));

    // An invalid tree changes nothing; a tree without a child resets that unit.
    loaded.loadSnapshotStateFromVt ({});
    EXPECT_FLOAT_EQ (loaded.units[3].pitch[0].load(), 0.75f);
    loaded.loadSnapshotStateFromVt (juce::ValueTree ("Dark_Snapshot"));
    EXPECT_EQ (fieldsOf (loaded.units[3]), fieldsOf (DarkSeqData().units[0]));
}

// Numbers are limited to their ranges, while nan and inf become 0, not the upper limit. Stored
// jump, stop and active values are ignored: button 5 gives the one jump at 4, and button 9, cut
// from 40 to 2, gives the stop at 8.
TEST_F (DarkSeqDataTest, corruptTreeLoadsClampedWithDerivedValuesRecomputed)
{
    juce::ValueTree tree ("Dark_Snapshot");
    juce::ValueTree child ("snap1");
    child.setProperty ("numbjumps", 9, nullptr);
    child.setProperty ("firstjump", 40, nullptr);
    child.setProperty ("lastjumps", -77, nullptr);
    child.setProperty ("stoppos", 1000000, nullptr);
    child.setProperty ("darkseq_pitch3", "nan", nullptr);
    child.setProperty ("darkseq_pitch4", 7.5, nullptr);
    child.setProperty ("darkseq_buttona2", "inf", nullptr);
    child.setProperty ("darkseq_buttona3", -4, nullptr);
    child.setProperty ("darkseq_buttonb5", "1", nullptr);
    child.setProperty ("darkseq_buttonb9", 40, nullptr);
    child.setProperty ("darkseq_pitch1_modsrc1", "1e12", nullptr);
    child.setProperty ("darkseq_pitch1_moddep1", "nan", nullptr);
    child.setProperty ("darkseq_pitch1_modactivestate", true, nullptr);
    child.setProperty ("darkseq_pitch2_modsrc2", 3, nullptr);
    child.setProperty ("darkseq_pitch2_moddep2", 0.5, nullptr);
    child.setProperty ("darkseq_pitch2_modactivestate", false, nullptr);
    tree.appendChild (child, nullptr);

    data.loadSnapshotStateFromVt (juce::ValueTree::fromXml (tree.toXmlString()));

    const auto& u = data.units[0];
    EXPECT_FLOAT_EQ (u.pitch[2].load(), 0.0f);
    EXPECT_FLOAT_EQ (u.pitch[3].load(), 1.0f);
    EXPECT_EQ (u.buttonA[1].load(), 0);
    EXPECT_EQ (u.buttonA[2].load(), 0);
    EXPECT_EQ (u.buttonB[8].load(), 2);
    EXPECT_EQ (u.pitchModSource[0].load(), 12);
    EXPECT_DOUBLE_EQ (u.pitchModDepth[0].load(), 0.0);
    EXPECT_FALSE (u.pitchModActive[0].load()) << "the slots decide, not the stored flag";
    EXPECT_TRUE (u.pitchModActive[1].load());
    EXPECT_EQ (u.getJumpState(), (DarkDataUnit::JumpState { 1, 4, -1, 8 }));
}

TEST_F (DarkSeqDataTest, initResetsEveryUnitAndCopyMovesEveryField)
{
    set ("darkseq_pitch2", 0.5, 2);
    set ("darkseq_pitch2_modsrc1", 2, 2);
    set ("darkseq_pitch2_moddep1", 0.4, 2);
    set ("darkseq_buttonb3", 1, 2);

    // The source comes first, then the target, which keeps its own snapshotIndex.
    data.copyUnit (2, 7);
    EXPECT_EQ (fieldsOf (data.units[7]), fieldsOf (data.units[2]));
    EXPECT_EQ (data.units[7].snapshotIndex, 7);

    // Recall reads the values back per identifier.
    EXPECT_DOUBLE_EQ (data.getParamValAt (1, 7), 0.5);
    // Sources have two slots per step, so sourcePos + 2 is the first slot of step 2, while
    // buttonBPos + 2 is step 3.
    EXPECT_DOUBLE_EQ (data.getParamValAt (DarkSeqData::sourcePos + 2, 7), 2.0);
    EXPECT_DOUBLE_EQ (data.getParamValAt (DarkSeqData::buttonBPos + 2, 7), 1.0);

    // Units that were reset count as unchanged again, so the update at the end writes no child.
    data.init();
    const auto fresh = fieldsOf (DarkSeqData().units[0]);

    for (const auto& u : data.units)
        EXPECT_EQ (fieldsOf (u), fresh);

    data.updateSnapVt();
    EXPECT_EQ (data.snapshotTree.getNumChildren(), 0);
}
