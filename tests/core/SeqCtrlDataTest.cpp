/*
 * Tests how SeqCtrlData stores sequencer settings and carries them through a saved tree. Values
 * enter by identifier through isContain, which routes them to a field of one snapshot unit or to a
 * global setting. updateSnapVt writes the units into snapshotTree, and loadSnapshotStateFromVt
 * rebuilds units from such a tree. Many tests flatten the units to plain numbers before and after
 * a step, so a stray change in any unit shows up. The identifier map has to be created before
 * isContain is used, while loading a tree works without it.
 */
#include "core/SeqCtrlData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{
// Every field of a unit, as plain numbers, in a fixed order.
std::vector<double> snapshotOf (const SeqCtrlDataUnit& u)
{
    // Each control gives six numbers, followed by three for the unit as a whole. A failure at
    // field 8 is therefore control 1 (8 / 6), member 2 (8 % 6), which is modDep2.
    std::vector<double> v;

    for (int i = 0; i < SeqCtrlDataUnit::numControls; ++i)
    {
        const auto& c = u.getControl (i);
        v.insert (v.end(), { (double) c.value.load(), (double) c.modDep1.load(), (double) c.modDep2.load(),
                             (double) c.modSrc1.load(), (double) c.modSrc2.load(), (double) c.modActive.load() });
    }

    v.insert (v.end(), { (double) u.veloGlobalStep.load(), (double) u.gateGlobalStep.load(), (double) u.revSkip.load() });
    return v;
}

std::vector<std::vector<double>> snapshotsOf (const SeqCtrlData& d)
{
    // Keeps the order of the units array, so index s here is unit s.
    std::vector<std::vector<double>> all;

    for (const auto& u : d.units)
        all.push_back (snapshotOf (u));

    return all;
}

// Gives each test its own data with the identifier map already built. Tests that make further
// SeqCtrlData objects must call createParamMap themselves before they use isContain.
struct SeqCtrlDataTest : ::testing::Test
{
    SeqCtrlDataTest() { data.createParamMap(); }
    SeqCtrlData data;
};
} // namespace

TEST_F (SeqCtrlDataTest, listsTheEightySixIdentifiersInCatalogueOrder)
{
    // Stops the test here on a wrong size, because the loop below indexes up to position 85.
    ASSERT_EQ (data.paramIds.size(), SeqCtrlData::numParams);

    // A modulated control takes five places in a row: its value, then its sources and depths.
    // seq_dir fills 0 to 4, so seq_clkmul starts at 5. The spots sit where this pattern starts,
    // ends or is interrupted by single identifiers.
    const std::vector<std::pair<int, const char*>> spots {
        { 0, "seq_dir" }, { 1, "seq_dir_modsrc1" }, { 4, "seq_dir_moddep2" }, { 5, "seq_clkmul" },
        { 60, "darkseq_knobrng" }, { 65, "seqctrl_velo_globalstep" }, { 66, "seqctrl_gate_globalstep" },
        { 67, "seq_reset" }, { 72, "seq_mode" }, { 73, "seq_clock" }, { 74, "seq_clktype" },
        { 75, "snapshot_snap" }, { 76, "seq_pshift" }, { 80, "seq_pshift_moddep2" },
        { 81, "seq_clkstrthostsync" }, { 82, "seq_midich" }, { 83, "seq_restart" },
        { 84, "seq_resync" }, { 85, "step16_revskip" },
    };

    for (const auto& [pos, id] : spots)
        EXPECT_EQ (data.paramIds[pos], id) << pos;
}

TEST_F (SeqCtrlDataTest, eachIdentifierLandsInItsFieldOfTheNamedUnitOnly)
{
    // Exactly one of the two accessors is set in each row, and it tells whether the field holds a
    // float or an int.
    struct Case
    {
        const char* id;
        double value;
        int snapshot;
        std::atomic<float>* (*floatField) (SeqCtrlDataUnit&);
        std::atomic<int>* (*intField) (SeqCtrlDataUnit&);
        double expected;
    };

    // Sources are cut to whole numbers, not rounded: 3.7 gives 3 and 12.9 gives 12. The seq_velo
    // row expects 0.8f because the field is a float, and the double 0.8 would differ from it
    // beyond what EXPECT_DOUBLE_EQ allows.
    const std::vector<Case> cases {
        { "seq_dir_modsrc2", 3.7, 4, nullptr, [] (SeqCtrlDataUnit& u) { return &u.dir.modSrc2; }, 3 },
        { "seq_shuffle_modsrc1", 12.9, 0, nullptr, [] (SeqCtrlDataUnit& u) { return &u.shuffle.modSrc1; }, 12 },
        { "seq_velo", 0.8, 2, [] (SeqCtrlDataUnit& u) { return &u.velo.value; }, nullptr, 0.8f },
        { "seq_gate_moddep1", -0.25, 11, [] (SeqCtrlDataUnit& u) { return &u.gate.modDep1; }, nullptr, -0.25 },
        { "darkseq_oct2", 2.0, 7, [] (SeqCtrlDataUnit& u) { return &u.darkOct2.value; }, nullptr, 2.0 },
        { "seq_reset", 64.0, 3, [] (SeqCtrlDataUnit& u) { return &u.reset.value; }, nullptr, 64.0 },
        { "seq_pshift_modsrc1", 5.0, 9, nullptr, [] (SeqCtrlDataUnit& u) { return &u.pitchShift.modSrc1; }, 5 },
        { "step16_revskip", 1.0, 6, nullptr, [] (SeqCtrlDataUnit& u) { return &u.revSkip; }, 1 },
    };

    for (const auto& c : cases)
    {
        // A new object for each row keeps an earlier row's store out of the comparison.
        SeqCtrlData d;
        d.createParamMap();
        auto before = snapshotsOf (d);

        ASSERT_TRUE (d.isContain (c.id, c.value, c.snapshot)) << c.id;

        auto& unit = d.units[(size_t) c.snapshot];
        const double got = c.floatField != nullptr ? (double) c.floatField (unit)->load()
                                                   : (double) c.intField (unit)->load();
        EXPECT_DOUBLE_EQ (got, c.expected) << c.id;

        // Only the other units are compared in full. Within the named unit, just the addressed
        // field is checked.
        auto after = snapshotsOf (d);

        for (int s = 0; s < SeqCtrlData::numSnapshots; ++s)
            if (s != c.snapshot)
                EXPECT_EQ (after[(size_t) s], before[(size_t) s]) << c.id << " touched unit " << s;
    }
}

TEST_F (SeqCtrlDataTest, globalSettingsIgnoreTheSnapshot)
{
    struct Case { const char* id; double value; int expected; std::atomic<int> SeqCtrlData::* field; bool raisesChange; };

    // The channel is stored one higher than the parameter value, so 0 to 15 becomes 1 to 16, and
    // it leaves globalChanged alone. The other settings are stored as whole numbers, 4.9 as 4, and
    // raise the flag.
    const std::vector<Case> cases {
        { "seq_midich", 0.0, 1, &SeqCtrlData::midiChannel, false },
        { "seq_midich", 15.0, 16, &SeqCtrlData::midiChannel, false },
        { "seq_mode", 3.0, 3, &SeqCtrlData::seqMode, true },
        { "seq_clock", 4.9, 4, &SeqCtrlData::clock, true },
        { "seq_clktype", 2.0, 2, &SeqCtrlData::clockType, true },
        { "snapshot_snap", 3.0, 3, &SeqCtrlData::snapshot, true },
    };

    for (const auto& c : cases)
    {
        SeqCtrlData d;
        d.createParamMap();
        // Lowered first, so that a raised flag can only come from the store under test.
        d.globalChanged.store (false);
        const auto before = snapshotsOf (d);

        ASSERT_TRUE (d.isContain (c.id, c.value, 5));
        EXPECT_EQ ((d.*c.field).load(), c.expected) << c.id;
        EXPECT_EQ (d.globalChanged.load(), c.raisesChange) << c.id;
        // Snapshot 5 was passed in, yet no unit may change, that one included.
        EXPECT_EQ (snapshotsOf (d), before) << c.id;
    }
}

// Matching is exact: upper case, a trailing blank, or a modulation suffix on an identifier that
// has none are all refused with false.
TEST_F (SeqCtrlDataTest, aForeignIdentifierIsRefusedAndChangesNothing)
{
    data.globalChanged.store (false);
    const auto before = snapshotsOf (data);

    for (const char* id : { "seq_pitch1", "SEQ_DIR", "seq_dir ", "seq_restart_modsrc1", "" })
        EXPECT_FALSE (data.isContain (id, 1.0, 0)) << id;

    EXPECT_EQ (snapshotsOf (data), before);
    EXPECT_FALSE (data.globalChanged.load());
}

// The threshold itself counts as off: 0.5 leaves the switch off and 0.51 turns it on.
TEST_F (SeqCtrlDataTest, switchesAreOnAboveOneHalf)
{
    data.isContain ("seqctrl_velo_globalstep", 0.5, 1);
    EXPECT_FALSE (data.units[1].veloGlobalStep.load());
    data.isContain ("seqctrl_velo_globalstep", 0.51, 1);
    EXPECT_TRUE (data.units[1].veloGlobalStep.load());
    data.isContain ("seq_clkstrthostsync", 0.51, 0);
    EXPECT_TRUE (data.hostStartSync.load());
}

TEST_F (SeqCtrlDataTest, requestsStayRaisedUntilTaken)
{
    data.isContain ("seq_restart", 1.0, 0);
    // The parameter falling back to 0 must not withdraw the request. Only taking it does, which is
    // why the second take returns false.
    data.isContain ("seq_restart", 0.0, 0);
    EXPECT_TRUE (data.takeRestartRequest());
    EXPECT_FALSE (data.takeRestartRequest());

    // A request follows the same threshold as the switches, so 0.5 does not raise it.
    data.isContain ("seq_resync", 0.5, 0);
    EXPECT_FALSE (data.resyncRequest.load());
    data.isContain ("seq_resync", 1.0, 0);
    EXPECT_TRUE (data.takeResyncRequest());
}

// The flag is on when at least one slot has both a source other than 0 and a depth other than 0.
// Each store to a source or a depth works it out again.
TEST_F (SeqCtrlDataTest, modulationFlagFollowsSourcesAndDepths)
{
    auto& dir = data.units[0].dir;

    // A depth without a source modulates nothing, so the flag stays off.
    data.isContain ("seq_dir_moddep1", 0.5, 0);
    EXPECT_FLOAT_EQ (dir.modDep1.load(), 0.5f);
    EXPECT_FALSE (dir.modActive.load());

    data.isContain ("seq_dir_modsrc1", 2.0, 0);
    EXPECT_TRUE (dir.modActive.load());

    // Source 2 is still set here; the zero depth alone turns the flag off.
    data.isContain ("seq_dir_moddep1", 0.0, 0);
    EXPECT_FALSE (dir.modActive.load());

    // Slot 1 still has depth 0, so the flag now comes from slot 2 alone. A negative depth counts
    // as well.
    data.isContain ("seq_dir_modsrc2", 3.0, 0);
    data.isContain ("seq_dir_moddep2", -0.1, 0);
    EXPECT_TRUE (dir.modActive.load());

    // A value store never touches the flag.
    data.isContain ("seq_dir", 4.0, 0);
    EXPECT_TRUE (dir.modActive.load());
}

TEST_F (SeqCtrlDataTest, outsideValuesCannotEscapeTheirIndexRanges)
{
    // Sources are held within 0 to 12, so 40 becomes 12 and -3 becomes 0. These values are used as
    // indices, and so is the clock below, which stops at 9.
    data.isContain ("seq_acc_modsrc1", 40.0, 0);
    EXPECT_EQ (data.units[0].acc.modSrc1.load(), 12);
    data.isContain ("seq_acc_modsrc1", -3.0, 0);
    EXPECT_EQ (data.units[0].acc.modSrc1.load(), 0);

    data.isContain ("seq_clock", 99.0, 0);
    EXPECT_EQ (data.clock.load(), 9);
    data.isContain ("snapshot_snap", -1.0, 0);
    EXPECT_EQ (data.snapshot.load(), 0);

    const auto before = snapshotsOf (data);
    // The return value only says that the identifier is known. A NaN and the snapshot number 12,
    // one past the last unit, both return true and store nothing.
    EXPECT_TRUE (data.isContain ("seq_velo", std::numeric_limits<double>::quiet_NaN(), 0));
    EXPECT_TRUE (data.isContain ("seq_velo", 0.3, 12));
    EXPECT_EQ (snapshotsOf (data), before);
}

// Unit 6 is changed in its value, modulation and reverse skip, so the reset has several kinds of
// field to undo.
TEST_F (SeqCtrlDataTest, initResetsUnitsButNotGlobals)
{
    data.isContain ("seq_mode", 4.0, 0);
    data.isContain ("snapshot_snap", 6.0, 0);
    data.isContain ("seq_clock", 3.0, 0);
    data.isContain ("seq_restart", 1.0, 0);
    data.isContain ("seq_size", 3.0, 6);
    data.isContain ("seq_size_modsrc1", 1.0, 6);
    data.isContain ("seq_size_moddep1", 1.0, 6);
    data.isContain ("step16_revskip", 1.0, 6);

    data.init();

    // Units after init must equal those of a newly constructed object, modulation flags included.
    EXPECT_EQ (snapshotsOf (data), snapshotsOf (SeqCtrlData()));
    EXPECT_EQ (data.seqMode.load(), 4);
    EXPECT_EQ (data.snapshot.load(), 6);
    EXPECT_EQ (data.clock.load(), 3);
    // A pending restart survives init and can still be taken afterwards.
    EXPECT_TRUE (data.restartRequest.load());
}

TEST_F (SeqCtrlDataTest, updateModActiveStatesRecomputesOneKind)
{
    auto& shuffle = data.units[3].shuffle;
    // Storing straight into the atomics bypasses isContain, so the flag stays off until it is
    // recomputed explicitly.
    shuffle.modSrc1.store (4);
    shuffle.modDep1.store (0.3f);
    EXPECT_FALSE (shuffle.modActive.load());

    // Neither 13 nor 99 may reach the shuffle control, whose kind is 2.
    data.updateModActiveStates (13, 3);
    data.updateModActiveStates (99, 3);
    EXPECT_FALSE (shuffle.modActive.load());

    data.updateModActiveStates (2, 3);
    EXPECT_TRUE (shuffle.modActive.load());

    data.units[3].pitchShift.modSrc2.store (1);
    data.units[3].pitchShift.modDep2.store (1.0f);
    // Pitch shift answers to 16, although it comes fifteenth in the saved control order, so a kind
    // is not simply a position in that list.
    data.updateModActiveStates (16, 3);
    EXPECT_TRUE (data.units[3].pitchShift.modActive.load());
}

// ---- snapshot trees -------------------------------------------------------------------

TEST_F (SeqCtrlDataTest, defaultsWriteNoChild)
{
    // Units still at their init values are left out, which keeps the tree empty but still
    // correctly typed.
    data.updateSnapVt();
    EXPECT_EQ (data.snapshotTree.getType().toString(), "SeqCtrl_Snapshot");
    EXPECT_EQ (data.snapshotTree.getNumChildren(), 0);
}

// Child names count from 1, so unit 5 is saved as "snap6". A single changed field is enough to
// write the complete set of keys.
TEST_F (SeqCtrlDataTest, oneChangeWritesOneChildWithEveryKeyInOrder)
{
    data.isContain ("seq_velo", 0.8, 5);
    data.updateSnapVt();

    ASSERT_EQ (data.snapshotTree.getNumChildren(), 1);
    const auto child = data.snapshotTree.getChild (0);
    EXPECT_EQ (child.getType().toString(), "snap6");

    const char* controls[] = { "seq_dir", "seq_clkmul", "seq_shuffle", "seq_strt", "seq_size", "seq_velo",
                               "seq_gate", "seq_acc", "darkseq_dir1", "darkseq_dir2", "darkseq_oct1",
                               "darkseq_oct2", "darkseq_knobrng", "seq_reset", "seq_pshift" };
    juce::StringArray expected;

    // Pitch shift, the fifteenth control, is left out of this loop because its pair comes after
    // the two global-step keys.
    for (int i = 0; i < 14; ++i)
        expected.add (controls[i]), expected.add (juce::String (controls[i]) + "_modactivestate");

    expected.addArray ({ "seqctrl_velo_globalstep", "seqctrl_gate_globalstep", "seq_pshift", "seq_pshift_modactivestate" });

    // All controls are listed for slot 1 before any for slot 2. The total is 28 + 4 + 60 + 1 = 93
    // keys.
    for (int n = 1; n <= 2; ++n)
        for (auto* id : controls)
            expected.add (juce::String (id) + "_modsrc" + juce::String (n)),
            expected.add (juce::String (id) + "_moddep" + juce::String (n));

    expected.add ("step16_revskip");

    ASSERT_EQ (child.getNumProperties(), expected.size());

    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ (child.getPropertyName (i).toString(), expected[i]) << i;

    // The value has passed through a float, so it only comes close to the double 0.8.
    EXPECT_NEAR ((double) child["seq_velo"], 0.8, 1e-6);
    // The types differ on purpose in this check: a bool for the pitch shift flag, a double for the
    // direction flag and an int for a source.
    EXPECT_TRUE (child["seq_pshift_modactivestate"].isBool());
    EXPECT_TRUE (child["seq_dir_modactivestate"].isDouble());
    EXPECT_TRUE (child["seq_dir_modsrc1"].isInt());
}

TEST_F (SeqCtrlDataTest, saveThenLoadRestoresEveryField)
{
    // A different value in every field of several units, flags and reverse skip included.
    for (int s : { 0, 4, 11 })
    {
        for (int i = 0; i < SeqCtrlDataUnit::numControls; ++i)
        {
            const auto& info = SeqCtrlDataUnit::getControlInfo (i);
            const juce::String id (info.id);
            const double span = info.maxValue - info.minValue;

            // The fraction of the range changes with unit and control and stays inside it: s = 4
            // and i = 3 give 0.33, s = 11 and i = 14 give 0.79. Nothing is clamped, so a mixed-up
            // field shows as a different number.
            data.isContain (id, info.minValue + span * (0.1 + 0.05 * s + 0.01 * i), s);
            // Source 1 runs from 1 to 12 and is never 0, while source 2 may be. With depths from
            // -0.75 to 0.75 and every even control's second depth at 0, modulation flags come out
            // both on and off.
            data.isContain (id + "_modsrc1", 1 + (i + s) % 12, s);
            data.isContain (id + "_modsrc2", (3 * i + s) % 13, s);
            data.isContain (id + "_moddep1", ((i + s) % 7 - 3) / 4.0, s);
            data.isContain (id + "_moddep2", i % 2 == 0 ? 0.0 : -0.5, s);
        }

        data.isContain ("seqctrl_velo_globalstep", 1.0, s);
        // On in unit 4 only, so that swapping the two global-step flags would be noticed in units
        // 0 and 11.
        data.isContain ("seqctrl_gate_globalstep", s == 4 ? 1.0 : 0.0, s);
        data.isContain ("step16_revskip", 1.0, s);
    }

    data.updateSnapVt();
    EXPECT_EQ (data.snapshotTree.getNumChildren(), 3);

    // Through XML text, as the plug-in state stores it.
    const auto xml = data.snapshotTree.createXml();
    ASSERT_NE (xml, nullptr);
    const auto reparsed = juce::ValueTree::fromXml (*juce::parseXML (xml->toString()));

    // The copy keeps typed values, whereas the reparsed tree holds every property as text. Both
    // must load alike.
    for (const auto& tree : { data.snapshotTree.createCopy(), reparsed })
    {
        SeqCtrlData fresh;
        // Loading goes by the tree's keys and needs no createParamMap call.
        fresh.loadSnapshotStateFromVt (tree);
        const auto got = snapshotsOf (fresh);
        const auto want = snapshotsOf (data);

        for (size_t u = 0; u < got.size(); ++u)
        {
            ASSERT_EQ (got[u].size(), want[u].size());

            for (size_t f = 0; f < got[u].size(); ++f)
                EXPECT_NEAR (got[u][f], want[u][f], 1e-6) << "unit " << u << " field " << f;
        }
    }
}

// A tree may hold numbers as text, values out of range or no number at all. Loading must still
// leave each field finite and within its limits.
TEST_F (SeqCtrlDataTest, outsideTreeValuesLoadClampedAndFinite)
{
    juce::ValueTree tree ("SeqCtrl_Snapshot");
    // "snap2" is unit 1, as child names count from 1.
    juce::ValueTree child ("snap2");
    child.setProperty ("seq_velo_modsrc1", 40, nullptr);
    child.setProperty ("seq_velo_moddep1", "0.5", nullptr);
    child.setProperty ("seq_velo", "nan", nullptr);
    child.setProperty ("seq_gate", "inf", nullptr);
    child.setProperty ("seq_size", 99.0, nullptr);
    child.setProperty ("seq_pshift", -100.0, nullptr);
    child.setProperty ("seq_reset", "-inf", nullptr);
    child.setProperty ("seq_dir_moddep2", 7.5, nullptr);
    child.setProperty ("seq_dir_modsrc2", "3.9", nullptr);
    child.setProperty ("seq_strt", "rubbish", nullptr);
    child.setProperty ("step16_revskip", 5, nullptr);
    // Stored flags that contradict their slots.
    child.setProperty ("seq_acc_modactivestate", 1.0, nullptr);
    child.setProperty ("seq_velo_modactivestate", 0.0, nullptr);
    tree.appendChild (child, nullptr);

    data.loadSnapshotStateFromVt (tree);
    const auto& u = data.units[1];

    EXPECT_EQ (u.velo.modSrc1.load(), 12);
    EXPECT_FLOAT_EQ (u.velo.value.load(), 0.5f);     // "nan" reads as missing
    EXPECT_FLOAT_EQ (u.gate.value.load(), 0.5f);
    // Numbers beyond a limit land on it: 99 becomes 15, -100 becomes -24 and a depth of 7.5
    // becomes 1. A source given as the text "3.9" is cut to 3.
    EXPECT_FLOAT_EQ (u.size.value.load(), 15.0f);
    EXPECT_FLOAT_EQ (u.pitchShift.value.load(), -24.0f);
    EXPECT_FLOAT_EQ (u.reset.value.load(), 0.0f);
    EXPECT_FLOAT_EQ (u.dir.modDep2.load(), 1.0f);
    EXPECT_EQ (u.dir.modSrc2.load(), 3);
    EXPECT_FLOAT_EQ (u.start.value.load(), 0.0f);
    EXPECT_EQ (u.revSkip.load(), 1);
    // The stored flags are ignored and worked out from the slots. acc has no source or depth, so
    // its stored 1.0 gives off; velo has source 12 and depth 0.5, so its stored 0.0 gives on.
    EXPECT_FALSE (u.acc.modActive.load());
    EXPECT_TRUE (u.velo.modActive.load());
    EXPECT_TRUE (u.dir.modActive.load());

    // Covers the fields not checked by name above, as a single NaN or infinity would fail here.
    for (double v : snapshotOf (u))
        EXPECT_TRUE (std::isfinite (v));
}

// A key missing from an existing child has a default of its own, which can differ from the init
// value. clkMul loads as 0.0 from an empty "snap1" but is 0.5 in a unit that has no child.
TEST_F (SeqCtrlDataTest, missingKeysTakeTheirStoredDefaults)
{
    juce::ValueTree tree ("SeqCtrl_Snapshot");
    tree.appendChild (juce::ValueTree ("snap1"), nullptr);
    data.loadSnapshotStateFromVt (tree);

    const auto& u = data.units[0];
    EXPECT_FLOAT_EQ (u.clkMul.value.load(), 0.0f);     // not its init value
    EXPECT_FLOAT_EQ (u.shuffle.value.load(), 0.5f);
    EXPECT_FLOAT_EQ (u.size.value.load(), 15.0f);
    EXPECT_FLOAT_EQ (u.darkOct1.value.load(), 1.0f);
    EXPECT_FLOAT_EQ (u.dir.value.load(), 0.0f);

    // A unit without a child returns to its init values.
    EXPECT_FLOAT_EQ (data.units[1].clkMul.value.load(), 0.5f);
}

TEST_F (SeqCtrlDataTest, aBooleanFlagTextLoadsAsOn)
{
    juce::ValueTree tree ("SeqCtrl_Snapshot");
    juce::ValueTree child ("snap1");
    // One flag arrives as text and the other as a double; both forms have to read as on.
    child.setProperty ("seqctrl_gate_globalstep", "1", nullptr);
    child.setProperty ("seqctrl_velo_globalstep", 1.0, nullptr);
    tree.appendChild (child, nullptr);

    data.loadSnapshotStateFromVt (tree);
    EXPECT_TRUE (data.units[0].gateGlobalStep.load());
    EXPECT_TRUE (data.units[0].veloGlobalStep.load());
}

TEST_F (SeqCtrlDataTest, onlyTheNamedChildrenLoadAndTheRestReset)
{
    // Moves every unit off its init value, so that a unit the load failed to reset would still
    // show 0.9.
    for (auto& u : data.units)
        u.velo.value.store (0.9f);

    juce::ValueTree tree ("SeqCtrl_Snapshot");
    juce::ValueTree snap3 ("snap3");
    snap3.setProperty ("seq_velo", 0.2, nullptr);
    // With two children of the same name the first one counts, so 0.7 must not appear.
    juce::ValueTree second ("snap3");
    second.setProperty ("seq_velo", 0.7, nullptr);
    // There are only twelve units, so "snap13" matches none and is passed over.
    juce::ValueTree stray ("snap13");
    stray.setProperty ("seq_velo", 0.1, nullptr);
    tree.appendChild (snap3, nullptr);
    tree.appendChild (second, nullptr);
    tree.appendChild (stray, nullptr);

    data.loadSnapshotStateFromVt (tree);

    for (int s = 0; s < SeqCtrlData::numSnapshots; ++s)
        EXPECT_FLOAT_EQ (data.units[(size_t) s].velo.value.load(), s == 2 ? 0.2f : 0.5f) << s;
}

// An invalid tree is not the same as an empty one: a valid tree without children would reset the
// units, this one must leave them as they are.
TEST_F (SeqCtrlDataTest, anInvalidTreeChangesNothing)
{
    data.isContain ("seq_gate", 0.9, 8);
    const auto before = snapshotsOf (data);
    data.loadSnapshotStateFromVt (juce::ValueTree());
    EXPECT_EQ (snapshotsOf (data), before);
}

TEST_F (SeqCtrlDataTest, reverseSkipIsSavedPerSnapshot)
{
    data.isContain ("step16_revskip", 1.0, 3);
    data.isContain ("step16_revskip", 1.0, 10);
    data.updateSnapVt();

    // A unit that differs only in its reverse-skip mode still needs its child.
    EXPECT_EQ (data.snapshotTree.getNumChildren(), 2);

    // Starts from init values, so a reverse skip seen after loading can only have come from the
    // tree.
    SeqCtrlData fresh;
    fresh.loadSnapshotStateFromVt (data.snapshotTree.createCopy());

    for (int s = 0; s < SeqCtrlData::numSnapshots; ++s)
        EXPECT_EQ (fresh.units[(size_t) s].revSkip.load(), (s == 3 || s == 10) ? 1 : 0) << s;
}

TEST_F (SeqCtrlDataTest, aTreeWithoutReverseSkipKeepsWhatTheParameterRestored)
{
    // A state written before the mode was saved per snapshot: the parameter restore has put
    // the current snapshot's value into its unit before the tree loads.
    data.isContain ("snapshot_snap", 4.0, 0);
    // Three raised units cover three outcomes: 2 has a child without the key, 4 is the current
    // snapshot without a child, and 7 has neither. Only 7 goes back to 0.
    data.isContain ("step16_revskip", 1.0, 4);
    data.isContain ("step16_revskip", 1.0, 2);
    data.isContain ("step16_revskip", 1.0, 7);

    juce::ValueTree tree ("SeqCtrl_Snapshot");
    // "snap3" belongs to unit 2. It carries a velocity but no step16_revskip key.
    juce::ValueTree child ("snap3");
    child.setProperty ("seq_velo", 0.7, nullptr);
    tree.appendChild (child, nullptr);

    data.loadSnapshotStateFromVt (tree);

    EXPECT_EQ (data.units[2].revSkip.load(), 1);   // child without the key
    EXPECT_EQ (data.units[4].revSkip.load(), 1);   // current snapshot, no child
    EXPECT_EQ (data.units[7].revSkip.load(), 0);   // no child: init values
}
