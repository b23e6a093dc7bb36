/*
 * Checks how Euclidean sequencer settings are stored per snapshot, saved to and loaded from a
 * juce::ValueTree, and how finished step patterns pass from a writer to a reader. Values go in
 * through isContain(), which both reports whether it knows an identifier and stores the value in
 * the given snapshot; every instance written that way here has had createParamMap() called first.
 * They come back out by position through getParamValueAt(). valuesOf() and flagsOf() flatten a
 * snapshot into vectors, so whole snapshots can be compared before and after an operation. Pattern
 * tests use setTrkPatterns() on one side and hasNewPatterns() with acquirePublishedPatterns() on
 * the other.
 */
#include "seqmodes/EuclidSeqData.h"

#include "params/QmMidiFX_ParamProfile.h"
#include "params/QmParamIndex.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace
{
struct EuclidSeqDataTest : ::testing::Test
{
    EuclidSeqDataTest() { data.createParamMap(); }

    // Every stored value of one unit in identifier order ("_prob" positions read as 0).
    static std::vector<float> valuesOf (const EuclidSeqData& d, int snapshot)
    {
        std::vector<float> v;

        for (int i = 0; i < EuclidSeqData::numParams; ++i)
        {
            // Starts again at 0 for each position, so a parameter that getParamValueAt() refuses
            // adds 0 instead of the previous value and the vector keeps one entry per identifier.
            float x = 0.0f;
            d.getParamValueAt (i, snapshot, x);
            v.push_back (x);
        }

        return v;
    }

    // The activity flags are derived state with no parameter of their own, so valuesOf() cannot
    // show a stale one. They are listed track by track, then control by control.
    static std::vector<bool> flagsOf (const EuclidDataUnit& u)
    {
        std::vector<bool> f;

        for (const auto& t : u.tracks)
            for (const auto& c : t.controls)
                f.push_back (c.modActive.load());

        return f;
    }

    // A value in range of the identifier's parameter that differs from its default.
    static float someValueFor (const juce::String& id, int salt)
    {
        // Source and depth identifiers end in a slot digit, as in "euclid_trk4_gate_modsrc2",
        // which is why these two checks use contains() while the later ones use endsWith().
        if (id.contains ("_modsrc"))      return (float) (1 + salt % 12);
        // Runs from -0.9 to 0.387 and steps over 0 (salt 69 gives -0.003, salt 70 gives 0.01), so
        // a depth written here is never the inactive value.
        if (id.contains ("_moddep"))      return -0.9f + 0.013f * (float) (salt % 100);
        if (id.endsWith ("_onoff"))       return 0.0f;
        if (id.endsWith ("_prelmode"))    return 1.0f;
        if (id.endsWith ("_pmodrng"))     return (float) (1 + salt % 4);
        if (id.endsWith ("_pitch"))       return (float) (salt % 128 == 60 ? 61 : salt % 128);
        if (id.endsWith ("_velo") || id.endsWith ("_gate") || id.endsWith ("_prob"))
            return 0.05f + 0.009f * (float) (salt % 100);
        // Covers -60 to 60. Salt 60 would give 0, so it yields 5 instead.
        if (id.endsWith ("_pshift"))      return (float) (salt % 121 - 60 == 0 ? 5 : salt % 121 - 60);
        return (float) (salt % 16);
    }

    EuclidSeqData data;
};
} // namespace

TEST_F (EuclidSeqDataTest, claimsTheCatalogueSectionInOrderWithItsDefaults)
{
    const QmMidiFX_ParamProfile profile;
    ASSERT_EQ (data.paramIds.size(), EuclidSeqData::numParams);

    for (int i = 0; i < EuclidSeqData::numParams; ++i)
    {
        // The section is contiguous in the catalogue: position i here must match the catalogue
        // index that lies i places after the first Euclid parameter. An identifier inserted or
        // moved on one side alone shifts the positions after it and fails from there on.
        const int index = QmParamIndex::euclid_trk1_onoff + i;
        EXPECT_EQ (data.paramIds[i], profile.getParamID (index)) << i;

        // -1 is only a starting value; it is compared with the catalogue default solely when the
        // read reports a stored value.
        float v = -1.0f;
        const bool stored = data.getParamValueAt (i, 6, v);
        EXPECT_EQ (stored, ! data.paramIds[i].endsWith ("_prob")) << data.paramIds[i];

        if (stored)
            EXPECT_FLOAT_EQ (v, profile.getDefVal (index)) << data.paramIds[i];
    }
}

// Each case writes one identifier to snapshot 1 of a new instance, reads the field directly
// through its accessor, and then confirms that snapshot 0 is unchanged. The values also fix the
// conversions: "onoff" needs more than 0.5 to switch on, "prelmode" is already on at 0.2, and a
// source of 5.7 is cut to 5.
TEST_F (EuclidSeqDataTest, eachIdentifierLandsInItsFieldOfTheNamedUnitOnly)
{
    using U = EuclidDataUnit;
    struct Case
    {
        const char* id;
        float value;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        float (*read) (const EuclidDataUnit&);
        float expected;
    };

    const std::vector<Case> cases {
        { "euclid_trk1_onoff", 0.5f, [] (const U& u) { return (float) u.tracks[0].onOff.load(); }, 0.0f },
        { "euclid_trk1_onoff", 0.51f, [] (const U& u) { return (float) u.tracks[0].onOff.load(); }, 1.0f },
        { "euclid_trk1_prelmode", 0.2f, [] (const U& u) { return (float) u.tracks[0].relativeMode.load(); }, 1.0f },
        { "euclid_trk2_pmodrng", 3.0f, [] (const U& u) { return u.tracks[1].pitchModRange.load(); }, 3.0f },
        { "euclid_trk3_pulse_moddep2", -0.5f, [] (const U& u) { return u.tracks[2][U::pulses].modDep2.load(); }, -0.5f },
        { "euclid_trk4_gate_modsrc2", 5.7f, [] (const U& u) { return (float) u.tracks[3][U::gate].modSrc2.load(); }, 5.0f },
        { "euclid_trk4_rot", 9.0f, [] (const U& u) { return u.tracks[3][U::rotation].value.load(); }, 9.0f },
        { "euclid_trk2_pshift", -12.0f, [] (const U& u) { return u.tracks[1][U::pitchShift].value.load(); }, -12.0f },
        { "euclid_trk3_acc_moddep1", 0.25f, [] (const U& u) { return u.tracks[2][U::accent].modDep1.load(); }, 0.25f },
    };

    for (const auto& c : cases)
    {
        EuclidSeqData d;
        d.createParamMap();
        const auto before = valuesOf (d, 0);

        ASSERT_TRUE (d.isContain (c.id, c.value, 1)) << c.id;
        EXPECT_FLOAT_EQ (c.read (d.units[1]), c.expected) << c.id;
        EXPECT_EQ (valuesOf (d, 0), before) << c.id;
    }

    // A track number beyond 4 and an identifier of another mode must both be refused, so that the
    // caller can tell that nothing was stored.
    EXPECT_FALSE (data.isContain ("euclid_trk5_steps", 1.0f, 0));
    EXPECT_FALSE (data.isContain ("hexa_pitch1", 1.0f, 0));

    // The probability is claimed but stored nowhere.
    const auto before = valuesOf (data, 0);
    EXPECT_TRUE (data.isContain ("euclid_trk2_prob", 0.3f, 0));
    EXPECT_EQ (valuesOf (data, 0), before);

    // With depth 2 still 0, a second source alone does not activate the gate.
    data.isContain ("euclid_trk4_gate_modsrc2", 5.7f, 0);
    EXPECT_FALSE (data.units[0].tracks[3][EuclidDataUnit::gate].modActive.load());

    // Reading back straight after each write covers the identifiers missing from the table above.
    // The "_prob" positions drop out because getParamValueAt() returns false for them.
    for (int i = 0; i < EuclidSeqData::numParams; ++i)
    {
        const auto& id = data.paramIds[i];
        const float v = someValueFor (id, i);
        data.isContain (id, v, 7);

        float got = 0.0f;

        if (data.getParamValueAt (i, 7, got))
            EXPECT_FLOAT_EQ (got, v) << id;
    }
}

// All four tracks start with the flag raised, so the first take returns true and clears it, and
// the second returns false. After that only steps and pulses, including their modulation sources
// and depths, may raise it again, whichever snapshot is written.
TEST_F (EuclidSeqDataTest, onlyStepAndPulseFieldsRaiseTheRebuildFlag)
{
    for (int t = 0; t < 4; ++t)
        EXPECT_TRUE (data.takePatternRebuild (t)) << t;

    for (int t = 0; t < 4; ++t)
        EXPECT_FALSE (data.takePatternRebuild (t)) << t;

    const std::vector<std::pair<const char*, bool>> cases {
        { "euclid_trk3_rot", false }, { "euclid_trk3_pitch", false }, { "euclid_trk3_velo", false },
        { "euclid_trk3_rot_moddep1", false }, { "euclid_trk3_onoff", false },
        { "euclid_trk3_steps", true }, { "euclid_trk3_pulse", true }, { "euclid_trk3_steps_moddep1", true },
        { "euclid_trk3_pulse_modsrc2", true },
    };

    for (const auto& [id, raises] : cases)
    {
        data.isContain (id, 1.0f, 9);    // any snapshot
        EXPECT_EQ (data.isPatternRebuildPending (2), raises) << id;
        EXPECT_FALSE (data.isPatternRebuildPending (1)) << id;
        // Clears the flag between cases; otherwise one raised by "euclid_trk3_steps" would let the
        // following cases pass without raising anything themselves.
        data.takePatternRebuild (2);
    }
}

TEST_F (EuclidSeqDataTest, initialiseAllResetsEveryFieldOfEveryTrack)
{
    // Adding s to the salt gives neighbouring snapshots different contents, so a reset that
    // reached only some of them would show up.
    for (int i = 0; i < EuclidSeqData::numParams; ++i)
        for (int s = 0; s < EuclidSeqData::numSnapshots; ++s)
            data.isContain (data.paramIds[i], someValueFor (data.paramIds[i], i + s), s);

    data.init();
    // Needs no parameter map, since it is only read by position. Its snapshot 0 supplies the
    // reference flags for all snapshots.
    const EuclidSeqData fresh;

    for (int s = 0; s < EuclidSeqData::numSnapshots; ++s)
    {
        EXPECT_EQ (valuesOf (data, s), valuesOf (fresh, s)) << s;
        EXPECT_EQ (flagsOf (data.units[(size_t) s]), flagsOf (fresh.units[0])) << s;
    }
}

// An unchanged snapshot gets no child at all, whereas a single changed value writes the complete
// set of 172 properties. Child names count from 1, so snapshot 0 becomes "snap1".
TEST_F (EuclidSeqDataTest, snapshotTreeHoldsOnlyChangedUnitsAndRoundTrips)
{
    data.updateSnapVt();
    EXPECT_EQ (data.snapshotTree.getType().toString(), "Euclid_Snapshot");
    EXPECT_EQ (data.snapshotTree.getNumChildren(), 0);
    EXPECT_EQ (data.defaultTree.getNumProperties(), 172);

    data.isContain ("euclid_trk4_velo", 0.9f, 0);
    data.updateSnapVt();
    ASSERT_EQ (data.snapshotTree.getNumChildren(), 1);
    const auto child = data.snapshotTree.getChild (0);
    EXPECT_EQ (child.getType().toString(), "snap1");
    EXPECT_EQ (child.getNumProperties(), 172);

    for (int i = 0; i < child.getNumProperties(); ++i)
    {
        EXPECT_FALSE (child.getPropertyName (i).toString().endsWith ("_prob"));
        EXPECT_FALSE (child.getPropertyName (i).toString().contains ("modactive"));
    }

    // Snapshots 1, 4 and 11 leave gaps between the children, so loading has to go by the child's
    // name and not by its place in the tree. Snapshot 0 still holds the velocity set above.
    for (int i = 0; i < EuclidSeqData::numParams; ++i)
        for (int s : { 1, 4, 11 })
            data.isContain (data.paramIds[i], someValueFor (data.paramIds[i], 5 * i + s), s);

    data.updateSnapVt();
    // Going through XML turns every property into text, so the load below must parse strings back
    // into numbers. That is why values are compared within 1.0e-6 and not exactly.
    const auto xml = data.snapshotTree.createXml();
    ASSERT_NE (xml, nullptr);

    EuclidSeqData loaded;
    loaded.createParamMap();
    loaded.units[6].tracks[0].onOff.store (false);    // no child: back to init
    loaded.loadSnapshotStateFromVt (juce::ValueTree::fromXml (*xml));

    for (int s = 0; s < EuclidSeqData::numSnapshots; ++s)
    {
        const auto want = valuesOf (data, s);
        const auto got = valuesOf (loaded, s);

        for (int i = 0; i < EuclidSeqData::numParams; ++i)
            EXPECT_NEAR (got[(size_t) i], want[(size_t) i], 1.0e-6f) << s << " " << data.paramIds[i];

        // The tree holds no flags; loading derives them from the slots.
        EXPECT_EQ (flagsOf (loaded.units[(size_t) s]), flagsOf (data.units[(size_t) s])) << s;
    }

    EXPECT_TRUE (loaded.units[6].tracks[0].onOff.load());
    EXPECT_TRUE (loaded.units[4].tracks[2][EuclidDataUnit::pitch].modActive.load());

    // An invalid tree is ignored and does not reset anything: snapshot 4 keeps the values just
    // loaded.
    loaded.loadSnapshotStateFromVt ({});
    EXPECT_EQ (valuesOf (loaded, 4), valuesOf (data, 4));
}

// Starts from a complete valid child for snapshot 1 and spoils single properties. Missing or
// non-finite values fall back to that track's default (steps 15 on track 1, 7 on track 2), while
// finite ones are clamped to the nearest limit: -40 pulses become 0, a rotation of 1.0e30 becomes
// 15 and source 77 becomes 12.
TEST_F (EuclidSeqDataTest, outsideInputIsDefaultedAndClamped)
{
    juce::ValueTree child ("snap2");
    data.units[1].getStateForVt (child);
    child.removeProperty ("euclid_trk1_steps", nullptr);
    child.setProperty ("euclid_trk2_steps", "nan", nullptr);
    child.setProperty ("euclid_trk2_pulse", -40.0, nullptr);
    child.setProperty ("euclid_trk3_rot", 1.0e30, nullptr);
    // Minus infinity counts as unusable and not as very low, so the pitch returns to its default
    // of 67 instead of the lower limit.
    child.setProperty ("euclid_trk3_pitch", "-inf", nullptr);
    child.setProperty ("euclid_trk4_pshift", 500.0, nullptr);
    // Text without a number converts to 0, which is finite and in range, so 0 is stored and not
    // the default.
    child.setProperty ("euclid_trk4_velo", "garbage", nullptr);
    child.setProperty ("euclid_trk4_pmodrng", 9.0, nullptr);
    child.setProperty ("euclid_trk1_pitch_modsrc1", 77, nullptr);
    // The depth must be non-zero for the flag check at the end: a slot counts as active only with
    // both a source and a depth.
    child.setProperty ("euclid_trk1_pitch_moddep1", 0.5, nullptr);

    juce::ValueTree tree ("Euclid_Snapshot");
    tree.appendChild (child, nullptr);
    data.loadSnapshotStateFromVt (juce::ValueTree::fromXml (*tree.createXml()));

    using U = EuclidDataUnit;
    const auto& u = data.units[1];
    EXPECT_FLOAT_EQ (u.tracks[0][U::steps].value.load(), 15.0f);
    EXPECT_FLOAT_EQ (u.tracks[1][U::steps].value.load(), 7.0f);
    EXPECT_FLOAT_EQ (u.tracks[1][U::pulses].value.load(), 0.0f);
    EXPECT_FLOAT_EQ (u.tracks[2][U::rotation].value.load(), 15.0f);
    EXPECT_FLOAT_EQ (u.tracks[2][U::pitch].value.load(), 67.0f);
    EXPECT_FLOAT_EQ (u.tracks[3][U::pitchShift].value.load(), 60.0f);
    EXPECT_FLOAT_EQ (u.tracks[3][U::velocity].value.load(), 0.0f);
    EXPECT_FLOAT_EQ (u.tracks[3].pitchModRange.load(), 4.0f);
    EXPECT_EQ (u.tracks[0][U::pitch].modSrc1.load(), 12);
    EXPECT_TRUE (u.tracks[0][U::pitch].modActive.load());
}

TEST_F (EuclidSeqDataTest, copyTakesEveryFieldAndFlag)
{
    for (int i = 0; i < EuclidSeqData::numParams; ++i)
        data.isContain (data.paramIds[i], someValueFor (data.paramIds[i], i), 3);

    data.units[10].copyFrom (data.units[3]);
    EXPECT_EQ (valuesOf (data, 10), valuesOf (data, 3));
    EXPECT_EQ (flagsOf (data.units[10]), flagsOf (data.units[3]));
    // The copy takes the contents but not the identity: unit 10 must keep its own index.
    EXPECT_EQ (data.units[10].snapshotIndex, 10);
}

TEST_F (EuclidSeqDataTest, publishedPatternsAreRotatedAndTheReaderKeepsItsSet)
{
    EXPECT_FALSE (data.hasNewPatterns());
    EXPECT_EQ (data.acquirePublishedPatterns()[0].length, 0);

    EuclidPatternSet patterns;

    for (auto& p : patterns)
        for (bool b : { true, false, false, false, true, false, false, false })
            p.append (b);

    const auto asText = [] (const EuclidPattern& p)
    {
        juce::String s;
        for (int i = 0; i < p.length; ++i) s << (p.isPulse (i) ? "x" : ".");
        return s;
    };

    // The patterns have 8 steps, so a rotation of 10 wraps to 2 and moves the pulses from steps 0
    // and 4 to 2 and 6. A rotation of 8 is a full turn, and -3 counts as no rotation; wrapped to 5
    // it would have given ".x...x..".
    data.setTrkPatterns (patterns, { 10, 8, 0, -3 });
    ASSERT_TRUE (data.hasNewPatterns());
    const auto& taken = data.acquirePublishedPatterns();
    EXPECT_FALSE (data.hasNewPatterns());
    EXPECT_EQ (asText (taken[0]), "..x...x.");
    EXPECT_EQ (asText (taken[1]), "x...x...");
    EXPECT_EQ (asText (taken[2]), "x...x...");
    EXPECT_EQ (asText (taken[3]), "x...x...");

    // Later publications never touch the set the reader holds.
    const auto held = taken;

    for (int r = 1; r < 20; ++r)
        data.setTrkPatterns (patterns, { r, r, r, r });

    // taken is a reference into the exchange, so it has to be compared with the copy before the
    // next acquire call.
    EXPECT_EQ (taken, held);
    EXPECT_TRUE (data.hasNewPatterns());
    // Of the 19 unread publications only the last one counts: 19 wraps to 3, which puts the pulses
    // on steps 3 and 7.
    EXPECT_EQ (asText (data.acquirePublishedPatterns()[0]), asText (patterns[0].rotatedRight (19)));
}

TEST_F (EuclidSeqDataTest, concurrentPublishingNeverTearsASet)
{
    // The writer publishes sets whose four tracks always agree; a torn read would mix them.
    std::atomic<bool> done { false };
    std::thread writer ([&]
    {
        EuclidPatternSet patterns;

        for (auto& p : patterns)
            for (int i = 0; i < 16; ++i)
                p.append (i == 0);

        // Each publication moves the single pulse one step on, so tracks taken from two
        // neighbouring sets would differ and be counted.
        for (int i = 0; i < 200000; ++i)
            data.setTrkPatterns (patterns, { i % 16, i % 16, i % 16, i % 16 });

        done = true;
    });

    int mismatches = 0, taken = 0;

    while (! done.load())
    {
        if (! data.hasNewPatterns())
            continue;

        const auto& set = data.acquirePublishedPatterns();
        ++taken;

        for (size_t t = 1; t < set.size(); ++t)
            mismatches += set[t] == set[0] ? 0 : 1;
    }

    writer.join();

    // The last set can arrive after the loop's final check, or the writer may finish before the
    // loop runs at all. Picking it up here means that at least one set is taken in either case.
    if (data.hasNewPatterns())
    {
        const auto& set = data.acquirePublishedPatterns();
        ++taken;

        for (size_t t = 1; t < set.size(); ++t)
            mismatches += set[t] == set[0] ? 0 : 1;
    }

    EXPECT_EQ (mismatches, 0);
    EXPECT_GT (taken, 0);
}
