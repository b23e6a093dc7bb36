/*
 * Checks how HexaSeqData keeps sequencer parameters in one unit per snapshot: writing by
 * identifier through isContain, reading back by position through getParamValueAt, and saving to
 * and loading from a juce::ValueTree. The fixture calls createParamMap before each test, and local
 * objects that are written by identifier get the same call first. valuesOf and flagsOf turn a unit
 * into plain vectors so that whole units can be compared. Modulation flags are derived from the
 * source and depth slots and are compared as well. Trees number units from 1, so unit 4 is the
 * child "snap5".
 */
#include "seqmodes/HexaSeqData.h"

#include "params/QmMidiFX_ParamProfile.h"
#include "params/QmParamIndex.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
struct HexaSeqDataTest : ::testing::Test
{
    HexaSeqDataTest() { data.createParamMap(); }

    // Every identifier's stored value of one unit, in identifier order.
    std::vector<float> valuesOf (const HexaSeqData& d, int snapshot) const
    {
        std::vector<float> v;

        for (int i = 0; i < HexaSeqData::numParams; ++i)
            v.push_back (d.getParamValueAt (i, snapshot));

        return v;
    }

    // Every modulation-active flag of one unit, summaries last.
    static std::vector<bool> flagsOf (const HexaDataUnit& u)
    {
        std::vector<bool> f;

        // A flag added to the unit has to be added here too, or the comparisons below will not see
        // it.
        for (const auto& c : u.pitch)        f.push_back (c.modActive.load());
        for (const auto& c : u.stepAction)   f.push_back (c.modActive.load());
        for (const auto& c : u.centerAction) f.push_back (c.modActive.load());
        for (const auto& c : u.octave)       f.push_back (c.modActive.load());

        f.push_back (u.trigProb.modActive.load());
        f.push_back (u.slurProb.modActive.load());
        f.push_back (u.accProb.modActive.load());
        f.push_back (u.stepActionModActive.load());
        f.push_back (u.centerActionModActive.load());
        f.push_back (u.octaveModActive.load());
        return f;
    }

    // A value in the range of the identifier's parameter that differs from its default.
    static float someValueFor (const juce::String& id, int salt)
    {
        // The suffix tests come first because "hexa_pitch1_modsrc1" also starts with "hexa_pitch"
        // and would otherwise get a pitch value. Sources run from 1 to 12, so no slot is left on
        // 0, which switches it off.
        if (id.contains ("_modsrc"))
            return (float) (1 + (salt % 12));

        // For the salts used here this runs from -0.9 to 0.387 and passes zero without hitting it:
        // salt 69 gives -0.003 and salt 70 gives 0.01. A depth of exactly 0 would leave the slot
        // inactive.
        if (id.contains ("_moddep"))
            return -0.9f + 0.013f * (float) (salt % 100);

        if (id.startsWith ("hexa_pitch"))
            return (float) (1 + salt % 12);

        // Gives 0.05 to 0.941, clear of the ends 0 and 1, where init values such as the trigger
        // probability's 1.0 lie.
        return 0.05f + 0.009f * (float) (salt % 100);
    }

    HexaSeqData data;
};
} // namespace

TEST_F (HexaSeqDataTest, claimsTheCatalogueSectionWithItsDefaults)
{
    const QmMidiFX_ParamProfile profile;
    ASSERT_EQ (data.paramIds.size(), HexaSeqData::numParams);

    // The object keeps its own order (values, then sources, then depths per family);
    // together the identifiers are exactly the catalogue's Hexa section.
    juce::StringArray section;

    for (int i = 0; i < HexaSeqData::numParams; ++i)
        section.add (profile.getParamID (QmParamIndex::hexa_pitch1 + i));

    for (int i = 0; i < HexaSeqData::numParams; ++i)
    {
        const auto& id = data.paramIds[i];
        // Membership and uniqueness together prove the match: both lists have numParams entries,
        // so if each identifier is in the section and indexOf finds no earlier duplicate, none can
        // be left out.
        ASSERT_TRUE (section.contains (id)) << id;
        EXPECT_EQ (data.paramIds.indexOf (id), i) << id;

        const int index = profile.getParamIndexFromString (id);

        for (int snapshot : { 0, 11 })
            EXPECT_FLOAT_EQ (data.getParamValueAt (i, snapshot), profile.getDefVal (index)) << id;
    }

    // These spots pin the order: seven pitch values at 0 to 6, two sources for each at 7 to 20,
    // then the depths from 21.
    EXPECT_EQ (data.paramIds[0], "hexa_pitch1");
    EXPECT_EQ (data.paramIds[7], "hexa_pitch1_modsrc1");
    EXPECT_EQ (data.paramIds[21], "hexa_pitch1_moddep1");
    EXPECT_EQ (data.paramIds[100], "hexa_accprob_moddep2");
    // An identifier the object does not hold is refused with false, whether it names a slot this
    // family lacks or another sequencer's parameter.
    EXPECT_FALSE (data.isContain ("hexa_stepact1_modsrc2", 3.0f, 0));
    EXPECT_FALSE (data.isContain ("euclid_trk1_steps", 3.0f, 0));
}

TEST_F (HexaSeqDataTest, eachIdentifierLandsInItsFieldOfTheNamedUnitOnly)
{
    struct Case
    {
        const char* id;
        float value;
        float (*read) (const HexaDataUnit&);
        float expected;
    };

    // Identifiers count from 1 and arrays from 0, so "hexa_pitch3" is pitch[2]. Source values are
    // truncated, not rounded: 3.7 is stored as 3 and 12.9 as 12. The lambdas capture nothing,
    // which lets them convert to the plain function pointer in Case.
    const std::vector<Case> cases {
        { "hexa_pitch3", 7.0f, [] (const HexaDataUnit& u) { return u.pitch[2].value.load(); }, 7.0f },
        { "hexa_pitch3_modsrc2", 3.7f, [] (const HexaDataUnit& u) { return (float) u.pitch[2].modSrc2.load(); }, 3.0f },
        { "hexa_pitch7_moddep1", -0.25f, [] (const HexaDataUnit& u) { return u.pitch[6].modDep1.load(); }, -0.25f },
        { "hexa_stepact4", 0.3f, [] (const HexaDataUnit& u) { return u.stepAction[3].value.load(); }, 0.3f },
        { "hexa_stepact5_modsrc1", 12.9f, [] (const HexaDataUnit& u) { return (float) u.stepAction[4].modSrc1.load(); }, 12.0f },
        { "hexa_centerstepact7_moddep1", 0.5f, [] (const HexaDataUnit& u) { return u.centerAction[6].modDep1.load(); }, 0.5f },
        { "hexa_stepoct5", 0.8f, [] (const HexaDataUnit& u) { return u.octave[4].value.load(); }, 0.8f },
        { "hexa_trigprob", 0.4f, [] (const HexaDataUnit& u) { return u.trigProb.value.load(); }, 0.4f },
        { "hexa_trigprob_moddep2", 0.6f, [] (const HexaDataUnit& u) { return u.trigProb.modDep2.load(); }, 0.6f },
        { "hexa_slurprob_modsrc2", 4.0f, [] (const HexaDataUnit& u) { return (float) u.slurProb.modSrc2.load(); }, 4.0f },
        { "hexa_accprob", 0.2f, [] (const HexaDataUnit& u) { return u.accProb.value.load(); }, 0.2f },
    };

    for (const auto& c : cases)
    {
        HexaSeqData d;
        d.createParamMap();
        const auto before = valuesOf (d, 4);

        ASSERT_TRUE (d.isContain (c.id, c.value, 5)) << c.id;
        EXPECT_FLOAT_EQ (c.read (d.units[5]), c.expected) << c.id;
        EXPECT_EQ (valuesOf (d, 4), before) << c.id;
    }

    // Every identifier reads back what it stored, so a snapshot recall republishes it.
    for (int i = 0; i < HexaSeqData::numParams; ++i)
    {
        const auto& id = data.paramIds[i];
        const float v = someValueFor (id, i);
        data.isContain (id, v, 3);
        EXPECT_FLOAT_EQ (data.getParamValueAt (i, 3), v) << id;
    }
}

TEST_F (HexaSeqDataTest, modulationFlagsFollowTheirSlotsAndFamilies)
{
    const auto& u = data.units[0];

    // A slot counts only with both a source and a nonzero depth, and a cell is active when either
    // of its slots counts. The depth alone leaves the flag off here; source 2 then turns it on.
    data.isContain ("hexa_pitch2_moddep1", 0.3f, 0);
    EXPECT_FALSE (u.pitch[1].modActive.load());
    data.isContain ("hexa_pitch2_modsrc1", 2.0f, 0);
    EXPECT_TRUE (u.pitch[1].modActive.load());
    data.isContain ("hexa_pitch2_modsrc2", 5.0f, 0);
    data.isContain ("hexa_pitch2_moddep2", -0.4f, 0);
    // Slot 1 is emptied while slot 2 still holds source 5 at depth -0.4, so the flag has to stay
    // on until that depth is cleared too.
    data.isContain ("hexa_pitch2_moddep1", 0.0f, 0);
    EXPECT_TRUE (u.pitch[1].modActive.load());
    data.isContain ("hexa_pitch2_moddep2", 0.0f, 0);
    EXPECT_FALSE (u.pitch[1].modActive.load());

    data.isContain ("hexa_stepoct4_modsrc1", 1.0f, 0);
    data.isContain ("hexa_stepoct4_moddep1", 0.5f, 0);
    EXPECT_TRUE (u.octave[3].modActive.load());
    EXPECT_TRUE (u.octaveModActive.load());
    EXPECT_FALSE (u.stepActionModActive.load());
    // With the source at 0 the depth of 0.5 no longer counts, and the summary goes off too because
    // no other octave is modulated.
    data.isContain ("hexa_stepoct4_modsrc1", 0.0f, 0);
    EXPECT_FALSE (u.octaveModActive.load());

    data.isContain ("hexa_accprob_modsrc2", 6.0f, 0);
    data.isContain ("hexa_accprob_moddep2", 0.1f, 0);
    EXPECT_TRUE (u.accProb.modActive.load());
}

TEST_F (HexaSeqDataTest, initialiseAllResetsEveryFieldIncludingTheProbabilities)
{
    // Each field is moved off its init value first; otherwise a field that init() skips would pass
    // unnoticed.
    for (int i = 0; i < HexaSeqData::numParams; ++i)
        for (int s = 0; s < HexaSeqData::numSnapshots; ++s)
            data.isContain (data.paramIds[i], someValueFor (data.paramIds[i], i + s), s);

    data.init();

    // There is no createParamMap call here: reading by position has to give the init values
    // without the identifier map.
    const HexaSeqData fresh;

    for (int s = 0; s < HexaSeqData::numSnapshots; ++s)
    {
        EXPECT_EQ (valuesOf (data, s), valuesOf (fresh, s)) << s;
        EXPECT_EQ (flagsOf (data.units[(size_t) s]), flagsOf (fresh.units[0])) << s;
    }

    // Comparing with a new object only shows that init() and construction agree, so the
    // probabilities are pinned to numbers here.
    EXPECT_FLOAT_EQ (data.units[7].trigProb.value.load(), 1.0f);
    EXPECT_FLOAT_EQ (data.units[7].slurProb.value.load(), 0.0f);
    EXPECT_FLOAT_EQ (data.units[7].accProb.value.load(), 0.0f);
}

TEST_F (HexaSeqDataTest, snapshotTreeHoldsOnlyChangedUnitsAndRoundTrips)
{
    data.updateSnapVt();
    EXPECT_EQ (data.snapshotTree.getType().toString(), "Hexa_Snapshot");
    EXPECT_EQ (data.snapshotTree.getNumChildren(), 0);

    // A depth without a source modulates nothing, yet it makes the unit differ from its defaults,
    // so the unit is saved. The child is written whole, with the same 131 properties as
    // defaultTree.
    data.isContain ("hexa_centerstepact3_moddep1", 0.7f, 5);
    data.updateSnapVt();
    ASSERT_EQ (data.snapshotTree.getNumChildren(), 1);
    EXPECT_EQ (data.snapshotTree.getChild (0).getType().toString(), "snap6");
    EXPECT_EQ (data.snapshotTree.getChild (0).getNumProperties(), 131);
    EXPECT_EQ (data.defaultTree.getNumProperties(), 131);

    for (int i = 0; i < HexaSeqData::numParams; ++i)
        for (int s : { 0, 2, 11 })
            data.isContain (data.paramIds[i], someValueFor (data.paramIds[i], 3 * i + s), s);

    data.updateSnapVt();

    // Through XML text, as the plug-in state stores it.
    const auto xml = data.snapshotTree.createXml();
    ASSERT_NE (xml, nullptr);
    HexaSeqData loaded;
    loaded.createParamMap();
    loaded.units[8].trigProb.value.store (0.25f);    // no child for unit 8: back to init
    loaded.loadSnapshotStateFromVt (juce::ValueTree::fromXml (*xml));

    for (int s = 0; s < HexaSeqData::numSnapshots; ++s)
    {
        const auto want = valuesOf (data, s);
        const auto got = valuesOf (loaded, s);

        for (int i = 0; i < HexaSeqData::numParams; ++i)
            EXPECT_NEAR (got[(size_t) i], want[(size_t) i], 1.0e-6f) << s << " " << data.paramIds[i];

        EXPECT_EQ (flagsOf (loaded.units[(size_t) s]), flagsOf (data.units[(size_t) s])) << s;
    }

    // An invalid tree changes nothing.
    loaded.loadSnapshotStateFromVt ({});
    EXPECT_EQ (valuesOf (loaded, 2), valuesOf (data, 2));
}

TEST_F (HexaSeqDataTest, loadingAChildFillsMissingKeysWithTheirDefaults)
{
    juce::ValueTree tree ("Hexa_Snapshot");
    juce::ValueTree child ("snap5");
    // The child is filled while unit 4 still holds its defaults. The octave defaults differ, 0 for
    // the second and 1 for the third, so one shared fallback value could not satisfy both checks
    // below.
    data.units[4].getStateForVt (child);
    child.removeProperty ("hexa_stepoct2", nullptr);
    child.removeProperty ("hexa_stepoct3", nullptr);
    child.setProperty ("hexa_stepoct1", 0.5, nullptr);
    tree.appendChild (child, nullptr);

    // Written after the child was filled, these values exist only in memory. Loading has to
    // replace 0.2 with the default 1.0 and reset unit 3, rather than keep what was there.
    data.isContain ("hexa_stepoct3", 0.2f, 4);
    data.isContain ("hexa_pitch1", 9.0f, 3);
    data.loadSnapshotStateFromVt (tree);

    EXPECT_FLOAT_EQ (data.units[4].octave[0].value.load(), 0.5f);
    EXPECT_FLOAT_EQ (data.units[4].octave[1].value.load(), 0.0f);
    EXPECT_FLOAT_EQ (data.units[4].octave[2].value.load(), 1.0f);
    EXPECT_FLOAT_EQ (data.units[3].pitch[0].value.load(), 0.0f);    // missing child: init values
}

TEST_F (HexaSeqDataTest, outsideInputIsClampedDefaultedAndFlagsComeFromTheSlots)
{
    juce::ValueTree child ("snap1");
    data.units[0].getStateForVt (child);

    // Finite values outside the range go to the nearest limit, so -3.0 becomes 0 and 7.5 becomes
    // 1. Text that is not a finite number gives the field's default: "inf" for a pitch gives 0,
    // not the upper limit 12.
    child.setProperty ("hexa_stepact1", -3.0, nullptr);
    child.setProperty ("hexa_stepact2", 7.5, nullptr);
    child.setProperty ("hexa_centerstepact2", "nan", nullptr);
    child.setProperty ("hexa_pitch4", "inf", nullptr);
    child.setProperty ("hexa_pitch5", 99.0, nullptr);
    child.setProperty ("hexa_trigprob", -0.5, nullptr);
    // 1.0e12 does not fit an int, and converting it directly is undefined in C++, so the limit of
    // 12 has to apply before the conversion.
    child.setProperty ("hexa_pitch1_modsrc1", 1.0e12, nullptr);
    child.setProperty ("hexa_pitch1_moddep1", "not a number", nullptr);
    child.setProperty ("hexa_pitch2_moddep2", -5.0, nullptr);
    // Stored flags that contradict their slots.
    child.setProperty ("hexa_pitch3_modsrc2", 3, nullptr);
    child.setProperty ("hexa_pitch3_moddep2", 0.5, nullptr);
    child.setProperty ("hexa_pitch_modactivestate3", false, nullptr);
    child.setProperty ("hexa_stepoct_modactivestate1", true, nullptr);
    child.setProperty ("isstepoctmodactive", true, nullptr);

    juce::ValueTree tree ("Hexa_Snapshot");
    tree.appendChild (child, nullptr);
    // Going through XML turns the properties into text, so numbers and flags reach the loader as
    // strings.
    data.loadSnapshotStateFromVt (juce::ValueTree::fromXml (*tree.createXml()));

    const auto& u = data.units[0];
    EXPECT_FLOAT_EQ (u.stepAction[0].value.load(), 0.0f);
    EXPECT_FLOAT_EQ (u.stepAction[1].value.load(), 1.0f);
    EXPECT_FLOAT_EQ (u.centerAction[1].value.load(), 1.0f);    // default
    EXPECT_FLOAT_EQ (u.pitch[3].value.load(), 0.0f);           // default
    EXPECT_FLOAT_EQ (u.pitch[4].value.load(), 12.0f);
    EXPECT_FLOAT_EQ (u.trigProb.value.load(), 0.0f);
    EXPECT_EQ (u.pitch[0].modSrc1.load(), 12);
    EXPECT_FLOAT_EQ (u.pitch[0].modDep1.load(), 0.0f);
    EXPECT_FLOAT_EQ (u.pitch[1].modDep2.load(), -1.0f);
    EXPECT_TRUE (u.pitch[2].modActive.load());
    // Source 12 is set, but the unreadable depth became 0, so the slot does not count.
    EXPECT_TRUE (u.pitch[0].modActive.load() == false);
    EXPECT_FALSE (u.octave[0].modActive.load());
    EXPECT_FALSE (u.octaveModActive.load());
}

TEST_F (HexaSeqDataTest, copyTakesEveryFieldAndFlag)
{
    for (int i = 0; i < HexaSeqData::numParams; ++i)
        data.isContain (data.paramIds[i], someValueFor (data.paramIds[i], i), 2);

    // copyFrom is called on the destination. Unit 9 still holds its defaults, so a field left out
    // of the copy shows up in one of the two comparisons.
    data.units[9].copyFrom (data.units[2]);

    EXPECT_EQ (valuesOf (data, 9), valuesOf (data, 2));
    EXPECT_EQ (flagsOf (data.units[9]), flagsOf (data.units[2]));
}
