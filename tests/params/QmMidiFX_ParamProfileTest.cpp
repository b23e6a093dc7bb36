/*
 * Pins down the parameter catalogue, whose entries are found by position, by id string or by a
 * hash of that string. The tests read one shared catalogue through small helpers that split
 * companion ids, compare ranges and rebuild the VST3 id. One pass checks the rules for each entry
 * and counts the kinds; others check how companions are grouped, that hashes are distinct, a table
 * of known entries, the lookup by id, and that the constants in QmParamIndex point at the entries
 * they name. Inserting or removing an entry shifts the indices behind it and shows up here.
 */
#include "params/QmMidiFX_ParamProfile.h"
#include "params/QmParamIndex.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace
{
// Built once at the first call and then shared by the tests, which can only read it.
const QmMidiFX_ParamProfile& catalogue()
{
    static const QmMidiFX_ParamProfile profile;
    return profile;
}

// Used for bounds and defaults of stepped parameters: -24 passes, 0.5 does not, and NaN fails
// because it equals nothing.
bool isWholeNumber (float v) { return std::floor (v) == v; }

// "<stem>_modsrc<k>" / "<stem>_moddep<k>": fills stem, isSource and slot.
bool splitCompanion (const juce::String& id, juce::String& stem, bool& isSource, int& slot)
{
    // Both tags are seven characters long, which the offset at + 7 below depends on; a tag of
    // another length would need its own offset.
    for (const char* tag : { "_modsrc", "_moddep" })
    {
        // The last occurrence is taken, so the tag has to be followed by nothing but the slot
        // number. In seq_pitch16_moddep2 the tag starts at 11, the number at 18, and the result is
        // stem seq_pitch16, slot 2, not a source.
        const auto at = id.lastIndexOf (tag);
        // -1 means the tag is absent, 0 that no stem stands before it; neither is a companion.
        if (at <= 0)
            continue;
        const auto number = id.substring (at + 7);
        // A tag without digits, or with other text behind it, does not count either; the range of
        // the number is left to the caller.
        if (number.isEmpty() || ! number.containsOnly ("0123456789"))
            continue;
        // The outputs are written only here, so on false they keep whatever the caller put in.
        stem = id.substring (0, at);
        isSource = juce::String (tag) == "_modsrc";
        slot = number.getIntValue();
        return true;
    }
    return false;
}

// All three values must match exactly; the skew is not looked at here but in the rules test.
bool hasRange (int i, float start, float end, float interval)
{
    const auto r = catalogue().getValRange (i);
    return r.start == start && r.end == end && r.interval == interval;
}

// The VST3 parameter id that JUCE 7.0.5's wrapper derives from a parameter id string
// (generateVSTParamIDForParam): the 32-bit multiply-by-31 string hash over the
// characters, with the sign bit cleared because JUCE_USE_STUDIO_ONE_COMPATIBLE_PARAMETERS
// defaults to 1.
std::uint32_t vst3ParamId (const juce::String& id)
{
    // Unsigned arithmetic wraps at 32 bits by definition, where a signed int would overflow on
    // longer ids.
    std::uint32_t hash = 0;
    for (auto p = id.getCharPointer(); ! p.isEmpty();)
        hash = 31u * hash + (std::uint32_t) p.getAndAdvance();
    // Clearing the sign bit folds the hash to 31 bits, so two strings whose hashes differ only in
    // that bit end up with one id.
    return hash & 0x7fffffffu;
}
} // namespace

TEST (QmMidiFX_ParamProfile, catalogueTotalsAndEntryRules)
{
    const auto& c = catalogue();
    const int n = QmMidiFX_ParamProfile::numParams;

    // A changed count means entries were added or removed, which also moves the totals and the
    // fixed indices used below.
    ASSERT_EQ (n, 2567);
    // The four arrays run in parallel by index; the loop relies on it, so a wrong size ends the
    // test at once.
    ASSERT_EQ (c.paramIDs.size(), n);
    ASSERT_EQ (c.paramNames.size(), n);
    ASSERT_EQ (c.ranges.size(), n);
    ASSERT_EQ (c.defaults.size(), n);

    // Tallies for the totals behind the loop. Stepped and continuous split the whole catalogue in
    // two; sources belong to the stepped half, depths to the continuous one.
    int numStepped = 0, numContinuous = 0, numSources = 0, numDepths = 0;
    // Names may repeat, ids may not, so names are counted and ids collected in a set.
    std::map<std::string, int> nameCount;
    std::set<std::string> ids;

    for (int i = 0; i < n; ++i)
    {
        SCOPED_TRACE ("index " + std::to_string (i) + " " + c.getParamID (i).toStdString());
        const auto id = c.getParamID (i);
        const auto name = c.getParamName (i);
        const auto r = c.getValRange (i);
        const float def = c.getDefVal (i);

        EXPECT_FALSE (id.isEmpty());
        // Lower case letters, digits and underscore only. All of these are ASCII, so the hash sees
        // the same numbers whether it goes by character or by byte.
        EXPECT_TRUE (id.containsOnly ("abcdefghijklmnopqrstuvwxyz0123456789_"));
        // insert reports false in second when the id is already there.
        EXPECT_TRUE (ids.insert (id.toStdString()).second) << "duplicate identifier";

        EXPECT_FALSE (name.isEmpty());
        EXPECT_EQ (c.getParamLabel (i), name);
        ++nameCount[name.toStdString()];

        EXPECT_LT (r.start, r.end);
        // Skew 1 without symmetry makes the mapping linear: halfway through -24 to 24 is 0.
        EXPECT_EQ (r.skew, 1.0f);
        EXPECT_FALSE (r.symmetricSkew);
        // The getters for the bounds must give the same figures as the range object.
        EXPECT_EQ (c.getMinVal (i), r.start);
        EXPECT_EQ (c.getMaxVal (i), r.end);
        // The default may lie on a bound, as it does for seq_size with 15 in 0 to 15.
        EXPECT_GE (def, r.start);
        EXPECT_LE (def, r.end);
        EXPECT_EQ (c.defaults[i], def);

        // Only two intervals are allowed: 1 for whole steps, 0 for a continuous range.
        if (r.interval == 1.0f)
        {
            ++numStepped;
            // Steps of 1 are counted from the lower bound, so whole bounds keep each step on a
            // whole number, and a fractional default would fall between two steps.
            EXPECT_TRUE (isWholeNumber (r.start) && isWholeNumber (r.end) && isWholeNumber (def));
        }
        else
        {
            EXPECT_EQ (r.interval, 0.0f);
            ++numContinuous;
        }

        juce::String stem;
        bool isSource = false;
        int slot = 0;
        if (splitCompanion (id, stem, isSource, slot))
        {
            // splitCompanion takes any number, so this is where a slot 0 or 3 is caught.
            EXPECT_TRUE (slot == 1 || slot == 2);
            EXPECT_EQ (def, 0.0f);
            if (isSource)
            {
                EXPECT_TRUE (hasRange (i, 0, 12, 1));
                // Counted only with the right range, so the total below fails along with the
                // check.
                numSources += hasRange (i, 0, 12, 1) ? 1 : 0;
            }
            else
            {
                EXPECT_TRUE (hasRange (i, -1, 1, 0));
                numDepths += hasRange (i, -1, 1, 0) ? 1 : 0;
            }
        }
    }

    // Every entry is one or the other: 1531 + 1036 = 2567. Taking the companions out leaves 1531 -
    // 557 = 974 stepped and 1036 - 557 = 479 continuous parameters.
    EXPECT_EQ (numStepped, 1531);
    EXPECT_EQ (numContinuous, 1036);
    EXPECT_EQ (numSources, 557);
    EXPECT_EQ (numDepths, 557);
    // Names are matched whole, so Dummy does not include Dummy1 or Dummy2; operator[] gives 0 for
    // a name that never occurred.
    EXPECT_EQ (nameCount["Dummy"], 21);
    EXPECT_EQ (nameCount["Dummy1"], 6);
    EXPECT_EQ (nameCount["Dummy2"], 6);

    // In the table further down these three are rec_arm, steparrow1 and steparrow2.
    EXPECT_EQ (c.nonAutomatable, (juce::Array<int> { 2548, 2549, 2550 }));
    EXPECT_EQ (c.getParamID (0), "seq_mode");
    EXPECT_EQ (c.getParamID (n - 1), "miditrig_lock");
}

// Every slot stands together in the order source 1, source 2, depth 1, depth 2, behind its
// parameter; only the note echo's time slot lacks a parameter of its own. Names follow
// "<name> ModS<k>" except for the 168 companions whose names are listed one by one.
TEST (QmMidiFX_ParamProfile, companionsStandTogetherBehindTheirParameter)
{
    const auto& c = catalogue();

    // What is found for one stem, in catalogue order; both vectors grow together, so the same
    // position means the same companion.
    struct Slots
    {
        std::vector<int> indices;
        std::vector<juce::String> suffixes;
    };
    // A stem's entries need not be neighbours for this map to collect them, so a gap is seen
    // afterwards instead of splitting the group.
    std::map<std::string, Slots> byStem;
    int numOddNames = 0;

    for (int i = 0; i < QmMidiFX_ParamProfile::numParams; ++i)
    {
        juce::String stem;
        bool isSource = false;
        int slot = 0;
        if (! splitCompanion (c.getParamID (i), stem, isSource, slot))
            continue;

        auto& s = byStem[stem.toStdString()];
        s.indices.push_back (i);
        // Cutting off the stem leaves the tag and number, for example _modsrc1.
        s.suffixes.push_back (c.getParamID (i).substring (stem.length()));

        // -1 when no parameter carries the stem. The expected name then begins with "?", so the
        // two companions of fx_necho_delay, both called Dummy, count as odd.
        const int owner = c.getParamIndexFromString (stem);
        const auto standard = (owner >= 0 ? c.getParamName (owner) : juce::String ("?"))
                              + (isSource ? " ModS" : " ModD") + juce::String (slot);
        // Compared letter by letter: "Acid Pitch1 ModS1" matches its parameter Acid Pitch1, while
        // "DarkSeq Dir1 ModS1" differs from DarkSEQ Dir1 in case alone and is counted.
        numOddNames += c.getParamName (i) == standard ? 0 : 1;
    }

    int twoSlots = 0, oneSlot = 0;
    for (const auto& [stem, s] : byStem)
    {
        SCOPED_TRACE (stem);
        // Four entries mean two slots. Any other number is held against the one-slot list, so a
        // stem with one or three entries fails at the comparison.
        const bool two = s.indices.size() == 4;
        const std::vector<juce::String> expected = two
            ? std::vector<juce::String> { "_modsrc1", "_modsrc2", "_moddep1", "_moddep2" }
            : std::vector<juce::String> { "_modsrc1", "_moddep1" };
        EXPECT_EQ (s.suffixes, expected);
        // No gap is allowed: seq_pitch1 starts at 98 and takes 98 to 101, so the sixteenth step
        // ends at 98 + 15 * 4 + 3 = 161.
        for (size_t k = 1; k < s.indices.size(); ++k)
            EXPECT_EQ (s.indices[k], s.indices[0] + (int) k);

        // The parameter has to come first but not directly before: seq_pitch1 stands at 82 and its
        // slots begin at 98, because the sixteen pitches form a run of their own ahead of the
        // companions.
        const int owner = c.getParamIndexFromString (stem);
        if (stem == "fx_necho_delay")
            EXPECT_EQ (owner, -1);
        else
            EXPECT_TRUE (owner >= 0 && owner < s.indices.front()) << "parameter must precede its slots";

        (two ? twoSlots : oneSlot)++;
    }

    // Agrees with the totals per kind: 2 * 220 + 117 = 557 sources, and as many depths.
    EXPECT_EQ (twoSlots, 220);
    EXPECT_EQ (oneSlot, 117);
    EXPECT_EQ (numOddNames, 168);
}

// The VST3 wrapper identifies parameters to hosts by a hash of the id string: two ids with
// the same hash would make one of them unreachable for automation.
TEST (QmMidiFX_ParamProfile, vst3ParameterIdsAreDistinctAndClearOfWrapperIds)
{
    const auto& c = catalogue();

    // Ids that the wrapper uses for parameters of its own; a catalogue entry with one of these
    // would clash with it.
    constexpr std::uint32_t bypassId = 0x62797073;         // 'byps'
    constexpr std::uint32_t programId = 0x70727374;        // 'prst'
    constexpr std::uint32_t midiCcFirst = 0x6d636d00;      // 'mdm*'
    // 16 * 130 = 2080 ids in a row, from midiCcFirst up to but not including midiCcFirst + 2080.
    constexpr std::uint32_t midiCcCount = 16u * 130u;      // channels x kCountCtrlNumber

    // Maps each hash to the first index that produced it.
    std::map<std::uint32_t, int> seen;
    for (int i = 0; i < QmMidiFX_ParamProfile::numParams; ++i)
    {
        const auto id = c.getParamID (i);
        const auto vstId = vst3ParamId (id);
        SCOPED_TRACE (id.toStdString());

        // JUCE's own hash has to agree with the rebuilt one. hashCode returns a signed int, hence
        // the cast before the mask.
        EXPECT_EQ (vstId, (std::uint32_t) id.hashCode() & 0x7fffffffu);
        EXPECT_NE (vstId, bypassId);
        EXPECT_NE (vstId, programId);
        EXPECT_FALSE (vstId >= midiCcFirst && vstId < midiCcFirst + midiCcCount);

        // On a clash emplace keeps the older entry, so the message names the index that took the
        // id first.
        const auto [it, fresh] = seen.emplace (vstId, i);
        EXPECT_TRUE (fresh) << "same VST3 id as index " << it->second;
    }

    // The reproduced hash itself, on fixed values.
    EXPECT_EQ (vst3ParamId ("a"), 97u);
    // 31 * 97 + 98 = 3105; "ba" would give 31 * 98 + 97 = 3135, so the order of the characters
    // matters.
    EXPECT_EQ (vst3ParamId ("ab"), 31u * 97u + 98u);
}

TEST (QmMidiFX_ParamProfile, spotEntriesAcrossEveryBlock)
{
    // One expected entry: position, id, name, range and default as they must stand in the
    // catalogue.
    struct Spot
    {
        int index;
        const char* id;
        const char* name;
        float start, end, interval, def;
    };

    // Rows at both ends of a run fix its length without listing it: acid pitches 82 and 97, their
    // companions 98 and 161. Repeated blocks show their stride the same way. A modulation unit
    // takes 145 entries, as 1639 and 1784 show, so mod4_sah_smth is at 1783 + 3 * 145 = 2218; a
    // Euclid track takes 44, so prob goes from 1506 to 1506 + 3 * 44 = 1638. Names are held as
    // they are: hexa_pitch1 goes with Hexa Pitch0, and two entries may share one.
    const Spot spots[] = {
        // global sequencer and shared controls
        { 0, "seq_mode", "SEQ Mode", 0, 5, 1, 0 },
        { 1, "seq_clock", "SEQ Clock", 0, 9, 1, 7 },
        { 4, "seq_midich", "Midi CH", 0, 15, 1, 0 },
        { 10, "seq_clkmul", "SEQ Clock Mul", 0, 1, 0, 0.5f },
        { 25, "seq_size", "SEQ Size", 0, 15, 1, 15 },
        { 45, "seq_reset", "SEQ Reset", 0, 1024, 1, 0 },
        { 49, "seq_reset_moddep2", "SEQ Reset ModD2", -1, 1, 0, 0 },
        { 50, "darkseq_dir1", "DarkSEQ Dir1", 0, 2, 1, 0 },
        { 51, "darkseq_dir1_modsrc1", "DarkSeq Dir1 ModS1", 0, 12, 1, 0 },
        { 54, "darkseq_dir1_moddep2", "DarkSeq Dir1 ModD2", -1, 1, 0, 0 },
        { 60, "darkseq_oct1", "DarkSEQ Oct1", 0, 2, 1, 1 },
        { 69, "darkseq_oct2_moddep2", "DarkSeq Oct2 ModD2", -1, 1, 0, 0 },
        { 71, "darkseq_knobrng_modsrc1", "DarkSEQ Knob RNG ModS1", 0, 12, 1, 0 },
        { 76, "seqctrl_gate_globalstep", "Gate Global/Step", 0, 1, 1, 0 },
        { 77, "seq_pshift", "Pitch Shift", -24, 24, 1, 0 },
        { 81, "seq_pshift_moddep2", "Pitch Shift ModD2", -1, 1, 0, 0 },
        // Acid
        { 82, "seq_pitch1", "Acid Pitch1", 0, 12, 1, 0 },
        { 97, "seq_pitch16", "Acid Pitch16", 0, 12, 1, 0 },
        { 98, "seq_pitch1_modsrc1", "Acid Pitch1 ModS1", 0, 12, 1, 0 },
        { 161, "seq_pitch16_moddep2", "Acid Pitch16 ModD2", -1, 1, 0, 0 },
        { 162, "seq_oct1", "Acid Oct1", -2, 2, 1, 0 },
        { 339, "seq_sld1_modsrc2", "Acid Slide1 ModS2", 0, 12, 1, 0 },
        { 402, "seq_on1", "Acid OnOff1", 0, 1, 1, 1 },
        { 421, "seq_on1_moddep2", "Acid Prob1 ModD2", -1, 1, 0, 0 },
        { 481, "seq_on16_moddep2", "Acid Prob16 ModD2", -1, 1, 0, 0 },
        { 482, "seq_lock1", "Acid Lock1", 0, 1, 1, 0 },
        { 513, "seq_prob16", "Acid Prob16", 0, 1, 0, 1 },
        // Dark
        { 514, "darkseq_pitch1", "Dark Pitch1", 0, 1, 0, 0 },
        { 534, "darkseq_pitch2_modsrc1", "Dark Pitch2 ModS1", 0, 12, 1, 0 },
        { 593, "darkseq_pitch16_moddep2", "Dark Pitch16 ModD2", -1, 1, 0, 0 },
        { 594, "darkseq_buttona1", "Dark ButtonA1", 0, 2, 1, 0 },
        { 625, "darkseq_buttonb16", "Dark ButtonB16", 0, 2, 1, 0 },
        { 641, "darkseq_lock16", "Dark Lock16", 0, 1, 1, 0 },
        // M5816
        { 642, "m5816_pitch1", "M5816 Pitch1", 0, 12, 1, 0 },
        { 739, "m5816_oct1_moddep1", "M5816 Oct1 ModD1", -1, 1, 0, 0 },
        { 740, "m5816_oct2_modsrc1", "M5816 Oct2 ModS1", 0, 12, 1, 0 },
        { 770, "m5816_velo1", "M5816 Velo1", 0, 1, 0, 0.63f },
        { 865, "m5816_gate16_moddep1", "M5816 Gate16 ModD1", -1, 1, 0, 0 },
        { 866, "m5816_scount1", "M5816 StepCount1", 0, 6, 1, 3 },
        { 891, "m5816_step3_subonoff2", "M5816 Step3SubOnOff2", 0, 1, 1, 1 },
        { 945, "m5816_step16_subonoff4", "M5816 Step16SubOnOff4", 0, 1, 1, 1 },
        { 946, "m5816_step1_subconnect1", "M5816 Step1SubConnect1", 0, 1, 1, 0 },
        { 993, "m5816_step16_subconnect3", "M5816 Step16SubConnect3", 0, 1, 1, 0 },
        { 994, "m5816_sld1", "M5816 Slide1", 0, 1, 1, 0 },
        { 1041, "m5816_on16", "M5816 OnOff16", 0, 1, 1, 1 },
        { 1073, "m5816_prob16", "M5816 Prob16", 0, 1, 0, 1 },
        // Step16
        { 1074, "step16_pitch1", "Step16 Pitch1", 0, 12, 1, 0 },
        { 1093, "step16_pitch1_moddep2", "Step16 Pitch1 ModD2", -1, 1, 0, 0 },
        { 1171, "step16_oct1_moddep1", "Step16 Oct1 ModD1", -1, 1, 0, 0 },
        { 1202, "step16_velo1", "Step16 Velo1", 0, 1, 0, 0.625f },
        { 1265, "step16_gate16", "Step16 Gate16", 0, 1, 0, 0.5f },
        { 1297, "step16_gate16_moddep1", "Step16 Gate16 ModD1", -1, 1, 0, 0 },
        { 1298, "step16_stepact1", "Step16 StepAct1", 0, 7, 1, 0 },
        { 1314, "step16_stepactdivmul1", "Step16 StepDivMul1", 0, 1, 1, 0 },
        { 1361, "step16_prob16", "Step16 Prob16", 0, 1, 0, 1 },
        // Hexa
        { 1362, "hexa_pitch1", "Hexa Pitch0", 0, 12, 1, 0 },
        { 1368, "hexa_pitch7", "Hexa Pitch6", 0, 12, 1, 0 },
        { 1369, "hexa_pitch1_modsrc1", "Hexa Pitch0 ModS1", 0, 12, 1, 0 },
        { 1396, "hexa_pitch7_moddep2", "Hexa Pitch6 ModD2", -1, 1, 0, 0 },
        { 1397, "hexa_stepact1", "Hexa Step Act1", 0, 1, 0, 1 },
        { 1398, "hexa_stepact2", "Hexa Step Act2", 0, 1, 0, 0 },
        { 1411, "hexa_stepact5_moddep1", "Hexa Step Act5 ModD1", -1, 1, 0, 0 },
        { 1412, "hexa_centerstepact1", "Hexa Center Step Act1", 0, 1, 0, 0 },
        { 1413, "hexa_centerstepact2", "Hexa Center Step Act2", 0, 1, 0, 1 },
        { 1432, "hexa_centerstepact7_moddep1", "Hexa Center Step Act7 ModD1", -1, 1, 0, 0 },
        { 1435, "hexa_stepoct3", "Hexa Step Oct3", 0, 1, 0, 1 },
        { 1448, "hexa_trigprob", "Hexa Trig Prob", 0, 1, 0, 1 },
        { 1458, "hexa_accprob", "Hexa Acc Prob", 0, 1, 0, 0 },
        { 1462, "hexa_accprob_moddep2", "Hexa Acc Prob ModD2", -1, 1, 0, 0 },
        // Euclid
        { 1463, "euclid_trk1_onoff", "Euclid Trk1 OnOff", 0, 1, 1, 1 },
        { 1465, "euclid_trk1_prelmode", "Dummy", 0, 1, 1, 0 },
        { 1466, "euclid_trk1_steps", "Euclid Trk1 Steps", 0, 15, 1, 15 },
        { 1481, "euclid_trk1_pitch", "Euclid Trk1 Pitch", 0, 127, 1, 60 },
        { 1486, "euclid_trk1_velo", "Euclid Trk1 Velo", 0, 1, 0, 0.63f },
        { 1496, "euclid_trk1_acc", "Dummy", 0, 15, 1, 0 },
        { 1497, "euclid_trk1_acc_modsrc1", "Euclid Trk1 Acc ModS1", 0, 12, 1, 0 },
        { 1501, "euclid_trk1_pshift", "Dummy", -60, 60, 1, 0 },
        { 1505, "euclid_trk1_pshift_moddep2", "Dummy", -1, 1, 0, 0 },
        { 1506, "euclid_trk1_prob", "Euclid Trk1 Prob", 0, 1, 0, 1 },
        { 1508, "euclid_trk2_pmodrng", "Euclid Trk2 Pitch ModRng", 0, 4, 1, 0 },
        { 1509, "euclid_trk2_prelmode", "Euclid Trk2 Pitch ModRng", 0, 1, 1, 0 },
        { 1520, "euclid_trk2_rot", "Euclid Trk2 Rotate", 0, 15, 1, 2 },
        { 1545, "euclid_trk2_pshift", "Euclid Trk2 P-Shift", -60, 60, 1, 0 },
        { 1546, "euclid_trk2_pshift_modsrc1", "Euclid Trk2 P-Shift ModS1", 0, 12, 1, 0 },
        { 1554, "euclid_trk3_steps", "Euclid Trk3 Steps", 0, 15, 1, 11 },
        { 1563, "euclid_trk3_pulse_moddep2", "Euclid Trk3 Pulse ModD2", -1, 1, 0, 0 },
        { 1564, "euclid_trk3_rot", "Euclid Trk3 Rotate", 0, 15, 1, 6 },
        { 1603, "euclid_trk4_pulse", "Euclid Trk4 Pulse", 0, 15, 1, 5 },
        { 1613, "euclid_trk4_pitch", "Euclid Trk4 Pitch", 0, 127, 1, 71 },
        { 1628, "euclid_trk4_acc", "Dummy", 0, 15, 1, 0 },
        { 1637, "euclid_trk4_pshift_moddep2", "Euclid Trk4 P-Shift ModD2", -1, 1, 0, 0 },
        { 1638, "euclid_trk4_prob", "Euclid Trk4 Prob", 0, 1, 0, 1 },
        // modulation units
        { 1639, "mod_unit1_onoff", "Mod Unit1 OnOff", 0, 1, 1, 1 },
        { 1641, "mod1_lfo_wave", "Mod1 LFO Wave", 0, 7, 1, 0 },
        { 1650, "mod1_lfo_wid", "Mod1 LFO Width", 0, 1, 0, 1 },
        { 1652, "mod1_plfo_wp1", "Mod1 PLFO Prob1", 0, 1, 0, 0.5f },
        { 1662, "mod1_plfo_raterngmax", "Mod1 PLFO RRngMax", 0, 1, 0, 1 },
        { 1670, "mod1_plfo_sat", "Mod1 PLFO Saturetion", 0, 1, 1, 0 },
        { 1672, "mod1_slfo_wave", "Mod1 SLFO Wave", 0, 13, 1, 13 },
        { 1673, "mod1_slfo_spd", "Mod1 SLFO Spd", 0, 24, 1, 9 },
        { 1677, "mod1_slfo_stepratemode", "Mod1 SLFO StepRate Mode", 0, 1, 1, 0 },
        { 1726, "mod1_slfo_on1", "Mod1 SLFO OnOff1", 0, 1, 1, 1 },
        { 1758, "mod1_slfo_m2_r1", "Mod1 SLFO Mode2 Rate1", 0, 1, 0, 0.5f },
        { 1775, "mod1_mpenv_srate", "Mod1 MPEnv SyncRate", 0, 27, 1, 12 },
        { 1777, "mod1_sah_srcwave", "Mod1 S&H Wave", 0, 4, 1, 4 },
        { 1780, "mod1_sah_srcph", "Mod1 S&H Src Ph", 0, 1, 0, 0 },
        { 1783, "mod1_sah_smth", "Mod1 S&H Src Ph", 0, 1, 0, 0 },
        { 1784, "mod_unit2_onoff", "Mod Unit2 OnOff", 0, 1, 1, 0 },
        { 1823, "mod2_slfo_w1", "Mod2 SLFO Wave1", 0, 12, 1, 12 },
        { 2075, "mod_unit4_type", "Mod Unit4 Type", 0, 4, 1, 0 },
        { 2192, "mod4_slfo_m1_r16", "Mod4 SLFO Mode1 Rate16", 0, 25, 1, 0 },
        { 2218, "mod4_sah_smth", "Mod4 S&H Src Ph", 0, 1, 0, 0 },
        // macros
        { 2219, "mod_macro1", "Macro1", 0, 1, 0, 0 },
        { 2222, "mod_macro4", "Macro4", 0, 1, 0, 0 },
        { 2223, "mod_macro5", "Macro5", 0, 1, 1, 0 },
        { 2226, "mod_macro8", "Macro8", 0, 1, 1, 0 },
        // snapshots, chainer, trigger
        { 2227, "snapshot_snap", "Snapshot", 0, 11, 1, 0 },
        { 2229, "snapshot_chainer_onoff", "Snapshot Chainer On/Off", 0, 1, 1, 0 },
        { 2230, "snapshot_chainer_size", "Snapshot Chainer Size", 0, 15, 1, 3 },
        { 2231, "snapshot_chainer_stepinc", "Snapshot Chainer StepInc", 0, 4, 1, 2 },
        { 2247, "snapshot_chainer_step16", "Snapshot Chainer Step16", 0, 15, 1, 0 },
        { 2249, "miditrig_mode", "Midi Trigger Mode", 0, 2, 1, 0 },
        // octave, transpose, scale, velocity
        { 2250, "fx_oct_onoff", "FX Oct OnOff", 0, 1, 1, 1 },
        { 2251, "fx_oct", "FX Oct", -2, 2, 1, 0 },
        { 2258, "fx_tp", "FX TP", -12, 12, 1, 0 },
        { 2262, "fx_tp_moddep2", "FX TP ModD2", -1, 1, 0, 0 },
        { 2268, "fx_scale_root_moddep2", "FX Scale Root ModD2", -1, 1, 0, 0 },
        { 2269, "fx_scale_rootshft", "FX Scale Root Shift", 0, 1, 1, 0 },
        { 2276, "fx_vel_rnghi", "FX Vel Rng Hi", 0, 1, 0, 1 },
        // harmonizer
        { 2287, "fx_harm_pshift1", "FX Harm P-Shift1", -36, 36, 1, 0 },
        { 2288, "fx_harm_pshift1_modsrc1", "FX P-Shift1 ModS1", 0, 12, 1, 0 },
        { 2292, "fx_harm_vel1", "FX Harm Vel1", 0.01f, 2, 0, 1 },
        { 2293, "fx_harm_vel1_modsrc1", "FX Vel1ModS1", 0, 12, 1, 0 },
        { 2294, "fx_harm_vel1_modsrc2", "FX Vel1ModS2", 0, 12, 1, 0 },
        { 2295, "fx_harm_vel1_moddep1", "FX Vel1 ModD1", -1, 1, 0, 0 },
        { 2304, "fx_harm_vel2_modsrc2", "FX Vel2 ModS2", 0, 12, 1, 0 },
        { 2346, "fx_harm_vel6_moddep2", "FX Vel6 ModD2", -1, 1, 0, 0 },
        // note chance
        { 2348, "fx_chance_ch", "FX Chance", 0, 1, 0, 1 },
        { 2374, "fx_chance_tarkey12", "FX Chance TarKey12", 0, 1, 1, 1 },
        // note echo
        { 2377, "fx_necho_delay_ftime", "FX Note Echo Free Time", 0, 1, 0, 0.5f },
        { 2379, "fx_necho_delay_modsrc1", "Dummy", 0, 12, 1, 0 },
        { 2380, "fx_necho_delay_moddep1", "Dummy", -1, 1, 0, 0 },
        { 2381, "fx_necho_offset", "FX Note Echo Offset", -1, 1, 0, 0 },
        { 2384, "fx_necho_repeat", "FX Note Echo Repeat", 0, 7, 1, 3 },
        { 2389, "fx_necho_pitch_moddep1", "Dummy", -1, 1, 0, 0 },
        { 2398, "fx_necho_steponoff1", "FX Note Echo StepOn1", 0, 1, 0, 1 },
        { 2421, "fx_necho_steppitch8", "FX Note Echo StepPitch8", -12, 12, 0, 0 },
        // MIDI controller
        { 2428, "fx_midictrl_mwmax", "FX MidiCtrl Mw Rng", 0, 1, 0, 1 },
        { 2430, "fx_midictrl_pb", "FX MidiCtrl PB", -1, 1, 0, 0 },
        { 2442, "fx_midictrl_atmin", "FX MidiCtrl AT Min", 0, 1, 0, 0 },
        // CC
        { 2444, "fx_ccctrl_page", "FX CcCtrl Page", 0, 1, 1, 0 },
        { 2445, "fx_ccctrl_target1", "FX CcCtrl Target1", 0, 128, 1, 0 },
        { 2447, "fx_ccctrl_val1_modsrc1", "FX CcCtrl Val1 ModS1", 0, 12, 1, 0 },
        { 2451, "fx_ccctrl_val1max", "FX CcCtrl Val 1Rng", 0, 1, 0, 1 },
        { 2452, "fx_ccctrl_val1min", "FX CcCtrl Val 1Min", 0, 1, 0, 0 },
        { 2508, "fx_ccctrl_val8min", "FX CcCtrl Val 8Min", 0, 1, 0, 0 },
        // closing group
        { 2509, "fx_notegate_onoff", "Dummy", 0, 1, 1, 1 },
        { 2510, "fx_notegate_rnghi", "Dummy", 0, 127, 1, 127 },
        { 2512, "fx_notegate_rnghi_modsrc2", "Dummy2", 0, 12, 1, 0 },
        { 2518, "fx_notegate_rnglo_moddep1", "Dummy1", -1, 1, 0, 0 },
        { 2519, "fx_notegate_rnglo_moddep2", "Dummy2", -1, 1, 0, 0 },
        // buttons and further controls
        { 2520, "rnd_button1", "Randomize Button1", 0, 1, 1, 0 },
        { 2529, "rnd_button10", "Randomize Button10", 0, 1, 1, 0 },
        { 2530, "record_leng", "Record Leng", 0, 128, 1, 0 },
        { 2531, "seq_restart", "SEQ Clock ReStart", 0, 1, 1, 0 },
        { 2532, "seq_resync", "SEQ Clock ReSync", 0, 1, 1, 0 },
        { 2533, "seq_restart_modsrc1", "Dummy1", 0, 12, 1, 0 },
        { 2536, "seq_restart_moddep2", "Dummy2", -1, 1, 0, 0 },
        { 2537, "miditrig_glblcl", "Midi Trig Note Global/Local", 0, 1, 1, 0 },
        { 2538, "miditrig_localnote", "Midi Trig Local Note", 0, 127, 1, 63 },
        { 2547, "rndtrig9", "Randomize9", 0, 1, 1, 0 },
        { 2548, "rec_arm", "Rec Arm", 0, 1, 1, 0 },
        { 2549, "steparrow1", "Step Arrow LEft", 0, 1, 1, 0 },
        { 2550, "steparrow2", "Step Arrow Right", 0, 1, 1, 0 },
        { 2551, "step16_revskip", "Step16 Rev Skip Mode", 0, 1, 1, 0 },
        // row locks
        { 2552, "paramhorilock1", "ParamLock Horizontal1", 0, 1, 1, 0 },
        { 2560, "paramhorilock9", "ParamLock Horizontal9", 0, 1, 1, 0 },
        { 2561, "rndtrigall", "Randomize All", 0, 1, 1, 0 },
        // second scale
        { 2562, "fx_scale2_onoff", "FX Scale2 OnOff", 0, 1, 1, 1 },
        { 2563, "fx_scale2_root", "FX Scale2 Root", 0, 11, 1, 0 },
        { 2564, "fx_scale2_rootshft", "FX Scale2 Root Shift", 0, 1, 1, 0 },
        { 2565, "darkseq_mwsnap", "DarkSeq MW Snap", 0, 1, 1, 0 },
        { 2566, "miditrig_lock", "Midi Trig Lock", 0, 1, 1, 0 },
    };

    const auto& c = catalogue();
    // A failing row does not stop the rest, so a shifted block shows all its rows in one run.
    for (const auto& s : spots)
    {
        SCOPED_TRACE ("index " + std::to_string (s.index));
        EXPECT_EQ (c.getParamID (s.index), s.id);
        EXPECT_EQ (c.getParamName (s.index), s.name);
        const auto r = c.getValRange (s.index);
        // Floats are compared without tolerance; 0.63f or 0.01f here has to be the same float as
        // the one stored.
        EXPECT_EQ (r.start, s.start);
        EXPECT_EQ (r.end, s.end);
        EXPECT_EQ (r.interval, s.interval);
        EXPECT_EQ (c.getDefVal (s.index), s.def);
    }
}

TEST (QmMidiFX_ParamProfile, identifierLookupIsExactAndRoundTrips)
{
    const auto& c = catalogue();

    // Numbers written out here do not depend on the catalogue's own ids, unlike the round trip
    // below.
    EXPECT_EQ (c.getParamIndexFromString ("snapshot_snap"), 2227);
    EXPECT_EQ (c.getParamIndexFromString ("seq_mode"), 0);
    EXPECT_EQ (c.getParamIndexFromString ("miditrig_lock"), 2566);

    // Near misses as well as nonsense: empty, wrong case, a space at either end, a stem that has
    // companions but no parameter, a second slot where only one exists (m5816_oct1), companions of
    // parameters that have none, and numbers one past the end, such as rndtrig10 after rndtrig9.
    // Each must give -1 rather than a close match.
    for (const char* absent : { "", "SEQ_MODE", "seq_mode ", " seq_mode", "no_such_param",
                                "fx_necho_delay", "seq_prob1_modsrc1", "step16_prob1_modsrc1",
                                "m5816_oct1_modsrc2", "hexa_stepact1_moddep2", "seq_resync_modsrc1",
                                "euclid_trk1_onoff_modsrc1", "mod1_lfo_rate_modsrc1",
                                "m5816_step1_subonoff5", "m5816_step1_subconnect4",
                                "rndtrig10", "paramhorilock10", "mod_macro9", "mod5_lfo_wave" })
        EXPECT_EQ (c.getParamIndexFromString (absent), -1) << absent;

    // This also rules out duplicates: with one id at two indices the lookup can return only one of
    // them, and the other fails.
    for (int i = 0; i < QmMidiFX_ParamProfile::numParams; ++i)
        ASSERT_EQ (c.getParamIndexFromString (c.getParamID (i)), i) << c.getParamID (i);
}

TEST (QmMidiFX_ParamProfile, indexConstantsNameTheirEntries)
{
    namespace P = QmParamIndex;
    struct Constant { int index; const char* id; };

    // The constants stand apart from the catalogue, so each row ties one to the id it must point
    // at. Some rows check sums: mod_unit1_onoff plus three strides is 1639 + 3 * 145 = 2074, the
    // start of unit 4. fxRangeFirst and fxRangeLast name the entries at 2250 and 2519, so
    // fxRangeLast is itself an entry and not one past the end; a loop over the range has to
    // include it.
    const Constant constants[] = {
        { P::seq_mode, "seq_mode" }, { P::seq_clock, "seq_clock" }, { P::seq_clktype, "seq_clktype" },
        { P::seq_clkstrthostsync, "seq_clkstrthostsync" }, { P::seq_midich, "seq_midich" },
        { P::seq_dir, "seq_dir" }, { P::seq_clkmul, "seq_clkmul" }, { P::seq_shuffle, "seq_shuffle" },
        { P::seq_strt, "seq_strt" }, { P::seq_size, "seq_size" }, { P::seq_velo, "seq_velo" },
        { P::seq_gate, "seq_gate" }, { P::seq_acc, "seq_acc" }, { P::seq_reset, "seq_reset" },
        { P::darkseq_dir1, "darkseq_dir1" }, { P::darkseq_dir2, "darkseq_dir2" },
        { P::darkseq_oct1, "darkseq_oct1" }, { P::darkseq_oct2, "darkseq_oct2" },
        { P::darkseq_knobrng, "darkseq_knobrng" },
        { P::seqctrl_velo_globalstep, "seqctrl_velo_globalstep" },
        { P::seqctrl_gate_globalstep, "seqctrl_gate_globalstep" }, { P::seq_pshift, "seq_pshift" },

        { P::seq_pitch1, "seq_pitch1" }, { P::seq_pitch1_modsrc1, "seq_pitch1_modsrc1" },
        { P::seq_oct1, "seq_oct1" }, { P::seq_oct1_modsrc1, "seq_oct1_modsrc1" },
        { P::seq_acc1, "seq_acc1" }, { P::seq_acc1_modsrc1, "seq_acc1_modsrc1" },
        { P::seq_sld1, "seq_sld1" }, { P::seq_sld1_modsrc1, "seq_sld1_modsrc1" },
        { P::seq_on1, "seq_on1" }, { P::seq_on1_modsrc1, "seq_on1_modsrc1" },
        { P::seq_lock1, "seq_lock1" }, { P::seq_prob1, "seq_prob1" },

        { P::darkseq_pitch1, "darkseq_pitch1" }, { P::darkseq_pitch1_modsrc1, "darkseq_pitch1_modsrc1" },
        { P::darkseq_buttona1, "darkseq_buttona1" }, { P::darkseq_buttonb1, "darkseq_buttonb1" },
        { P::darkseq_lock1, "darkseq_lock1" },

        { P::m5816_pitch1, "m5816_pitch1" }, { P::m5816_pitch1_modsrc1, "m5816_pitch1_modsrc1" },
        { P::m5816_oct1, "m5816_oct1" }, { P::m5816_oct1_modsrc1, "m5816_oct1_modsrc1" },
        { P::m5816_velo1, "m5816_velo1" }, { P::m5816_velo1_modsrc1, "m5816_velo1_modsrc1" },
        { P::m5816_gate1, "m5816_gate1" }, { P::m5816_gate1_modsrc1, "m5816_gate1_modsrc1" },
        { P::m5816_scount1, "m5816_scount1" }, { P::m5816_step1_subonoff1, "m5816_step1_subonoff1" },
        { P::m5816_step1_subconnect1, "m5816_step1_subconnect1" }, { P::m5816_sld1, "m5816_sld1" },
        { P::m5816_skip1, "m5816_skip1" }, { P::m5816_on1, "m5816_on1" },
        { P::m5816_lock1, "m5816_lock1" }, { P::m5816_prob1, "m5816_prob1" },

        { P::step16_pitch1, "step16_pitch1" }, { P::step16_pitch1_modsrc1, "step16_pitch1_modsrc1" },
        { P::step16_oct1, "step16_oct1" }, { P::step16_oct1_modsrc1, "step16_oct1_modsrc1" },
        { P::step16_velo1, "step16_velo1" }, { P::step16_velo1_modsrc1, "step16_velo1_modsrc1" },
        { P::step16_gate1, "step16_gate1" }, { P::step16_gate1_modsrc1, "step16_gate1_modsrc1" },
        { P::step16_stepact1, "step16_stepact1" }, { P::step16_stepactdivmul1, "step16_stepactdivmul1" },
        { P::step16_lock1, "step16_lock1" }, { P::step16_prob1, "step16_prob1" },

        { P::hexa_pitch1, "hexa_pitch1" }, { P::hexa_pitch1_modsrc1, "hexa_pitch1_modsrc1" },
        { P::hexa_stepact1, "hexa_stepact1" }, { P::hexa_centerstepact1, "hexa_centerstepact1" },
        { P::hexa_stepoct1, "hexa_stepoct1" }, { P::hexa_trigprob, "hexa_trigprob" },
        { P::hexa_slurprob, "hexa_slurprob" }, { P::hexa_accprob, "hexa_accprob" },

        { P::euclid_trk1_onoff, "euclid_trk1_onoff" },
        { P::euclid_trk1_onoff + P::euclidTrackStride, "euclid_trk2_onoff" },
        { P::euclid_trk1_steps, "euclid_trk1_steps" }, { P::euclid_trk1_pulse, "euclid_trk1_pulse" },
        { P::euclid_trk1_rot, "euclid_trk1_rot" }, { P::euclid_trk2_steps, "euclid_trk2_steps" },
        { P::euclid_trk2_pulse, "euclid_trk2_pulse" }, { P::euclid_trk2_rot, "euclid_trk2_rot" },
        { P::euclid_trk3_steps, "euclid_trk3_steps" }, { P::euclid_trk3_pulse, "euclid_trk3_pulse" },
        { P::euclid_trk3_rot, "euclid_trk3_rot" }, { P::euclid_trk4_steps, "euclid_trk4_steps" },
        { P::euclid_trk4_pulse, "euclid_trk4_pulse" }, { P::euclid_trk4_rot, "euclid_trk4_rot" },

        { P::mod_unit1_onoff, "mod_unit1_onoff" },
        { P::mod_unit1_onoff + 3 * P::modUnitStride, "mod_unit4_onoff" },
        { P::mod_macro1, "mod_macro1" },

        { P::snapshot_snap, "snapshot_snap" }, { P::snapshot_chainer_step1, "snapshot_chainer_step1" },
        { P::miditrig_onoff, "miditrig_onoff" }, { P::miditrig_mode, "miditrig_mode" },

        { P::fx_oct_onoff, "fx_oct_onoff" }, { P::fxRangeFirst, "fx_oct_onoff" },
        { P::fx_tp, "fx_tp" }, { P::fx_notegate_rnglo_moddep2, "fx_notegate_rnglo_moddep2" },
        { P::fxRangeLast, "fx_notegate_rnglo_moddep2" },

        { P::rnd_button1, "rnd_button1" }, { P::record_leng, "record_leng" },
        { P::seq_restart, "seq_restart" }, { P::seq_resync, "seq_resync" },
        { P::seq_restart_modsrc1, "seq_restart_modsrc1" }, { P::miditrig_glblcl, "miditrig_glblcl" },
        { P::miditrig_localnote, "miditrig_localnote" }, { P::rndtrig1, "rndtrig1" },
        { P::rndtrig9, "rndtrig9" }, { P::rec_arm, "rec_arm" }, { P::steparrow1, "steparrow1" },
        { P::steparrow2, "steparrow2" }, { P::step16_revskip, "step16_revskip" },
        { P::paramhorilock1, "paramhorilock1" }, { P::paramhorilock9, "paramhorilock9" },
        { P::rndtrigall, "rndtrigall" }, { P::fx_scale2_onoff, "fx_scale2_onoff" },
        { P::fx_scale2_root, "fx_scale2_root" }, { P::fx_scale2_rootshft, "fx_scale2_rootshft" },
        { P::darkseq_mwsnap, "darkseq_mwsnap" }, { P::miditrig_lock, "miditrig_lock" },
    };

    // Checked at compile time: with two different counts the tests do not build at all.
    static_assert (P::numParams == QmMidiFX_ParamProfile::numParams);

    const auto& c = catalogue();
    // The message gives the position; the expected id tells which constant is meant.
    for (const auto& k : constants)
        EXPECT_EQ (c.getParamID (k.index), k.id) << "constant at " << k.index;
}
