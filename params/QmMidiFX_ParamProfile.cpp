/*
 * Builds the plug-in's parameter table, one row per parameter with identifier, display name, range
 * and default, and finds a row number by identifier. The section functions run in a fixed order on
 * one CatalogueWriter, whose cursor gives each new row the next index, so a row's place follows
 * from all the rows written before it. Parameters that can be modulated bring companion rows for
 * modulation source and depth. The finished rows and their hash index sit in one static object,
 * built on first use and only read afterwards; each QmMidiFX_ParamProfile takes its columns from
 * it.
 */
#include "params/QmMidiFX_ParamProfile.h"

#include <array>
#include <unordered_map>

namespace
{
// Both serve as the interval of a juce::NormalisableRange: 1 snaps values to whole units counted
// from the start of the range, 0 leaves them unsnapped.
constexpr float stepped = 1.0f;
constexpr float continuous = 0.0f;

// Range, interval and default of one entry, in plain units.
struct Span
{
    float start, end, interval, def;
};

constexpr Span whole (float start, float end, float def) { return { start, end, stepped, def }; }
constexpr Span smooth (float start, float end, float def) { return { start, end, continuous, def }; }

// A switch is a stepped range with two legal values, so 0.7 snaps to 1.
constexpr Span switchOff = whole (0.0f, 1.0f, 0.0f);
constexpr Span switchOn  = whole (0.0f, 1.0f, 1.0f);
// All companions share these two ranges, so a change here reaches every one of them. It also
// shifts what a normalised value means: 0.25 is source 3 in a range of 0 to 12, but would be
// source 4 if the range ended at 16.
constexpr Span modSource = whole (0.0f, 12.0f, 0.0f);
constexpr Span modDepth  = smooth (-1.0f, 1.0f, 0.0f);

// Display names of one parameter's companions, slot 1 and slot 2.
struct CompanionNames
{
    std::array<juce::String, 2> source, depth;
};

// The stem is a display name, not an identifier: "SEQ Dir" gives "SEQ Dir ModS1" and "SEQ Dir
// ModS2" for the sources, "SEQ Dir ModD1" and "SEQ Dir ModD2" for the depths.
CompanionNames namedAfter (const juce::String& stem)
{
    return { { stem + " ModS1", stem + " ModS2" }, { stem + " ModD1", stem + " ModD2" } };
}

CompanionNames allNamed (const juce::String& name)
{
    return { { name, name }, { name, name } };
}

// Spare companions that carry only their slot number.
CompanionNames dummyPerSlot()
{
    return { { "Dummy1", "Dummy2" }, { "Dummy1", "Dummy2" } };
}

// A run of like parameters: idPrefix and namePrefix joined with a running number.
struct Row
{
    juce::String idPrefix;
    juce::String namePrefix;
    int count;
    Span span;
    int slots = 0;                       // companions in one block behind the whole run
    int firstNameNumber = 1;             // display names may count from another base
    juce::String companionNamePrefix {}; // companions named after another row
};

// The table's columns, written once per process and copied into every catalogue.
struct Rows
{
    // The first four columns run in parallel, with the row number as their common index. The last
    // is different: it is a list of row numbers.
    juce::Array<juce::String> paramIDs;
    juce::Array<juce::String> paramNames;
    juce::Array<juce::NormalisableRange<float>> ranges;
    juce::Array<float> defaults;
    juce::Array<int> nonAutomatable;
};

// Writes the table front to back. The layout is the contract, so every section states the
// index it must start at, and a drifted section shows up at once in a debug build.
class CatalogueWriter
{
public:
    explicit CatalogueWriter (Rows& p) : profile (p) {}

    int position() const { return next; }

    void startsAt (int index) const
    {
        // Checked in debug builds only, so run one after any change to the rows: a release build
        // uses a drifted table as it stands.
        jassertquiet (next == index);
    }

    int add (const juce::String& id, const juce::String& name, Span s)
    {
        jassert (next < QmMidiFX_ParamProfile::numParams);
        profile.paramIDs.set (next, id);
        profile.paramNames.set (next, name);
        // The skew of 1 keeps the mapping linear, so a default's normalised value is (def - start)
        // / (end - start): for a range of -24 to 24 and a default of 0 that is 0.5.
        profile.ranges.set (next, juce::NormalisableRange<float> (s.start, s.end, s.interval, 1.0f, false));
        profile.defaults.set (next, s.def);
        return next++;
    }

    void addNotAutomatable (const juce::String& id, const juce::String& name, Span s)
    {
        // add returns the index it has just filled, which keeps this list right when rows in front
        // of it move.
        profile.nonAutomatable.add (add (id, name, s));
    }

    // Companions of one parameter: source 1, source 2, depth 1, depth 2 (slot 2 if present).
    void addCompanions (const juce::String& id, int slots, const CompanionNames& names)
    {
        // The names hold two entries per kind, so slots may be 0, 1 or 2; with 0 nothing is
        // written. All sources come before the first depth: two slots give _modsrc1, _modsrc2,
        // _moddep1, _moddep2, and one slot gives _modsrc1, _moddep1.
        for (int k = 0; k < slots; ++k)
            add (id + "_modsrc" + juce::String (k + 1), names.source[(size_t) k], modSource);
        for (int k = 0; k < slots; ++k)
            add (id + "_moddep" + juce::String (k + 1), names.depth[(size_t) k], modDepth);
    }

    // Takes 1 + 2 * slots rows, which is 5 with two slots and 3 with one. The section starts are
    // sums of such blocks.
    void addModulated (const juce::String& id, const juce::String& name, Span s, int slots)
    {
        addModulated (id, name, s, slots, namedAfter (name));
    }

    void addModulated (const juce::String& id, const juce::String& name, Span s, int slots,
                       const CompanionNames& names)
    {
        add (id, name, s);
        addCompanions (id, slots, names);
    }

    void addRow (const Row& row)
    {
        // The whole run is written first and the companions follow, grouped by member. For
        // "seq_pitch", which starts at 82 with 16 members and two slots, the members take 82 to
        // 97, seq_pitch1 has its companions at 98 to 101 and seq_pitch2 at 102 to 105.
        for (int n = 1; n <= row.count; ++n)
            add (row.idPrefix + juce::String (n), memberName (row, n), row.span);

        for (int n = 1; n <= row.count; ++n)
        {
            // Only the display name is borrowed; the identifier still comes from this row. So
            // seq_on1_modsrc1 is shown as "Acid Prob1 ModS1". A borrowed name counts from 1
            // whatever firstNameNumber says.
            const auto stem = row.companionNamePrefix.isEmpty()
                                  ? memberName (row, n)
                                  : row.companionNamePrefix + juce::String (n);
            addCompanions (row.idPrefix + juce::String (n), row.slots, namedAfter (stem));
        }
    }

    // Call this after the row has been added, since add writes the default of the row it fills.
    void setDefault (int index, float value) { profile.defaults.set (index, value); }

private:
    static juce::String memberName (const Row& row, int n)
    {
        // Identifiers count from 1 in any case, only the name is shifted: with firstNameNumber 0,
        // hexa_pitch1 is shown as "Hexa Pitch0".
        return row.namePrefix + juce::String (n - 1 + row.firstNameNumber);
    }

    Rows& profile;
    int next = 0;
};

void addGlobalControls (CatalogueWriter& w)
{
    w.startsAt (0);
    w.add ("seq_mode", "SEQ Mode", whole (0, 5, 0));
    w.add ("seq_clock", "SEQ Clock", whole (0, 9, 7));
    w.add ("seq_clktype", "SEQ Clock Type", whole (0, 2, 0));
    w.add ("seq_clkstrthostsync", "SEQ Start Pos Host Sync", switchOff);
    w.add ("seq_midich", "Midi CH", whole (0, 15, 0));

    w.addModulated ("seq_dir", "SEQ Dir", whole (0, 5, 0), 2);
    w.addModulated ("seq_clkmul", "SEQ Clock Mul", smooth (0, 1, 0.5f), 2);
    w.addModulated ("seq_shuffle", "SEQ Shuffle", smooth (0, 1, 0.5f), 2);
    w.addModulated ("seq_strt", "SEQ Start", whole (0, 15, 0), 2);
    w.addModulated ("seq_size", "SEQ Size", whole (0, 15, 15), 2);
    w.addModulated ("seq_velo", "SEQ Velo", smooth (0, 1, 0.5f), 2);
    w.addModulated ("seq_gate", "SEQ Gate", smooth (0, 1, 0.5f), 2);
    w.addModulated ("seq_acc", "SEQ Acc", smooth (0, 1, 0.5f), 2);
    w.addModulated ("seq_reset", "SEQ Reset", whole (0, 1024, 0), 2);

    // The Dark row controls' companions spell "DarkSeq" where the parameters say "DarkSEQ".
    w.addModulated ("darkseq_dir1", "DarkSEQ Dir1", whole (0, 2, 0), 2, namedAfter ("DarkSeq Dir1"));
    w.addModulated ("darkseq_dir2", "DarkSEQ Dir2", whole (0, 2, 0), 2, namedAfter ("DarkSeq Dir2"));
    w.addModulated ("darkseq_oct1", "DarkSEQ Oct1", whole (0, 2, 1), 2, namedAfter ("DarkSeq Oct1"));
    w.addModulated ("darkseq_oct2", "DarkSEQ Oct2", whole (0, 2, 1), 2, namedAfter ("DarkSeq Oct2"));
    w.addModulated ("darkseq_knobrng", "DarkSEQ Knob RNG", whole (0, 4, 0), 2);

    w.add ("seqctrl_velo_globalstep", "Velo Global/Step", switchOff);
    w.add ("seqctrl_gate_globalstep", "Gate Global/Step", switchOff);
    // Ends the section at 82 rows: 7 plain ones and 15 modulated ones of 5 rows each.
    w.addModulated ("seq_pshift", "Pitch Shift", whole (-24, 24, 0), 2);
}

void addAcid (CatalogueWriter& w)
{
    // Five rows of 16 with two slots take 80 indices each and two plain rows take 16 each: 400 +
    // 32 = 432, which leads to the next section at 514.
    w.startsAt (82);
    w.addRow ({ "seq_pitch", "Acid Pitch", 16, whole (0, 12, 0), 2 });
    w.addRow ({ "seq_oct", "Acid Oct", 16, whole (-2, 2, 0), 2 });
    w.addRow ({ "seq_acc", "Acid Acc", 16, switchOff, 2 });
    w.addRow ({ "seq_sld", "Acid Slide", 16, switchOff, 2 });
    // The on/off companions modulate the step's chance, and carry the chance row's name.
    w.addRow ({ "seq_on", "Acid OnOff", 16, switchOn, 2, 1, "Acid Prob" });
    w.addRow ({ "seq_lock", "Acid Lock", 16, switchOff });
    w.addRow ({ "seq_prob", "Acid Prob", 16, smooth (0, 1, 1) });
}

void addDark (CatalogueWriter& w)
{
    w.startsAt (514);
    w.addRow ({ "darkseq_pitch", "Dark Pitch", 16, smooth (0, 1, 0), 2 });
    w.addRow ({ "darkseq_buttona", "Dark ButtonA", 16, whole (0, 2, 0) });
    w.addRow ({ "darkseq_buttonb", "Dark ButtonB", 16, whole (0, 2, 0) });
    w.addRow ({ "darkseq_lock", "Dark Lock", 16, switchOff });
}

void addM5816 (CatalogueWriter& w)
{
    w.startsAt (642);
    w.addRow ({ "m5816_pitch", "M5816 Pitch", 16, whole (0, 12, 0), 2 });
    // With one slot a row of 16 takes 48 indices, 16 for the steps and 32 for their companions,
    // not the 80 of a row with two slots.
    w.addRow ({ "m5816_oct", "M5816 Oct", 16, whole (-2, 2, 0), 1 });
    w.addRow ({ "m5816_velo", "M5816 Velo", 16, smooth (0, 1, 0.63f), 1 });
    w.addRow ({ "m5816_gate", "M5816 Gate", 16, smooth (0, 1, 0.5f), 1 });
    w.addRow ({ "m5816_scount", "M5816 StepCount", 16, whole (0, 6, 3) });

    // Sub-steps carry the step number inside the identifier, sub-step number running fastest.
    for (int s = 1; s <= 16; ++s)
        for (int k = 1; k <= 4; ++k)
            w.add ("m5816_step" + juce::String (s) + "_subonoff" + juce::String (k),
                   "M5816 Step" + juce::String (s) + "SubOnOff" + juce::String (k), switchOn);

    // Three entries per step here against four above, so the stride differs: this block starts at
    // 946, and entry k of step s lies at 946 + 3 * (s - 1) + (k - 1). Step 2 begins at 949.
    for (int s = 1; s <= 16; ++s)
        for (int k = 1; k <= 3; ++k)
            w.add ("m5816_step" + juce::String (s) + "_subconnect" + juce::String (k),
                   "M5816 Step" + juce::String (s) + "SubConnect" + juce::String (k), switchOff);

    w.addRow ({ "m5816_sld", "M5816 Slide", 16, switchOff });
    w.addRow ({ "m5816_skip", "M5816 Skip", 16, switchOff });
    w.addRow ({ "m5816_on", "M5816 OnOff", 16, switchOn });
    w.addRow ({ "m5816_lock", "M5816 Lock", 16, switchOff });
    w.addRow ({ "m5816_prob", "M5816 Prob", 16, smooth (0, 1, 1) });
}

void addStep16 (CatalogueWriter& w)
{
    w.startsAt (1074);
    w.addRow ({ "step16_pitch", "Step16 Pitch", 16, whole (0, 12, 0), 2 });
    w.addRow ({ "step16_oct", "Step16 Oct", 16, whole (-2, 2, 0), 1 });
    w.addRow ({ "step16_velo", "Step16 Velo", 16, smooth (0, 1, 0.625f), 1 });
    w.addRow ({ "step16_gate", "Step16 Gate", 16, smooth (0, 1, 0.5f), 1 });
    w.addRow ({ "step16_stepact", "Step16 StepAct", 16, whole (0, 7, 0) });
    w.addRow ({ "step16_stepactdivmul", "Step16 StepDivMul", 16, switchOff });
    w.addRow ({ "step16_lock", "Step16 Lock", 16, switchOff });
    w.addRow ({ "step16_prob", "Step16 Prob", 16, smooth (0, 1, 1) });
}

void addHexa (CatalogueWriter& w)
{
    w.startsAt (1362);
    // Pitch names count the centre as step 0.
    w.addRow ({ "hexa_pitch", "Hexa Pitch", 7, whole (0, 12, 0), 2, 0 });

    // Weight families: one member of each starts at full weight.
    const int stepAct = w.position();
    w.addRow ({ "hexa_stepact", "Hexa Step Act", 5, smooth (0, 1, 0), 1 });
    // The position is taken before the row is written, so it is the index of the row's first
    // member; the members stand in front of their companions, so adding n - 1 reaches member n.
    const int centreStepAct = w.position();
    w.addRow ({ "hexa_centerstepact", "Hexa Center Step Act", 7, smooth (0, 1, 0), 1 });
    const int stepOct = w.position();
    w.addRow ({ "hexa_stepoct", "Hexa Step Oct", 5, smooth (0, 1, 0), 1 });
    // Raised only now, because each row gives all its members the same default of 0. The three
    // indices come to 1397, 1413 and 1435.
    w.setDefault (stepAct + 0, 1.0f);       // hexa_stepact1: to the next ring step
    w.setDefault (centreStepAct + 1, 1.0f); // hexa_centerstepact2: to ring step 1
    w.setDefault (stepOct + 2, 1.0f);       // hexa_stepoct3: octave offset 0

    w.addModulated ("hexa_trigprob", "Hexa Trig Prob", smooth (0, 1, 1), 2);
    w.addModulated ("hexa_slurprob", "Hexa Slur Prob", smooth (0, 1, 0), 2);
    w.addModulated ("hexa_accprob", "Hexa Acc Prob", smooth (0, 1, 0), 2);
}

void addEuclid (CatalogueWriter& w)
{
    struct TrackDefaults { float steps, pulse, rot, pitch; };
    // One line per track, in plain units. The values must lie inside the ranges used below: 0 to
    // 15 for the first three, 0 to 127 for pitch.
    constexpr std::array<TrackDefaults, 4> defaults { { { 15, 3, 0, 60 },
                                                        { 7, 1, 2, 64 },
                                                        { 11, 2, 6, 67 },
                                                        { 7, 5, 0, 71 } } };

    for (int t = 1; t <= 4; ++t)
    {
        // A track takes 44 rows: 3 plain ones, 8 modulated ones of 5 rows each, and the final
        // probability. Track 3 therefore starts at 1463 + 88 = 1551. Spares have to stay in, or
        // the later tracks would move.
        w.startsAt (1463 + 44 * (t - 1));
        const auto& d = defaults[(size_t) (t - 1)];
        const auto id = "euclid_trk" + juce::String (t);
        const auto name = "Euclid Trk" + juce::String (t);

        // Track 1 is never relative: its relative-mode and shift entries are spares.
        const bool isFirst = t == 1;

        w.add (id + "_onoff", name + " OnOff", switchOn);
        w.add (id + "_pmodrng", name + " Pitch ModRng", whole (0, 4, 0));
        w.add (id + "_prelmode", isFirst ? juce::String ("Dummy") : name + " Pitch ModRng", switchOff);
        w.addModulated (id + "_steps", name + " Steps", whole (0, 15, d.steps), 2);
        w.addModulated (id + "_pulse", name + " Pulse", whole (0, 15, d.pulse), 2);
        w.addModulated (id + "_rot", name + " Rotate", whole (0, 15, d.rot), 2);
        w.addModulated (id + "_pitch", name + " Pitch", whole (0, 127, d.pitch), 2);
        w.addModulated (id + "_velo", name + " Velo", smooth (0, 1, 0.63f), 2);
        w.addModulated (id + "_gate", name + " Gate", smooth (0, 1, 0.5f), 2);
        // Named "Dummy" on all four tracks, while its companions still carry the track's name.
        w.addModulated (id + "_acc", "Dummy", whole (0, 15, 0), 2, namedAfter (name + " Acc"));

        // Both branches write five rows under the same identifiers; only the display names differ,
        // so track 1 keeps the same layout as the others.
        if (isFirst)
            w.addModulated (id + "_pshift", "Dummy", whole (-60, 60, 0), 2, allNamed ("Dummy"));
        else
            w.addModulated (id + "_pshift", name + " P-Shift", whole (-60, 60, 0), 2);

        w.add (id + "_prob", name + " Prob", smooth (0, 1, 1));
    }
}

void addModulationUnit (CatalogueWriter& w, int u)
{
    // A unit takes 145 rows: 2 for the unit itself, 11 "lfo", 20 "plfo", 102 "slfo", 3 "mpenv" and
    // 7 "sah". A row added to this function appears in all four units and moves everything behind
    // unit 1.
    w.startsAt (1639 + 145 * (u - 1));
    const auto n = juce::String (u);
    const auto unit = "mod_unit" + n;
    const auto id = "mod" + n + "_";
    const auto name = "Mod" + n + " ";

    // Only unit 1 starts switched on. The default is the sole difference between the units apart
    // from their numbers.
    w.add (unit + "_onoff", "Mod Unit" + n + " OnOff", whole (0, 1, u == 1 ? 1.0f : 0.0f));
    w.add (unit + "_type", "Mod Unit" + n + " Type", whole (0, 4, 0));

    w.add (id + "lfo_wave", name + "LFO Wave", whole (0, 7, 0));
    w.add (id + "lfo_rate", name + "LFO Rate", smooth (0, 1, 0.5f));
    w.add (id + "lfo_ph", name + "LFO Phase", smooth (0, 1, 0));
    w.add (id + "lfo_offst", name + "LFO Offset", smooth (0, 1, 0.5f));
    w.add (id + "lfo_jit", name + "LFO Jitter", smooth (0, 1, 0));
    w.add (id + "lfo_sync", name + "LFO Sync", switchOff);
    w.add (id + "lfo_inv", name + "LFO Inv", switchOff);
    w.add (id + "lfo_squ", name + "LFO Square", switchOff);
    w.add (id + "lfo_sat", name + "LFO Saturate", switchOff);
    w.add (id + "lfo_wid", name + "LFO Width", smooth (0, 1, 1));
    w.add (id + "lfo_smth", name + "LFO Smth", smooth (0, 1, 0));

    w.addRow ({ id + "plfo_wp", name + "PLFO Prob", 8, smooth (0, 1, 0.5f) });
    w.add (id + "plfo_raterngonoff", name + "PLFO RRng", switchOff);
    w.add (id + "plfo_raterngmin", name + "PLFO RRngMin", smooth (0, 1, 0));
    w.add (id + "plfo_raterngmax", name + "PLFO RRngMax", smooth (0, 1, 1));
    w.add (id + "plfo_phrngonoff", name + "PLFO PRng", switchOff);
    w.add (id + "plfo_phrngmin", name + "PLFO PRngMin", smooth (0, 1, 0));
    w.add (id + "plfo_phrngmax", name + "PLFO PRngMax", smooth (0, 1, 1));
    w.add (id + "plfo_rate", name + "PLFO Rate", smooth (0, 1, 0.5f));
    w.add (id + "plfo_sync", name + "PLFO Sync", switchOff);
    w.add (id + "plfo_ph", name + "PLFO Phase", smooth (0, 1, 0));
    w.add (id + "plfo_phinv", name + "PLFO PhaseInv", switchOff);
    w.add (id + "plfo_sat", name + "PLFO Saturetion", switchOff);
    w.add (id + "plfo_squ", name + "PLFO Square", switchOff);

    // 13 is one above the last step wave: the selector shows it as its last item.
    w.add (id + "slfo_wave", name + "SLFO Wave", whole (0, 13, 13));
    w.add (id + "slfo_spd", name + "SLFO Spd", whole (0, 24, 9));
    w.add (id + "slfo_start", name + "SLFO Start", whole (0, 15, 0));
    w.add (id + "slfo_size", name + "SLFO Size", whole (0, 15, 15));
    w.add (id + "slfo_swg", name + "SLFO Swg", smooth (0, 1, 0.5f));
    w.add (id + "slfo_stepratemode", name + "SLFO StepRate Mode", switchOff);
    // The step data is laid out by kind, not by step: sixteen waves, then sixteen values, and so
    // on. The entries of one step are thus 16 apart; in unit 1, slfo_w1 is at 1678 and slfo_vl1 at
    // 1694.
    w.addRow ({ id + "slfo_w", name + "SLFO Wave", 16, whole (0, 12, 12) });
    w.addRow ({ id + "slfo_vl", name + "SLFO Val", 16, smooth (0, 1, 0) });
    w.addRow ({ id + "slfo_lk", name + "SLFO Lock", 16, switchOff });
    w.addRow ({ id + "slfo_on", name + "SLFO OnOff", 16, switchOn });
    w.addRow ({ id + "slfo_m1_r", name + "SLFO Mode1 Rate", 16, whole (0, 25, 0) });
    w.addRow ({ id + "slfo_m2_r", name + "SLFO Mode2 Rate", 16, smooth (0, 1, 0.5f) });

    w.add (id + "mpenv_frate", name + "MPEnv Rate", smooth (0, 1, 0.5f));
    w.add (id + "mpenv_srate", name + "MPEnv SyncRate", whole (0, 27, 12));
    w.add (id + "mpenv_sync", name + "MPEnv Sync", switchOff);

    w.add (id + "sah_srcwave", name + "S&H Wave", whole (0, 4, 4));
    w.add (id + "sah_srcrate", name + "S&H Src Rate", smooth (0, 1, 0.5f));
    w.add (id + "sah_srcsync", name + "S&H Src Sync", switchOff);
    w.add (id + "sah_srcph", name + "S&H Src Ph", smooth (0, 1, 0));
    w.add (id + "sah_dstrate", name + "S&H SmplRate", smooth (0, 1, 0.5f));
    w.add (id + "sah_dstsync", name + "S&H Smpl Sync", switchOff);
    // Shares the source phase's display name; hosts have always shown it so.
    w.add (id + "sah_smth", name + "S&H Src Ph", smooth (0, 1, 0));
}

void addModulation (CatalogueWriter& w)
{
    for (int u = 1; u <= 4; ++u)
        addModulationUnit (w, u);

    // Four units of 145 rows from 1639 on: 1639 + 580 = 2219.
    w.startsAt (2219);
    // Macros 1-4 are knobs, 5-8 on/off buttons.
    for (int n = 1; n <= 8; ++n)
        w.add ("mod_macro" + juce::String (n), "Macro" + juce::String (n),
               n <= 4 ? smooth (0, 1, 0) : switchOff);
}

void addSnapshotsAndTrigger (CatalogueWriter& w)
{
    w.startsAt (2227);
    w.add ("snapshot_snap", "Snapshot", whole (0, 11, 0));
    w.add ("snapshot_snapmidi", "Snapshot MidiCtrl", switchOff);
    w.add ("snapshot_chainer_onoff", "Snapshot Chainer On/Off", switchOff);
    w.add ("snapshot_chainer_size", "Snapshot Chainer Size", whole (0, 15, 3));
    w.add ("snapshot_chainer_stepinc", "Snapshot Chainer StepInc", whole (0, 4, 2));
    w.addRow ({ "snapshot_chainer_step", "Snapshot Chainer Step", 16, whole (0, 15, 0) });
    w.add ("miditrig_onoff", "Midi Trigger On/Off", switchOff);
    w.add ("miditrig_mode", "Midi Trigger Mode", whole (0, 2, 0));
}

void addMidiEffects (CatalogueWriter& w)
{
    // Each effect states its own start, so a row too many or too few is caught at the next effect
    // and not only at the end of the function.
    w.startsAt (2250);
    w.add ("fx_oct_onoff", "FX Oct OnOff", switchOn);
    w.addModulated ("fx_oct", "FX Oct", whole (-2, 2, 0), 2);

    w.startsAt (2256);
    w.add ("fx_tp_onoff", "FX TP OnOff", switchOn);
    w.add ("fx_tp_midictrl", "FX TP Midi Ctrl", switchOff);
    w.addModulated ("fx_tp", "FX TP", whole (-12, 12, 0), 2);

    w.startsAt (2263);
    w.add ("fx_scale_onoff", "FX Scale OnOff", switchOn);
    w.addModulated ("fx_scale_root", "FX Scale Root", whole (0, 11, 0), 2);
    w.add ("fx_scale_rootshft", "FX Scale Root Shift", switchOff);

    w.startsAt (2270);
    w.add ("fx_vel_onoff", "FX Vel OnOff", switchOn);
    w.addModulated ("fx_vel_rnd", "FX Vel Rnd", smooth (0, 1, 0), 2);
    w.addModulated ("fx_vel_rnghi", "FX Vel Rng Hi", smooth (0, 1, 1), 2);
    w.addModulated ("fx_vel_rnglo", "FX Vel Rng Lo", smooth (0, 1, 0), 2);

    w.startsAt (2286);
    w.add ("fx_harm_onoff", "FX Harm OnOff", switchOn);
    // A voice takes ten rows, five for the shift and five for the velocity, so voice n starts at
    // 2287 + 10 * (n - 1), which is 2297 for voice 2.
    for (int n = 1; n <= 6; ++n)
    {
        const auto v = juce::String (n);
        // Voice companions drop "Harm" from their names.
        w.addModulated ("fx_harm_pshift" + v, "FX Harm P-Shift" + v, whole (-36, 36, 0), 2,
                        namedAfter ("FX P-Shift" + v));

        auto velNames = namedAfter ("FX Vel" + v);
        // Voice 1 has no blank in its two source names, where voice 2 has "FX Vel2 ModS1". The
        // depth names keep the blank for all voices.
        if (n == 1)
            velNames.source = { "FX Vel1ModS1", "FX Vel1ModS2" };
        // The range starts at 0.01, so 0 cannot be set, and the default of 1 is normalised to 0.99
        // / 1.99, about 0.497, not to one half.
        w.addModulated ("fx_harm_vel" + v, "FX Harm Vel" + v, smooth (0.01f, 2, 1), 2, velNames);
    }

    w.startsAt (2347);
    w.add ("fx_chance_onoff", "FX Chance OnOff", switchOn);
    w.addModulated ("fx_chance_ch", "FX Chance", smooth (0, 1, 1), 2);
    w.addModulated ("fx_chance_tarhi", "FX Chance TarHi", smooth (0, 1, 1), 2);
    w.addModulated ("fx_chance_tarlo", "FX Chance TarLo", smooth (0, 1, 0), 2);
    w.addRow ({ "fx_chance_tarkey", "FX Chance TarKey", 12, switchOn });

    w.startsAt (2375);
    w.add ("fx_necho_onoff", "FX Note Echo OnOff", switchOn);
    w.add ("fx_necho_delay_stime", "FX Note Echo Sync Time", whole (0, 15, 0));
    w.add ("fx_necho_delay_ftime", "FX Note Echo Free Time", smooth (0, 1, 0.5f));
    w.add ("fx_necho_delay_sync", "FX Note Echo Sync", switchOn);
    // The echo time's slot hangs on the stem "fx_necho_delay", which is no parameter itself.
    w.addCompanions ("fx_necho_delay", 1, allNamed ("Dummy"));
    // With a single slot each of these three takes 3 rows, at 2381, 2384 and 2387. The four step
    // rows follow from 2390.
    w.addModulated ("fx_necho_offset", "FX Note Echo Offset", smooth (-1, 1, 0), 1, allNamed ("Dummy"));
    w.addModulated ("fx_necho_repeat", "FX Note Echo Repeat", whole (0, 7, 3), 1, allNamed ("Dummy"));
    w.addModulated ("fx_necho_pitch", "FX Note Echo Pitch", whole (-12, 12, 0), 1, allNamed ("Dummy"));
    w.addRow ({ "fx_necho_stepvel", "FX Note Echo StepVel", 8, smooth (0, 1, 1) });
    w.addRow ({ "fx_necho_steponoff", "FX Note Echo StepOn", 8, smooth (0, 1, 1) });
    w.addRow ({ "fx_necho_stepshift", "FX Note Echo StepShift", 8, smooth (-1, 1, 0) });
    w.addRow ({ "fx_necho_steppitch", "FX Note Echo StepPitch", 8, smooth (-12, 12, 0) });

    w.startsAt (2422);
    w.add ("fx_midictrl_onoff", "FX MidiCtrl OnOff", switchOn);
    w.addModulated ("fx_midictrl_mw", "FX MidiCtrl MW", smooth (0, 1, 0), 2);
    w.add ("fx_midictrl_mwmax", "FX MidiCtrl Mw Rng", smooth (0, 1, 1));
    w.add ("fx_midictrl_mwmin", "FX MidiCtrl Mw Min", smooth (0, 1, 0));
    w.addModulated ("fx_midictrl_pb", "FX MidiCtrl PB", smooth (-1, 1, 0), 2);
    w.add ("fx_midictrl_pbmax", "FX MidiCtrl PB Rng", smooth (0, 1, 1));
    w.addModulated ("fx_midictrl_at", "FX MidiCtrl AT", smooth (0, 1, 0), 2);
    w.add ("fx_midictrl_atmax", "FX MidiCtrl AT Rng", smooth (0, 1, 1));
    w.add ("fx_midictrl_atmin", "FX MidiCtrl AT Min", smooth (0, 1, 0));

    w.startsAt (2443);
    w.add ("fx_ccctrl_onoff", "FX CcCtrl OnOff", switchOn);
    w.add ("fx_ccctrl_page", "FX CcCtrl Page", switchOff);
    // Eight rows per control: target, value, the value's four companions, maximum and minimum.
    // Control n starts at 2445 + 8 * (n - 1), so the last one ends at 2508.
    for (int n = 1; n <= 8; ++n)
    {
        const auto s = juce::String (n);
        w.add ("fx_ccctrl_target" + s, "FX CcCtrl Target" + s, whole (0, 128, 0));
        w.addModulated ("fx_ccctrl_val" + s, "FX CcCtrl Val" + s, smooth (0, 1, 0), 2);
        // The blank sits before the slot number in these two names.
        w.add ("fx_ccctrl_val" + s + "max", "FX CcCtrl Val " + s + "Rng", smooth (0, 1, 1));
        w.add ("fx_ccctrl_val" + s + "min", "FX CcCtrl Val " + s + "Min", smooth (0, 1, 0));
    }

    // A retired effect's entries, kept so that stored states still match.
    w.startsAt (2509);
    w.add ("fx_notegate_onoff", "Dummy", switchOn);
    w.addModulated ("fx_notegate_rnghi", "Dummy", whole (0, 127, 127), 2, dummyPerSlot());
    w.addModulated ("fx_notegate_rnglo", "Dummy", whole (0, 127, 0), 2, dummyPerSlot());
}

void addButtonsAndFurtherControls (CatalogueWriter& w)
{
    w.startsAt (2520);
    w.addRow ({ "rnd_button", "Randomize Button", 10, switchOff });
    w.add ("record_leng", "Record Leng", whole (0, 128, 0));
    w.add ("seq_restart", "SEQ Clock ReStart", switchOff);
    w.add ("seq_resync", "SEQ Clock ReSync", switchOff);
    // seq_restart's slots stand behind seq_resync.
    w.addCompanions ("seq_restart", 2, dummyPerSlot());
    // The companions above belong to seq_restart at 2531 but stand at 2533 to 2536. Code that
    // looks for a parameter's companions should go by identifier, not assume that they follow it
    // directly.
    w.add ("miditrig_glblcl", "Midi Trig Note Global/Local", switchOff);
    w.add ("miditrig_localnote", "Midi Trig Local Note", whole (0, 127, 63));
    w.addRow ({ "rndtrig", "Randomize", 9, switchOff });

    w.startsAt (2548);
    // These three, at 2548 to 2550, are the only rows entered in the nonAutomatable list.
    w.addNotAutomatable ("rec_arm", "Rec Arm", switchOff);
    w.addNotAutomatable ("steparrow1", "Step Arrow LEft", switchOff);
    w.addNotAutomatable ("steparrow2", "Step Arrow Right", switchOff);

    w.add ("step16_revskip", "Step16 Rev Skip Mode", switchOff);
    w.addRow ({ "paramhorilock", "ParamLock Horizontal", 9, switchOff });
    w.add ("rndtrigall", "Randomize All", switchOff);
    // The second scale's rows stand here and not beside the first scale's at 2263: rows put in
    // there would push all later ones to new indices. For the same reason a new parameter belongs
    // behind the last row.
    w.add ("fx_scale2_onoff", "FX Scale2 OnOff", switchOn);
    w.add ("fx_scale2_root", "FX Scale2 Root", whole (0, 11, 0));
    w.add ("fx_scale2_rootshft", "FX Scale2 Root Shift", switchOff);
    w.add ("darkseq_mwsnap", "DarkSeq MW Snap", switchOff);
    w.add ("miditrig_lock", "Midi Trig Lock", switchOff);
}
} // namespace


namespace
{
Rows writeRows()
{
    Rows rows;
    // Sized in advance, so that each set replaces an existing element. JUCE's Array::set appends
    // when the index lies past the end, so rows beyond numParams would make the columns longer.
    rows.paramIDs.resize (QmMidiFX_ParamProfile::numParams);
    rows.paramNames.resize (QmMidiFX_ParamProfile::numParams);
    rows.ranges.resize (QmMidiFX_ParamProfile::numParams);
    rows.defaults.resize (QmMidiFX_ParamProfile::numParams);

    CatalogueWriter w (rows);
    // The order of these calls is the order of the indices. With addAcid and addDark swapped, the
    // Dark rows would begin at 82 and not at 514.
    addGlobalControls (w);
    addAcid (w);
    addDark (w);
    addM5816 (w);
    addStep16 (w);
    addHexa (w);
    addEuclid (w);
    addModulation (w);
    addSnapshotsAndTrigger (w);
    addMidiEffects (w);
    addButtonsAndFurtherControls (w);
    // Checks the total: the last section starts at 2548 and adds 19 rows, so the table ends at
    // 2567. If too few rows were written, the remaining elements would keep empty identifiers and
    // names.
    w.startsAt (QmMidiFX_ParamProfile::numParams);
    return rows;
}
} // namespace

namespace
{
struct StringHash
{
    size_t operator() (const juce::String& s) const noexcept { return s.hash(); }
};

// Every catalogue has the same rows: they are built once per process and shared, with the
// index of each identifier (the first entry, should two ever share one).
struct SharedRows
{
    // Must stay declared before indexById: members are initialised in the order of their
    // declaration, and the index is made from these rows.
    Rows rows = writeRows();
    std::unordered_map<juce::String, int, StringHash> indexById = makeIndex (rows.paramIDs);

    static std::unordered_map<juce::String, int, StringHash> makeIndex (const juce::Array<juce::String>& ids)
    {
        std::unordered_map<juce::String, int, StringHash> index;
        index.reserve ((size_t) ids.size());

        // emplace leaves a key that is already there untouched, which is how the first of two
        // equal identifiers wins; assigning through the subscript operator would keep the last.
        for (int i = 0; i < ids.size(); ++i)
            index.emplace (ids.getReference (i), i);

        return index;
    }
};

const SharedRows& sharedRows()
{
    // A local static is built at the first call, and C++ makes other threads wait until it is
    // complete. It also works when a static object in another source file asks for a catalogue
    // during start-up.
    static const SharedRows shared;
    return shared;
}
} // namespace

QmMidiFX_ParamProfile::QmMidiFX_ParamProfile()
    : paramIDs (sharedRows().rows.paramIDs),
      paramNames (sharedRows().rows.paramNames),
      ranges (sharedRows().rows.ranges),
      defaults (sharedRows().rows.defaults),
      nonAutomatable (sharedRows().rows.nonAutomatable)
{
}

int QmMidiFX_ParamProfile::getParamIndexFromString (const juce::String& id) const
{
    // Searches the shared index and not this object's own paramIDs, so a change to that array
    // would not be seen here. The match is exact, including case: "seq_pitch1" gives 82.
    const auto& index = sharedRows().indexById;
    const auto it = index.find (id);
    // An unknown identifier gives -1, so check the result before using it as an index.
    return it != index.end() ? it->second : -1;
}
