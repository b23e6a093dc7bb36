/*
 * Checks the parameter store behind the step engine: a flat list of ids, one set of values per
 * snapshot, and a tree for saving and loading them. Values go in by id through isContain() and are
 * read back from the units, by list position, or through the tree. Each modulated control carries
 * an active flag derived from its source and depth slots, and the tests follow that flag through
 * writes, loading, copying and init. The tree reflects the units only after updateSnapVt() or a
 * load, so the saving tests call the update first.
 */
#include "seqmodes/AcidSeqData.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
struct AcidData : ::testing::Test
{
    AcidData() { data.createParamMap(); }

    AcidSeqData data;
};
} // namespace

TEST_F (AcidData, identifierListHasItsFixedOrder)
{
    // Five groups of 80 ids plus 16 probabilities. A group holds 16 values, 32 sources and 32
    // depths, the two slots of a step side by side: "seq_acc5_modsrc2" sits at 160 + 16 + 4 * 2 +
    // 1 = 185.
    ASSERT_EQ (data.paramIds.size(), 416);

    const std::pair<int, const char*> spots[] = {
        { 0, "seq_pitch1" }, { 15, "seq_pitch16" }, { 16, "seq_pitch1_modsrc1" }, { 17, "seq_pitch1_modsrc2" },
        { 47, "seq_pitch16_modsrc2" }, { 48, "seq_pitch1_moddep1" }, { 80, "seq_oct1" },
        { 160, "seq_acc1" }, { 185, "seq_acc5_modsrc2" }, { 240, "seq_sld1" }, { 320, "seq_on1" },
        { 336, "seq_on1_modsrc1" }, { 399, "seq_on16_moddep2" }, { 400, "seq_prob1" }, { 415, "seq_prob16" },
    };

    for (const auto& [position, id] : spots)
        EXPECT_EQ (data.paramIds[position], id) << position;

    EXPECT_FALSE (data.isContain ("seq_lock3", 1.0f, 0)) << "the randomise locks stay with the editor";
    EXPECT_FALSE (data.isContain ("seq_pitch17", 1.0f, 0));
}

TEST_F (AcidData, valuesLandInTheNamedSnapshot)
{
    EXPECT_TRUE (data.isContain ("seq_pitch3", 7.0f, 4));
    EXPECT_EQ (data.getUnit (4).pitch[2].value.load(), 7.0f);
    EXPECT_EQ (data.getUnit (0).pitch[2].value.load(), 0.0f);

    // The switch turns on only above one half, so exactly 0.5 still means off.
    data.isContain ("seq_on7", 0.5f, 1);
    EXPECT_FALSE (data.getUnit (1).on[6].load());
    data.isContain ("seq_on7", 0.51f, 1);
    EXPECT_TRUE (data.getUnit (1).on[6].load());

    data.isContain ("seq_prob4", 0.25f, 2);
    EXPECT_EQ (data.getUnit (2).probability[3].value.load(), 0.25f);
    // Position 403 is 400 + 3, the fourth probability.
    EXPECT_FLOAT_EQ (data.getParamValueAt (403, 2), 0.25f);

    // Not a number is ignored; the value stays.
    data.isContain ("seq_prob4", std::numeric_limits<float>::quiet_NaN(), 2);
    EXPECT_EQ (data.getUnit (2).probability[3].value.load(), 0.25f);
}

TEST_F (AcidData, modulationFlagsFollowTheirSlots)
{
    // The worked example: accent source slot 2 of step 5, value 3.7, snapshot 2.
    data.isContain ("seq_acc5_modsrc2", 3.7f, 2);
    // A reference into the unit, so the checks below see later writes without fetching it again.
    const auto& acc = data.getUnit (2).accent[4];
    // The fraction is cut off, not rounded: 3.7 selects source 3.
    EXPECT_EQ (acc.modSrc2.load(), 3);
    EXPECT_FALSE (acc.modActive.load()) << "its depth is still 0";

    data.isContain ("seq_acc5_moddep2", -0.4f, 2);
    EXPECT_TRUE (acc.modActive.load());

    // Depth first, then source, then depth back to 0.
    data.isContain ("seq_pitch1_moddep1", 0.3f, 0);
    // A slot counts only when it has both a source and a depth other than 0, whichever arrives
    // first.
    EXPECT_FALSE (data.getUnit (0).pitch[0].modActive.load());
    data.isContain ("seq_pitch1_modsrc1", 2.0f, 0);
    EXPECT_TRUE (data.getUnit (0).pitch[0].modActive.load());
    data.isContain ("seq_pitch1_moddep1", 0.0f, 0);
    EXPECT_FALSE (data.getUnit (0).pitch[0].modActive.load());

    // The on switch's slots drive the probability, never the switch.
    data.isContain ("seq_on16_modsrc2", 1.0f, 0);
    data.isContain ("seq_on16_moddep2", 0.5f, 0);
    // The probability ids have no slots of their own, so this pair is the way to modulate it.
    EXPECT_TRUE (data.getUnit (0).probability[15].modActive.load());
    EXPECT_TRUE (data.getUnit (0).on[15].load());
}

TEST_F (AcidData, snapshotTreeHoldsOnlyChangedUnits)
{
    data.updateSnapVt();
    EXPECT_EQ (data.snapshotTree.getType().toString(), "Acid_Snapshot");
    EXPECT_EQ (data.snapshotTree.getNumChildren(), 0);

    data.isContain ("seq_prob4", 0.5f, 6);
    data.updateSnapVt();
    ASSERT_EQ (data.snapshotTree.getNumChildren(), 1);

    const auto child = data.snapshotTree.getChild (0);
    // Children are named from 1 while snapshots count from 0, so index 6 becomes "snap7".
    EXPECT_EQ (child.getType().toString(), "snap7");
    // The 416 ids plus 80 active flags, one per step for five groups.
    EXPECT_EQ (child.getNumProperties(), 496);
    EXPECT_TRUE (child.hasProperty ("seq_pitch_modactivestate3"));
    EXPECT_TRUE (child.hasProperty ("seq_on9_moddep2"));
}

TEST_F (AcidData, loadRestoresSavedUnitsAndTreatsTheTreeAsOutsideInput)
{
    data.isContain ("seq_pitch2", 11.0f, 3);
    data.isContain ("seq_sld9", 1.0f, 3);
    data.isContain ("seq_oct9_modsrc1", 4.0f, 3);
    data.isContain ("seq_oct9_moddep1", -0.25f, 3);
    data.isContain ("seq_on5", 0.0f, 3);
    data.updateSnapVt();

    // Going through XML turns the properties into text, so this also checks that loading parses
    // strings.
    const auto saved = juce::ValueTree::fromXml (data.snapshotTree.toXmlString());
    ASSERT_TRUE (saved.isValid());

    AcidSeqData other;
    other.createParamMap();
    other.loadSnapshotStateFromVt (saved);

    const auto& u = other.getUnit (3);
    EXPECT_EQ (u.pitch[1].value.load(), 11.0f);
    EXPECT_EQ (u.slide[8].value.load(), 1.0f);
    EXPECT_EQ (u.octave[8].modSrc1.load(), 4);
    EXPECT_FLOAT_EQ (u.octave[8].modDep1.load(), -0.25f);
    EXPECT_TRUE (u.octave[8].modActive.load());
    EXPECT_FALSE (u.on[4].load());
    EXPECT_EQ (other.snapshotTree.getNumChildren(), 1);

    // Out of range, not a number, a stored flag that contradicts its slots, missing keys.
    juce::ValueTree tree ("Acid_Snapshot");
    juce::ValueTree snap ("snap1");
    snap.setProperty ("seq_pitch1", 40.0, nullptr);
    snap.setProperty ("seq_oct2", "nan", nullptr);
    snap.setProperty ("seq_prob3", -2.0, nullptr);
    snap.setProperty ("seq_acc4_moddep1", "inf", nullptr);
    // The flag is worked out again from the slots on loading, so the stored value has no effect.
    snap.setProperty ("seq_acc_modactivestate4", true, nullptr);
    // Sources end at 12, so a higher number is held there.
    snap.setProperty ("seq_pitch5_modsrc1", 99, nullptr);
    tree.appendChild (snap, nullptr);
    other.loadSnapshotStateFromVt (tree);

    const auto& v = other.getUnit (0);
    EXPECT_EQ (v.pitch[0].value.load(), 12.0f);
    EXPECT_EQ (v.octave[1].value.load(), 0.0f);
    EXPECT_EQ (v.probability[2].value.load(), 0.0f);
    EXPECT_EQ (v.accent[3].modDep1.load(), 0.0f);
    EXPECT_FALSE (v.accent[3].modActive.load());
    EXPECT_EQ (v.pitch[4].modSrc1.load(), 12);
    EXPECT_TRUE (v.on[8].load()) << "a missing on key turns the step on";
    EXPECT_EQ (v.probability[8].value.load(), 1.0f) << "a missing probability is 1";
    // This unit held 11 from the first load, which shows that loading replaces the whole state and
    // does not merge.
    EXPECT_EQ (other.getUnit (3).pitch[1].value.load(), 0.0f) << "a unit without child is reset";

    // An invalid tree empties the snapshot tree and resets every unit.
    other.loadSnapshotStateFromVt (juce::ValueTree());
    EXPECT_EQ (other.snapshotTree.getNumChildren(), 0);
    EXPECT_EQ (other.getUnit (0).pitch[0].value.load(), 0.0f);

    // Its own tree given back loads the same state.
    data.loadSnapshotStateFromVt (data.snapshotTree);
    EXPECT_EQ (data.getUnit (3).pitch[1].value.load(), 11.0f);
    EXPECT_EQ (data.snapshotTree.getNumChildren(), 1);
}

TEST_F (AcidData, initAndCopyKeepFlagsWithTheirSlots)
{
    data.isContain ("seq_pitch1", 5.0f, 0);
    data.isContain ("seq_pitch1_modsrc2", 6.0f, 0);
    data.isContain ("seq_pitch1_moddep2", 0.7f, 0);
    data.isContain ("seq_on2", 0.0f, 0);

    data.copySnapshot (0, 5);
    EXPECT_EQ (data.getUnit (5).pitch[0].value.load(), 5.0f);
    EXPECT_TRUE (data.getUnit (5).pitch[0].modActive.load());
    EXPECT_FALSE (data.getUnit (5).on[1].load());
    // The copy takes over values and flags, but the target keeps its own index.
    EXPECT_EQ (data.getUnit (5).snapshotIndex.load(), 5);

    // Starts outside the values expected below, so a call that reports success without writing is
    // noticed.
    float value = -1.0f;
    EXPECT_TRUE (data.getStoredValue (0, 5, value));
    EXPECT_EQ (value, 5.0f);
    EXPECT_TRUE (data.getStoredValue (321, 5, value));    // "seq_on2"
    EXPECT_EQ (value, 0.0f);
    EXPECT_TRUE (data.getStoredValue (17, 5, value));     // "seq_pitch1_modsrc2"
    EXPECT_EQ (value, 6.0f);
    // One past the last position, 415, is refused.
    EXPECT_FALSE (data.getStoredValue (416, 5, value));

    data.init();

    // Both the source and the copy are checked, since init() has to reach more than the first
    // snapshot. Steps return to on with probability 1, not to 0.
    for (int s : { 0, 5 })
    {
        EXPECT_EQ (data.getUnit (s).pitch[0].value.load(), 0.0f);
        EXPECT_FALSE (data.getUnit (s).pitch[0].modActive.load());
        EXPECT_TRUE (data.getUnit (s).on[1].load());
        EXPECT_EQ (data.getUnit (s).probability[1].value.load(), 1.0f);
    }
}
