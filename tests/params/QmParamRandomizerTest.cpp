/*
 * Exercises the operations that randomise, initialise and rotate step-sequencer data, together
 * with step and row locks, undo grouping, controller triggers and the bounded random draw. The
 * fixture fills the step data with catalogue maxima and clears the write log, so a test can
 * snapshot the values, run one operation and compare. Two kinds of evidence are used: value
 * differences show which entries an operation reached, and an empty write log shows that it wrote
 * nothing at all. Tests that set locks or modes themselves must do so before clearing the log,
 * because those writes are logged too.
 */
#include <gtest/gtest.h>

#include "TestParamModel.h"
#include "params/QmParamIndex.h"
#include "params/QmParamRandomizer.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace
{
namespace ix = QmParamIndex;
using Model = qmtest::TestParamModel;
using Op = std::function<void (Model&)>;

// These numbers are the values written to the seq_mode entry, the mode argument of seqModeRndRst
// and the row order of the trigger table. The four grid modes must stay 0 to 3, because stepLock
// indexes an array with them.
constexpr int acid = 0, dark = 1, m5816 = 2, step16 = 3, hexa = 4, euclid = 5;

// Step data of every mode lies in this catalogue span.
constexpr int firstStepEntry = ix::seq_pitch1;
// Inclusive end of the fourth Euclid track. A track block starts at its onoff entry and is one
// stride long, so four strides from track 1 give the first index behind the blocks, and 1 is taken
// off.
constexpr int lastStepEntry = ix::euclid_trk1_onoff + 4 * ix::euclidTrackStride - 1;

// Each grid mode keeps its 16 step locks in consecutive entries. prefill needs to tell them apart,
// because a lock raised to its maximum would shut its step out of the operations under test.
bool isStepLock (int i)
{
    for (int first : { ix::seq_lock1, ix::darkseq_lock1, ix::m5816_lock1, ix::step16_lock1 })
        if (i >= first && i < first + 16)
            return true;
    return false;
}

// Builds a list of catalogue indices: span (10, 3) gives 10, 11, 12, and with a stride of 4 it
// gives 10, 14, 18.
std::vector<int> span (int first, int count, int stride = 1)
{
    std::vector<int> v;
    for (int k = 0; k < count; ++k)
        v.push_back (first + stride * k);
    return v;
}

// Every entry that belongs to step s (0-based) of a grid mode, its lock and all its
// modulation companions included.
std::vector<int> entriesOfStep (int mode, int s)
{
    std::vector<int> e;
    // Companion entries are stored step by step, so a step owns perStep neighbours starting at
    // first + perStep * step. With 4 per step, step 2 owns offsets 8 to 11; with 1 per step this
    // is simply first + step.
    auto add = [&e] (int first, int perStep, int step)
    {
        for (int k = 0; k < perStep; ++k)
            e.push_back (first + perStep * step + k);
    };

    // In each grid mode the first entry added is the step's pitch. The lock test takes front() as
    // proof that a step was written, so pitch has to stay at the head of these lists. Hexa and
    // Euclid have no grid steps here and return an empty list.
    switch (mode)
    {
        case acid:
            for (int first : { ix::seq_pitch1, ix::seq_oct1, ix::seq_acc1, ix::seq_sld1, ix::seq_on1, ix::seq_lock1, ix::seq_prob1 })
                add (first, 1, s);
            for (int first : { ix::seq_pitch1_modsrc1, ix::seq_oct1_modsrc1, ix::seq_acc1_modsrc1, ix::seq_sld1_modsrc1, ix::seq_on1_modsrc1 })
                add (first, 4, s);
            break;
        case dark:
            for (int first : { ix::darkseq_pitch1, ix::darkseq_buttona1, ix::darkseq_buttonb1, ix::darkseq_lock1 })
                add (first, 1, s);
            add (ix::darkseq_pitch1_modsrc1, 4, s);
            break;
        case m5816:
            for (int first : { ix::m5816_pitch1, ix::m5816_oct1, ix::m5816_velo1, ix::m5816_gate1, ix::m5816_scount1,
                               ix::m5816_sld1, ix::m5816_skip1, ix::m5816_on1, ix::m5816_lock1, ix::m5816_prob1 })
                add (first, 1, s);
            // The number of modulation companions differs by row: pitch has four per step, while
            // octave, velocity and gate have two. A wrong count would assign a neighbouring step's
            // entries to this one.
            add (ix::m5816_pitch1_modsrc1, 4, s);
            for (int first : { ix::m5816_oct1_modsrc1, ix::m5816_velo1_modsrc1, ix::m5816_gate1_modsrc1 })
                add (first, 2, s);
            // A step has four sub-step switches but three connections, which makes 64 and 48
            // entries over the 16 steps. The initialise and frequency tests use the same totals.
            add (ix::m5816_step1_subonoff1, 4, s);
            add (ix::m5816_step1_subconnect1, 3, s);
            break;
        case step16:
            for (int first : { ix::step16_pitch1, ix::step16_oct1, ix::step16_velo1, ix::step16_gate1, ix::step16_stepact1,
                               ix::step16_stepactdivmul1, ix::step16_lock1, ix::step16_prob1 })
                add (first, 1, s);
            add (ix::step16_pitch1_modsrc1, 4, s);
            for (int first : { ix::step16_oct1_modsrc1, ix::step16_velo1_modsrc1, ix::step16_gate1_modsrc1 })
                add (first, 2, s);
            break;
        default: break;
    }
    return e;
}

// Valid for modes 0 to 3 and steps 0 to 15. The mode is used directly as an array index, so Hexa
// or Euclid must not be passed.
int stepLock (int mode, int s)
{
    const int first[] { ix::seq_lock1, ix::darkseq_lock1, ix::m5816_lock1, ix::step16_lock1 };
    return first[mode] + s;
}

// The model with every step entry at its catalogue maximum (which no initial value is,
// for most rows) and all step locks off, so writes and non-writes both show.
class RandomizerTest : public ::testing::Test
{
protected:
    // The parameter state has to exist before prefill writes to it. Each test gets a fresh model
    // and the same seed, so its draws do not depend on which tests ran before it.
    void SetUp() override
    {
        model.makeMyParamState();
        // Fixed seed: the statistical checks must not flicker.
        model.randomGen.setSeed (20240611);
        prefill();
    }

    void prefill()
    {
        // Starting from the maximum makes a write of 0 or of a random value visible as a
        // difference. The locks are the exception and start at 0, since otherwise every step would
        // be protected.
        for (int i = firstStepEntry; i <= lastStepEntry; ++i)
            model.setValueToValueTree (i, isStepLock (i) ? 0.0f : max (i));
        // Row locks lie outside the step data span, so they need a loop of their own. The bound is
        // inclusive: locks 1 to 9.
        for (int i = ix::paramhorilock1; i <= ix::paramhorilock9; ++i)
            model.setValueToValueTree (i, 0.0f);
        // Closing the transaction keeps the prefill writes out of the undo step of whatever
        // follows. Clearing the log afterwards lets a test check that calls is empty without
        // counting the preparation.
        model.setNewTransaction();
        model.calls.clear();
    }

    float max (int i) const { return model.paramProfile.getMaxVal (i); }

    // Takes the whole catalogue, not just the step data, so a stray write to an unrelated
    // parameter is noticed too. The position in the vector is the catalogue index.
    std::vector<float> values()
    {
        std::vector<float> v;
        for (int i = 0; i < ix::numParams; ++i)
            v.push_back (model.valueAt (i));
        return v;
    }

    // Returns the indices whose value moved by more than a rounding error. A write that repeats
    // the old value is not reported, which is why tests start from the prefilled maxima or look at
    // the write log instead. Both snapshots must have the same length.
    static std::set<int> changed (const std::vector<float>& before, const std::vector<float>& after)
    {
        std::set<int> c;
        for (size_t i = 0; i < before.size(); ++i)
            if (std::abs (before[i] - after[i]) > 1.0e-6f)
                c.insert ((int) i);
        return c;
    }

    // Runs the operation between two snapshots, so the result is its net effect: an entry written
    // twice and ending at its old value does not appear.
    std::set<int> changedBy (const Op& op)
    {
        const auto before = values();
        op (model);
        return changed (before, values());
    }

    Model model;
};

::testing::AssertionResult sameValues (const std::vector<float>& expected, const std::vector<float>& actual)
{
    // Stops at the first difference and reports its catalogue index with both values, which is
    // enough to find the parameter concerned.
    for (size_t i = 0; i < expected.size(); ++i)
        if (std::abs (expected[i] - actual[i]) > 1.0e-6f)
            return ::testing::AssertionFailure() << "index " << i << ": " << actual[i] << " instead of " << expected[i];
    return ::testing::AssertionSuccess();
}
} // namespace

//==============================================================================
// Many randomise runs of every mode: each row's values stay in their set and come with
// the frequencies the row is meant to have.
TEST_F (RandomizerTest, drawnValuesStayInTheirSetsWithTheirFrequencies)
{
    // A 16-step row gives 16 * 400 = 6400 samples, and the seven Hexa pitches give 2800. The
    // tolerances below are matched to these sizes, so lowering the run count would call for wider
    // ones.
    constexpr int runs = 400;
    // The position here is the number stored in Case::op. Except for Hexa, which has a single row,
    // each call passes the mode's last row number, meaning all rows, so one call redraws
    // everything that is sampled.
    const Op ops[] {
        [] (Model& m) { m.acidSeqRndRst (6, 0); },
        [] (Model& m) { m.darkSeqRndRst (3, 0, true); },
        [] (Model& m) { m.m5816SeqRndRst (9, 0); },
        [] (Model& m) { m.step16SeqRndRst (6, 0); },
        [] (Model& m) { m.hexaSeqRndRst (0, 0); },
    };

    const std::map<int, double> pitch { { 0, 1 / 12.0 }, { 1, 1 / 12.0 }, { 2, 1 / 12.0 }, { 3, 1 / 12.0 }, { 4, 1 / 12.0 }, { 5, 1 / 12.0 },
                                        { 6, 1 / 12.0 }, { 7, 1 / 12.0 }, { 8, 1 / 12.0 }, { 9, 1 / 12.0 }, { 10, 1 / 12.0 }, { 11, 1 / 12.0 } };
    // The weights are ninths: five for octave 0 and one for each of the other four, so more than
    // half of the steps stay in the middle octave.
    const std::map<int, double> octave { { -2, 1 / 9.0 }, { -1, 1 / 9.0 }, { 0, 5 / 9.0 }, { 1, 1 / 9.0 }, { 2, 1 / 9.0 } };
    const std::map<int, double> rare { { 0, 0.89 }, { 1, 0.11 } };
    const std::map<int, double> frequent { { 0, 0.1 }, { 1, 0.9 } };
    const std::map<int, double> coin { { 0, 0.5 }, { 1, 0.5 } };
    const std::map<int, double> level {}; // continuous: [0, 1), mean 0.5
    // The sum of the raw weights, 0.7 + 3 * 0.35 + 0.2 + 0.15 + 0.08 = 2.18. Dividing by it turns
    // them into probabilities: action 0 comes up in about 32 % of draws and action 6 in under 4 %.
    // Changing a weight means changing this sum.
    const double w = 2.18;
    const std::map<int, double> stepAction { { 0, 0.7 / w }, { 1, 0.35 / w }, { 2, 0.35 / w }, { 3, 0.35 / w },
                                             { 4, 0.2 / w }, { 5, 0.15 / w }, { 6, 0.08 / w } };
    // Value 3, which is also the row's initial value, takes half of the draws, and the other six
    // share the remaining half at 1/12 each.
    const std::map<int, double> stepCount { { 0, 1 / 12.0 }, { 1, 1 / 12.0 }, { 2, 1 / 12.0 }, { 3, 0.5 },
                                            { 4, 1 / 12.0 }, { 5, 1 / 12.0 }, { 6, 1 / 12.0 } };

    struct Case
    {
        const char* row;
        int op;
        std::vector<int> indices;
        // Some cases bind this reference to a map written inline. Brace initialisation of an
        // aggregate keeps such a temporary alive as long as the array; giving Case a constructor
        // would end that and leave the reference dangling.
        const std::map<int, double>& expected;
    };

    const Case cases[] {
        { "Acid pitch", 0, span (ix::seq_pitch1, 16), pitch },
        { "Acid octave", 0, span (ix::seq_oct1, 16), octave },
        { "Acid accent", 0, span (ix::seq_acc1, 16), rare },
        { "Acid slide", 0, span (ix::seq_sld1, 16), rare },
        { "Acid on", 0, span (ix::seq_on1, 16), frequent },
        { "Acid probability", 0, span (ix::seq_prob1, 16), level },
        { "Dark pitch", 1, span (ix::darkseq_pitch1, 16), level },
        { "Dark button A", 1, span (ix::darkseq_buttona1, 16), std::map<int, double> { { 0, 5 / 8.0 }, { 1, 2 / 8.0 }, { 2, 1 / 8.0 } } },
        { "Dark button B", 1, span (ix::darkseq_buttonb1, 16), std::map<int, double> { { 0, 6 / 8.0 }, { 1, 2 / 8.0 } } },
        { "M5816 pitch", 2, span (ix::m5816_pitch1, 16), pitch },
        { "M5816 octave", 2, span (ix::m5816_oct1, 16), octave },
        { "M5816 velocity", 2, span (ix::m5816_velo1, 16), level },
        { "M5816 gate", 2, span (ix::m5816_gate1, 16), level },
        { "M5816 step count", 2, span (ix::m5816_scount1, 16), stepCount },
        { "M5816 sub-step switch", 2, span (ix::m5816_step1_subonoff1, 64), std::map<int, double> { { 0, 0.15 }, { 1, 0.85 } } },
        { "M5816 sub-step connection", 2, span (ix::m5816_step1_subconnect1, 48), std::map<int, double> { { 0, 0.78 }, { 1, 0.22 } } },
        { "M5816 slide", 2, span (ix::m5816_sld1, 16), rare },
        { "M5816 skip", 2, span (ix::m5816_skip1, 16), rare },
        { "M5816 on", 2, span (ix::m5816_on1, 16), frequent },
        { "M5816 probability", 2, span (ix::m5816_prob1, 16), level },
        { "Step16 pitch", 3, span (ix::step16_pitch1, 16), pitch },
        { "Step16 octave", 3, span (ix::step16_oct1, 16), octave },
        { "Step16 velocity", 3, span (ix::step16_velo1, 16), level },
        { "Step16 gate", 3, span (ix::step16_gate1, 16), level },
        { "Step16 step action", 3, span (ix::step16_stepact1, 16), stepAction },
        { "Step16 divide or repeat", 3, span (ix::step16_stepactdivmul1, 16), coin },
        { "Step16 probability", 3, span (ix::step16_prob1, 16), level },
        { "Hexa pitch", 4, span (ix::hexa_pitch1, 7), pitch },
    };

    // Runs parallel to cases: samples[c] collects the values of cases[c] over all runs.
    std::vector<std::vector<float>> samples (std::size (cases));

    for (int op = 0; op < (int) std::size (ops); ++op)
    {
        for (int run = 0; run < runs; ++run)
        {
            // There is no prefill between runs, because every sampled row is drawn afresh each
            // time. The locks are still off from SetUp, so no step keeps an old value and distorts
            // the counts.
            ops[op] (model);
            for (size_t c = 0; c < std::size (cases); ++c)
                if (cases[c].op == op)
                    for (int i : cases[c].indices)
                        samples[c].push_back (model.valueAt (i));
        }
    }

    for (size_t c = 0; c < std::size (cases); ++c)
    {
        const auto& cs = cases[c];
        const auto& v = samples[c];
        SCOPED_TRACE (cs.row);

        // An empty map marks a continuous row, which has no set of values to count, so its range
        // and mean are checked instead.
        if (cs.expected.empty())
        {
            double sum = 0.0;
            for (float x : v)
            {
                ASSERT_GE (x, 0.0f);
                ASSERT_LT (x, 1.0f);
                sum += x;
            }
            // The mean of 6400 even draws strays by about 0.004 (0.289 / 80), so 0.02 leaves ample
            // room for chance and still catches a skewed draw.
            EXPECT_NEAR (sum / (double) v.size(), 0.5, 0.02);
            continue;
        }

        std::map<int, int> counts;
        for (float x : v)
        {
            // Checked before the cast to int, which would otherwise turn a stray 2.5 into an
            // accepted 2.
            ASSERT_EQ (x, std::round (x));
            ASSERT_EQ (cs.expected.count ((int) x), 1u) << "value " << x << " is outside the row's set";
            ++counts[(int) x];
        }
        // The loop goes over the expected values, not the drawn ones. A value that never came up
        // is counted as 0 and fails, because even the smallest probability, about 0.037, is larger
        // than the tolerance.
        for (const auto& [value, p] : cs.expected)
            EXPECT_NEAR (counts[value] / (double) v.size(), p, 0.025) << "value " << value;
    }
}

// Pulses stay below the bound: the steps, or for two draws in three half the steps (at
// least 2). Rotations stay below the steps.
TEST_F (RandomizerTest, euclidDrawsKeepPulsesAndRotationWithinTheirBounds)
{
    constexpr int runs = 2000;
    int stepsHistogram[16] {};
    int beyondSparseBound = 0;
    double expectedBeyond = 0.0;

    for (int run = 0; run < runs; ++run)
    {
        // Cycles through the four tracks, which gives each of them 500 draws.
        const int t = run % 4;
        model.euclidSeqRndRst (t, 0);

        const int steps = (int) model.valueAt (ix::euclid_trk1_steps + ix::euclidTrackStride * t);
        const int pulse = (int) model.valueAt (ix::euclid_trk1_pulse + ix::euclidTrackStride * t);
        const int rot = (int) model.valueAt (ix::euclid_trk1_rot + ix::euclidTrackStride * t);
        // The stored steps value is one less than the length, so 0 means one step and 15 means
        // sixteen. The sparse bound is half the length but at least 2: length 9 gives 4, while
        // length 1 gives 2.
        const int length = steps + 1;
        const int sparse = std::max (length / 2, 2);

        ASSERT_GE (steps, 0);
        ASSERT_LE (steps, 15);
        ASSERT_GE (pulse, 0);
        // The larger of the two bounds is needed for a length of 1, where the sparse bound of 2
        // exceeds the length and a pulse value of 1 is allowed.
        ASSERT_LT (pulse, std::max (length, sparse)) << "steps " << steps;
        ASSERT_GE (rot, 0);
        ASSERT_LT (rot, length);

        if (steps == 0)
        {
            EXPECT_LE (pulse, 1);
            EXPECT_EQ (rot, 0);
        }

        ++stepsHistogram[steps];
        beyondSparseBound += pulse >= sparse ? 1 : 0;
        // Only draws that use the full length as bound can reach the sparse bound or go past it.
        // They are taken as 0.35 of all draws, and (length - sparse) / length of them land there.
        // For length 16 that is 0.35 * 8 / 16 = 0.175; for lengths 1 and 2 it is 0.
        expectedBeyond += length > sparse ? 0.35 * (length - sparse) / length : 0.0;
    }

    // Each of the 16 steps values is expected about 125 times in 2000 runs, and the tolerance
    // allows 50 either way.
    for (int s = 0; s < 16; ++s)
        EXPECT_NEAR (stepsHistogram[s] / (double) runs, 1 / 16.0, 0.025) << "steps value " << s;

    // The expected share is averaged over the lengths that were really drawn, so an uneven mix of
    // lengths does not disturb the comparison.
    EXPECT_NEAR (beyondSparseBound / (double) runs, expectedBeyond / runs, 0.03);
}

// Replays a fixed sequence of operations from the same seed. If any of them drew from another
// generator, the second replay would differ from the first. The run with seed 99 in between shows
// that the seed matters and that the replay really has to restore the values.
TEST_F (RandomizerTest, drawsComeFromTheModelsOwnGenerator)
{
    auto runOnce = [this]
    {
        model.randomGen.setSeed (1234);
        model.acidSeqRndRst (6, 0);
        model.step16SeqRndRst (4, 0);
        model.euclidSeqRndRst (1, 0);
        return values();
    };

    const auto first = runOnce();
    model.randomGen.setSeed (99);
    model.acidSeqRndRst (6, 0);
    model.euclidSeqRndRst (1, 0);
    ASSERT_FALSE (sameValues (first, values()));
    EXPECT_TRUE (sameValues (first, runOnce()));
}

//==============================================================================
// Step 5 locked: no row operation, direct or all rows, randomise or initialise, touches any
// of its entries, companions included; the operations still write the other steps.
TEST_F (RandomizerTest, lockedStepKeepsEveryEntry)
{
    struct Case
    {
        int mode;
        int rows; // the last is "all rows"
    };
    const Case cases[] { { acid, 7 }, { dark, 4 }, { m5816, 10 }, { step16, 7 } };
    // Counted from 0, so this is step 5. It lies in the bank that upperBank = true selects in
    // Dark, steps 1 to 8.
    constexpr int locked = 4;

    for (const auto& c : cases)
    {
        model.setValueToValueTree (stepLock (c.mode, locked), 1.0f);
        const auto lockedEntries = entriesOfStep (c.mode, locked);
        std::set<int> touched;

        // Action 0 randomises. Actions 1 and 2 both initialise, but 1 also clears the modulation
        // slots of some rows while 2 keeps them, so the companions of the locked step are at risk
        // in a different way under each.
        for (int action : { 0, 1, 2 })
        {
            for (int row = 0; row < c.rows; ++row)
            {
                for (bool upperBank : { true, false })
                {
                    // The values are not reset between operations. touched therefore gathers
                    // changes over all rows and actions, and a single draw that happens to repeat
                    // an old value does no harm.
                    const auto ch = changedBy ([&] (Model& m) { m.seqModeRndRst (c.mode, row, action, upperBank); });
                    touched.insert (ch.begin(), ch.end());

                    for (int i : lockedEntries)
                        ASSERT_EQ (ch.count (i), 0u) << "mode " << c.mode << " row " << row << " action " << action << " wrote " << i;
                }
            }
        }

        // Guards against an empty success: the locked step staying unchanged proves something only
        // if the pitch of each of the other 15 steps did change.
        for (int s = 0; s < 16; ++s)
            if (s != locked)
                EXPECT_TRUE (touched.count (entriesOfStep (c.mode, s).front())) << "mode " << c.mode << " step " << s;

        model.setValueToValueTree (stepLock (c.mode, locked), 0.0f);
    }
}

TEST_F (RandomizerTest, rowWithEveryStepLockedWritesNothing)
{
    for (int s = 0; s < 16; ++s)
        model.setValueToValueTree (stepLock (m5816, s), 1.0f);
    // Setting the locks is itself logged, so the log is cleared after it. The log is checked
    // rather than the values because it also reveals a write that leaves the value as it was.
    model.calls.clear();

    model.m5816SeqRndRst (9, 0);
    model.m5816SeqRndRst (4, 1);

    EXPECT_TRUE (model.calls.empty());
}

// A row lock keeps its row out of "all rows" only; a direct call on the row still acts.
TEST_F (RandomizerTest, rowLockExcludesTheRowFromAllRowsOnly)
{
    struct Case
    {
        // lockNumber counts from 1 and is not always row + 1: row 5 of Acid and of Step16 is
        // guarded by lock 9, and row 2 of Dark by lock 6. allRows is the row number that stands
        // for all rows in that mode.
        int mode, row, lockNumber, firstIndex, allRows;
    };
    const Case cases[] {
        { acid, 0, 1, ix::seq_pitch1, 6 },       { acid, 5, 9, ix::seq_prob1, 6 },
        { dark, 0, 1, ix::darkseq_pitch1, 3 },   { dark, 2, 6, ix::darkseq_buttonb1, 3 },
        { m5816, 4, 5, ix::m5816_scount1, 9 },   { m5816, 8, 9, ix::m5816_prob1, 9 },
        { step16, 2, 3, ix::step16_velo1, 6 },   { step16, 4, 5, ix::step16_stepact1, 6 },
        { step16, 5, 9, ix::step16_prob1, 6 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (::testing::Message() << "mode " << c.mode << " row " << c.row);
        prefill();
        // Lock numbers start at 1 and the entries are consecutive, so lock 9 is eight entries
        // behind the first.
        const int lock = ix::paramhorilock1 + c.lockNumber - 1;
        model.setValueToValueTree (lock, 1.0f);

        // Every row starts at its maximum, which no draw of these rows keeps on all steps.
        auto rowTouched = [&c] (const std::set<int>& ch)
        {
            for (int s = 0; s < 16; ++s)
                if (ch.count (c.firstIndex + s))
                    return true;
            return false;
        };

        // The operation must change something elsewhere; otherwise the untouched row would say
        // nothing about its lock.
        auto all = changedBy ([&] (Model& m) { m.seqModeRndRst (c.mode, c.allRows, 0, true); });
        EXPECT_FALSE (all.empty());
        EXPECT_FALSE (rowTouched (all));

        // The lock is still on here, so this shows that a direct call on the row passes it by.
        EXPECT_TRUE (rowTouched (changedBy ([&] (Model& m) { m.seqModeRndRst (c.mode, c.row, 0, true); })));

        model.setValueToValueTree (lock, 0.0f);
        // The row now holds the values of the direct draw, not its maximum, so the new draw has to
        // differ from them on at least one of the 16 steps.
        EXPECT_TRUE (rowTouched (changedBy ([&] (Model& m) { m.seqModeRndRst (c.mode, c.allRows, 0, true); })));
    }
}

//==============================================================================
// Initialising writes exactly the initial values of the rows it covers and nothing else.
TEST_F (RandomizerTest, initialiseWritesTheInitialValuesAndNothingElse)
{
    using Writes = std::map<int, float>;
    auto fill = [] (Writes& w, const std::vector<int>& indices, float v)
    {
        for (int i : indices)
            w[i] = v;
    };

    struct Case
    {
        const char* name;
        Op op;
        std::function<Writes()> expected;
    };

    // Each of the three Euclid values is followed directly by its four modulation slots, so the
    // slots begin one entry behind the value. Track 2 shifts everything by two strides.
    auto euclidTrack = [&fill] (int t, int steps, int pulse, int rot, bool clearsMod)
    {
        Writes w;
        const int base = ix::euclidTrackStride * t;
        w[ix::euclid_trk1_steps + base] = (float) steps;
        w[ix::euclid_trk1_pulse + base] = (float) pulse;
        w[ix::euclid_trk1_rot + base] = (float) rot;
        if (clearsMod)
            for (int first : { ix::euclid_trk1_steps, ix::euclid_trk1_pulse, ix::euclid_trk1_rot })
                fill (w, span (first + base + 1, 4), 0.0f);
        return w;
    };

    // Slots are the modsrc entries. Which rows clear them is not uniform: in Acid the slots of the
    // on/off entries are cleared by the probability row, number 5, and kept by the on/off row,
    // number 4. The M5816 and Step16 cases keep theirs even with action 1.
    const Case cases[] {
        { "Acid probability, clearing its slots", [] (Model& m) { m.acidSeqRndRst (5, 1); },
          [&] { Writes w; fill (w, span (ix::seq_prob1, 16), 1.0f); fill (w, span (ix::seq_on1_modsrc1, 64), 0.0f); return w; } },
        { "Acid on/off keeps the slots", [] (Model& m) { m.acidSeqRndRst (4, 1); },
          [&] { Writes w; fill (w, span (ix::seq_on1, 16), 1.0f); return w; } },
        { "Acid pitch, action 2 keeps the slots", [] (Model& m) { m.acidSeqRndRst (0, 2); },
          [&] { Writes w; fill (w, span (ix::seq_pitch1, 16), 0.0f); return w; } },
        { "Acid octave, clearing its slots", [] (Model& m) { m.acidSeqRndRst (1, 1); },
          [&] { Writes w; fill (w, span (ix::seq_oct1, 16), 0.0f); fill (w, span (ix::seq_oct1_modsrc1, 64), 0.0f); return w; } },
        { "Dark pitch, steps 1-8", [] (Model& m) { m.darkSeqRndRst (0, 1, true); },
          [&] { Writes w; fill (w, span (ix::darkseq_pitch1, 8), 0.0f); fill (w, span (ix::darkseq_pitch1_modsrc1, 32), 0.0f); return w; } },
        { "Dark button A, steps 9-16", [] (Model& m) { m.darkSeqRndRst (1, 1, false); },
          [&] { Writes w; fill (w, span (ix::darkseq_buttona1 + 8, 8), 0.0f); return w; } },
        { "Dark all rows ignores the bank", [] (Model& m) { m.darkSeqRndRst (3, 1, false); },
          [&] { Writes w; for (int first : { ix::darkseq_pitch1, ix::darkseq_buttona1, ix::darkseq_buttonb1 }) fill (w, span (first, 16), 0.0f);
                // Although the call passes false for the bank, all 16 steps are expected, and with
                // them the four pitch slots of each, 64 in total.
                fill (w, span (ix::darkseq_pitch1_modsrc1, 64), 0.0f); return w; } },
        { "M5816 velocity", [] (Model& m) { m.m5816SeqRndRst (2, 1); },
          [&] { Writes w; fill (w, span (ix::m5816_velo1, 16), 0.63f); return w; } },
        { "M5816 step count and sub-steps", [] (Model& m) { m.m5816SeqRndRst (4, 1); },
          [&] { Writes w; fill (w, span (ix::m5816_scount1, 16), 3.0f); fill (w, span (ix::m5816_step1_subonoff1, 64), 1.0f);
                // The step count row takes its sub-steps along: 64 switches return to on and 48
                // connections to off.
                fill (w, span (ix::m5816_step1_subconnect1, 48), 0.0f); return w; } },
        { "M5816 all rows keep every slot", [] (Model& m) { m.m5816SeqRndRst (9, 1); },
          [&] { Writes w;
                fill (w, span (ix::m5816_pitch1, 16), 0.0f); fill (w, span (ix::m5816_oct1, 16), 0.0f);
                fill (w, span (ix::m5816_velo1, 16), 0.63f); fill (w, span (ix::m5816_gate1, 16), 0.5f);
                fill (w, span (ix::m5816_scount1, 16), 3.0f); fill (w, span (ix::m5816_step1_subonoff1, 64), 1.0f);
                fill (w, span (ix::m5816_step1_subconnect1, 48), 0.0f); fill (w, span (ix::m5816_sld1, 16), 0.0f);
                fill (w, span (ix::m5816_skip1, 16), 0.0f); fill (w, span (ix::m5816_on1, 16), 1.0f);
                fill (w, span (ix::m5816_prob1, 16), 1.0f); return w; } },
        { "Step16 velocity is 0.63, not its default", [] (Model& m) { m.step16SeqRndRst (2, 1); },
          [&] { Writes w; fill (w, span (ix::step16_velo1, 16), 0.63f); return w; } },
        { "Step16 step action and its switch", [] (Model& m) { m.step16SeqRndRst (4, 1); },
          [&] { Writes w; fill (w, span (ix::step16_stepact1, 16), 0.0f); fill (w, span (ix::step16_stepactdivmul1, 16), 0.0f); return w; } },
        { "Step16 all rows keep every slot", [] (Model& m) { m.step16SeqRndRst (6, 1); },
          [&] { Writes w;
                fill (w, span (ix::step16_pitch1, 16), 0.0f); fill (w, span (ix::step16_oct1, 16), 0.0f);
                fill (w, span (ix::step16_velo1, 16), 0.63f); fill (w, span (ix::step16_gate1, 16), 0.5f);
                fill (w, span (ix::step16_stepact1, 16), 0.0f); fill (w, span (ix::step16_stepactdivmul1, 16), 0.0f);
                fill (w, span (ix::step16_prob1, 16), 1.0f); return w; } },
        { "Hexa, clearing the slots", [] (Model& m) { m.hexaSeqRndRst (0, 1); },
          [&] { Writes w; fill (w, span (ix::hexa_pitch1, 7), 0.0f); fill (w, span (ix::hexa_pitch1_modsrc1, 28), 0.0f); return w; } },
        { "Hexa, action 2", [] (Model& m) { m.hexaSeqRndRst (0, 2); },
          [&] { Writes w; fill (w, span (ix::hexa_pitch1, 7), 0.0f); return w; } },
        { "Euclid track 2, clearing the slots", [] (Model& m) { m.euclidSeqRndRst (2, 1); },
          [&] { return euclidTrack (2, 11, 2, 6, true); } },
        { "Euclid track 0, action 2", [] (Model& m) { m.euclidSeqRndRst (0, 2); },
          [&] { return euclidTrack (0, 15, 3, 0, false); } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        prefill();
        const auto expected = c.expected();
        const auto ch = changedBy (c.op);

        // The first loop compares values rather than changes, since an initial value may equal the
        // prefilled maximum. The second covers the other direction: whatever changed must be in
        // the expected list.
        for (const auto& [i, v] : expected)
            EXPECT_NEAR (model.valueAt (i), v, 1.0e-6f) << model.paramProfile.getParamID (i);
        for (int i : ch)
            EXPECT_EQ (expected.count (i), 1u) << "unexpected write to " << model.paramProfile.getParamID (i);
    }
}

// The defaults differ between tracks: track 0 goes back to 15, 3, 0 and track 2 to 11, 2, 6.
// Asking the catalogue for each track's own entry catches a table that reuses one track's values
// for all.
TEST_F (RandomizerTest, euclidInitialValuesAreTheCatalogueDefaults)
{
    for (int t = 0; t < 4; ++t)
    {
        model.euclidSeqRndRst (t, 1);
        for (int first : { ix::euclid_trk1_steps, ix::euclid_trk1_pulse, ix::euclid_trk1_rot })
        {
            const int i = first + ix::euclidTrackStride * t;
            EXPECT_EQ (model.valueAt (i), model.paramProfile.getDefVal (i)) << model.paramProfile.getParamID (i);
        }
    }
}

//==============================================================================
TEST_F (RandomizerTest, darkRotationMovesEveryEntryAndTheLockAndRoundTrips)
{
    // Numbers everything a Dark step owns as eight rows: 0 is pitch, 1 to 4 its modulation slots,
    // 5 and 6 the two buttons, 7 the lock. Slots are stored in fours, so row 3 of step 2 is at
    // offset 4 * 2 + 3 - 1 = 10.
    auto index = [] (int row, int s)
    {
        switch (row)
        {
            case 0: return ix::darkseq_pitch1 + s;
            case 5: return ix::darkseq_buttona1 + s;
            case 6: return ix::darkseq_buttonb1 + s;
            case 7: return ix::darkseq_lock1 + s;
            default: return ix::darkseq_pitch1_modsrc1 + 4 * s + row - 1;
        }
    };
    // Gives each step a recognisable value. Pitch is unique at s / 16, the other rows vary from
    // step to step, and just one lock is set, on step 5, so a row that is left behind or moved the
    // wrong way shows up.
    auto distinct = [] (int row, int s) -> float
    {
        switch (row)
        {
            case 0: return (float) s / 16.0f;
            case 1: case 2: return (float) ((s + row) % 13);
            case 3: case 4: return (float) (s - 8) / 8.0f;
            case 5: case 6: return (float) ((s + row) % 3);
            default: return (float) (s == 4);
        }
    };

    for (int r = 0; r < 8; ++r)
        for (int s = 0; s < 16; ++s)
            model.setValueToValueTree (index (r, s), distinct (r, s));
    const auto start = values();

    model.rotateStepValues (1, 0);
    // Direction 0 moves everything one step earlier: step 1 takes the value of step 2, and step 16
    // takes that of step 1. The lock set on step 5 therefore ends on step 4, and it does not hold
    // back its step's values.
    for (int r = 0; r < 8; ++r)
        for (int s = 0; s < 16; ++s)
            ASSERT_NEAR (model.valueAt (index (r, s)), distinct (r, (s + 1) % 16), 1.0e-6f) << "row " << r << " step " << s + 1;
    EXPECT_EQ (model.valueAt (ix::darkseq_lock1 + 3), 1.0f) << "the lock moves with its step";

    model.rotateStepValues (1, 1);
    EXPECT_TRUE (sameValues (start, values()));

    // Direction 7 behaves like 1 and moves values one step later. The term (s + 15) % 16 is s - 1
    // with wrap-around, so step 1 takes the value of step 16.
    model.rotateStepValues (1, 7);
    for (int s = 0; s < 16; ++s)
        ASSERT_NEAR (model.valueAt (index (0, s)), distinct (0, (s + 15) % 16), 1.0e-6f);

    // Of the modes tried, only Dark (1) rotates. The other modes, and numbers outside the range,
    // must not cause a single write.
    model.calls.clear();
    for (int mode : { 0, 2, 3, 4, 5, -1, 6 })
        model.rotateStepValues (mode, 0);
    EXPECT_TRUE (model.calls.empty());
}

//==============================================================================
// Whoever calls, an operation is one undo step of its own: edits made just before or just
// after it are separate steps.
TEST_F (RandomizerTest, eachOperationIsOneUndoStep)
{
    const std::pair<const char*, Op> cases[] {
        { "Acid all rows", [] (Model& m) { m.acidSeqRndRst (6, 0); } },
        { "Acid probability init", [] (Model& m) { m.acidSeqRndRst (5, 1); } },
        { "Dark all rows", [] (Model& m) { m.darkSeqRndRst (3, 0, true); } },
        { "M5816 all rows", [] (Model& m) { m.m5816SeqRndRst (9, 0); } },
        { "Step16 all rows", [] (Model& m) { m.step16SeqRndRst (6, 1); } },
        { "Hexa", [] (Model& m) { m.hexaSeqRndRst (0, 0); } },
        { "Euclid", [] (Model& m) { m.euclidSeqRndRst (3, 1); } },
        { "dispatcher", [] (Model& m) { m.seqModeRndRst (2, 4, 0, true); } },
        { "Dark rotation", [] (Model& m) { m.rotateStepValues (1, 0); } },
        { "controller trigger", [] (Model& m) { m.runRandomiseTrigger (ix::rndtrigall, 1.0f); } },
    };

    for (const auto& [name, op] : cases)
    {
        SCOPED_TRACE (name);
        prefill();
        // No new transaction is opened after this edit. If the operation joined the open one,
        // undoing it would take this edit back as well.
        model.setValueToValueTree (ix::seq_clock, 3.0f); // an edit still in the open transaction
        // prefill leaves all Dark pitches equal, and rotating equal values changes nothing. These
        // differing values, 0 to 0.75, give the rotation case something to move.
        for (int s = 0; s < 16; ++s)
            model.setValueToValueTree (ix::darkseq_pitch1 + s, (float) s / 20.0f);

        const auto before = values();
        op (model);
        const auto after = values();
        ASSERT_FALSE (changed (before, after).empty());

        model.setValueToValueTree (ix::seq_clock, 5.0f);

        // The first undo may take back only the later clock edit, which restores the state right
        // after the operation. The second takes back the operation alone, so the clock stays at 3
        // and the Dark pitches keep their edited values.
        model.undo();
        EXPECT_TRUE (sameValues (after, values()));
        model.undo();
        EXPECT_TRUE (sameValues (before, values()));
    }
}

//==============================================================================
// Which row each controller trigger stands for, per mode.
TEST (QmParamRandomizerTriggers, eachTriggerMapsToItsRowInEveryMode)
{
    using T = std::optional<std::pair<int, bool>>; // row, upper bank (read for "Dark" only)
    const T none;
    // The bank defaults to upper, so only the three lower-bank Dark entries spell it out. In that
    // mode triggers 1 to 3 reach the rows in steps 1 to 8, 5 to 7 the same rows in steps 9 to 16,
    // and 4 and 8 all rows.
    auto row = [] (int r, bool upper = true) { return T { { r, upper } }; };

    // Columns: rndtrig1..rndtrig9, rndtrigall.
    const T expected[6][10] {
        { row (0), row (1), none, none, row (2), row (3), none, row (4), row (5), row (6) },
        { row (0), row (1), row (2), row (3), row (0, false), row (1, false), row (2, false), row (3), none, none },
        { row (0), row (1), row (2), row (3), row (4), row (5), row (6), row (7), row (8), row (9) },
        { row (0), row (1), row (2), row (3), row (4), row (5), row (5), row (5), row (5), row (6) },
        { row (0), row (0), row (0), row (0), row (0), row (0), row (0), row (0), row (0), none },
        { row (0), row (1), row (2), row (3), none, none, none, none, none, none },
    };

    for (int mode = 0; mode < 6; ++mode)
    {
        for (int t = 0; t < 10; ++t)
        {
            const int index = t < 9 ? ix::rndtrig1 + t : ix::rndtrigall;
            const auto target = QmParamRandomizer::triggerTarget (mode, index);
            const auto& want = expected[mode][t];
            SCOPED_TRACE (::testing::Message() << "mode " << mode << " trigger " << index);

            // Being a trigger does not depend on the mode: this holds even where the mode has no
            // row for it and the target is empty.
            EXPECT_TRUE (QmParamRandomizer::isRandomiseTrigger (index));
            // Asserted, not just expected, because the target is dereferenced below whenever a row
            // is wanted.
            ASSERT_EQ (target.has_value(), want.has_value());
            if (want)
            {
                EXPECT_EQ (target->row, want->first);
                // Row 3 of Dark means all rows and ignores the bank, so the flag is compared for
                // the three single rows only.
                if (mode == dark && want->first < 3)
                    EXPECT_EQ (target->upperBank, want->second);
            }
        }
    }

    // Takes the entry just before the first trigger, some unrelated entries, and both ends outside
    // the catalogue.
    for (int other : { ix::rndtrig1 - 1, ix::rec_arm, ix::steparrow1, ix::paramhorilock1, -1, ix::numParams })
    {
        EXPECT_FALSE (QmParamRandomizer::isRandomiseTrigger (other));
        EXPECT_FALSE (QmParamRandomizer::triggerTarget (acid, other).has_value());
    }
    for (int badMode : { -1, 6 })
        EXPECT_FALSE (QmParamRandomizer::triggerTarget (badMode, ix::rndtrig1).has_value());
}

// The processor's entry: the mode comes from "seq_mode", only value 1 acts, the trigger
// entries are reported as consumed, and the row's lock does not stop a direct trigger.
TEST_F (RandomizerTest, controllerTriggerRandomisesTheRowOfTheCurrentMode)
{
    struct Case
    {
        int mode, trigger;
        std::vector<int> mayChange;
    };
    // mayChange lists what the trigger's row covers. Dark trigger 6 is button A in the lower bank,
    // hence steps 9 to 16, and Euclid trigger 2 is the second track.
    const Case cases[] {
        { acid, ix::rndtrig1, span (ix::seq_pitch1, 16) },
        { dark, ix::rndtrig1 + 5, span (ix::darkseq_buttona1 + 8, 8) },
        { m5816, ix::rndtrig1 + 2, span (ix::m5816_velo1, 16) },
        { step16, ix::rndtrig1 + 6, span (ix::step16_prob1, 16) },
        { hexa, ix::rndtrig1 + 8, span (ix::hexa_pitch1, 7) },
        { euclid, ix::rndtrig1 + 1, { ix::euclid_trk2_steps, ix::euclid_trk2_pulse, ix::euclid_trk2_rot } },
    };

    model.setValueToValueTree (ix::paramhorilock1, 1.0f);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (::testing::Message() << "mode " << c.mode << " trigger " << c.trigger);
        model.setValueToValueTree (ix::seq_mode, (float) c.mode);

        model.calls.clear();
        // 126 / 127 is the controller step just below full. The call still returns true, so the
        // event counts as consumed, but nothing is written.
        EXPECT_TRUE (model.runRandomiseTrigger (c.trigger, 126.0f / 127.0f));
        EXPECT_TRUE (model.calls.empty());

        const auto ch = changedBy ([&] (Model& m) { EXPECT_TRUE (m.runRandomiseTrigger (c.trigger, 1.0f)); });
        EXPECT_FALSE (ch.empty());
        // Changes need only lie within the row, because a random draw may leave some of its
        // entries at their old value.
        for (int i : ch)
            EXPECT_TRUE (std::find (c.mayChange.begin(), c.mayChange.end(), i) != c.mayChange.end())
                << "wrote " << model.paramProfile.getParamID (i);
    }

    struct Silent
    {
        int mode, trigger;
    };
    // These pairs have no row in the trigger table. The trigger is consumed all the same, even at
    // value 1, and writes nothing.
    const Silent silent[] {
        { acid, ix::rndtrig1 + 2 }, { dark, ix::rndtrig9 }, { dark, ix::rndtrigall },
        { hexa, ix::rndtrigall },   { euclid, ix::rndtrig1 + 4 }, { euclid, ix::rndtrig9 },
    };
    for (const auto& s : silent)
    {
        model.setValueToValueTree (ix::seq_mode, (float) s.mode);
        model.calls.clear();
        EXPECT_TRUE (model.runRandomiseTrigger (s.trigger, 1.0f));
        EXPECT_TRUE (model.calls.empty()) << "mode " << s.mode << " trigger " << s.trigger;
    }

    model.calls.clear();
    EXPECT_FALSE (model.runRandomiseTrigger (ix::seq_clock, 1.0f));
    EXPECT_FALSE (model.runRandomiseTrigger (ix::steparrow1, 1.0f));
    EXPECT_TRUE (model.calls.empty());
}

//==============================================================================
TEST_F (RandomizerTest, rowsTracksAndModesOutsideTheTablesChangeNothing)
{
    // The row and track numbers are mostly the first past the end or -1. Acid has rows 0 to 6,
    // Dark 0 to 3, M5816 0 to 9, Step16 0 to 6, and there are four Euclid tracks.
    const Op ops[] {
        [] (Model& m) { m.seqModeRndRst (6, 0, 0, true); },
        [] (Model& m) { m.seqModeRndRst (-1, 0, 1, true); },
        [] (Model& m) { m.acidSeqRndRst (7, 0); },
        [] (Model& m) { m.acidSeqRndRst (-1, 1); },
        [] (Model& m) { m.darkSeqRndRst (4, 0, true); },
        [] (Model& m) { m.darkSeqRndRst (-1, 0, false); },
        [] (Model& m) { m.m5816SeqRndRst (10, 0); },
        [] (Model& m) { m.step16SeqRndRst (7, 1); },
        [] (Model& m) { m.euclidSeqRndRst (4, 0); },
        [] (Model& m) { m.euclidSeqRndRst (8, 1); },
        [] (Model& m) { m.euclidSeqRndRst (-1, 0); },
    };

    for (const auto& op : ops)
        op (model);

    EXPECT_TRUE (model.calls.empty());
}

TEST_F (RandomizerTest, stepLockStatesReadEachGridModesLocks)
{
    for (int mode : { acid, dark, m5816, step16 })
    {
        prefill();
        model.setValueToValueTree (stepLock (mode, 0), 1.0f);
        model.setValueToValueTree (stepLock (mode, 15), 1.0f);

        std::array<bool, 16> locks {};
        // Starting from all true means that an unlocked step passes only if the call really writes
        // false for it.
        locks.fill (true);
        model.getStepLockStates (mode, locks);
        for (int s = 0; s < 16; ++s)
            EXPECT_EQ (locks[(size_t) s], s == 0 || s == 15) << "mode " << mode << " step " << s + 1;
    }

    for (int mode : { hexa, euclid, -1, 6 })
    {
        std::array<bool, 16> locks {};
        // Modes without step locks must leave the array as it was, so the one flag set beforehand
        // is still the only one afterwards.
        locks[3] = true;
        model.getStepLockStates (mode, locks);
        EXPECT_EQ (std::count (locks.begin(), locks.end(), true), 1) << "mode " << mode;
    }
}

// The step-input rows sit at table positions 0, 1, 2, which are not the mode indices.
TEST_F (RandomizerTest, stepInputRowsAreFoundByModeIndex)
{
    struct Case
    {
        int mode, pitch, oct;
    };
    const Case cases[] { { acid, ix::seq_pitch1, ix::seq_oct1 }, { m5816, ix::m5816_pitch1, ix::m5816_oct1 },
                         { step16, ix::step16_pitch1, ix::step16_oct1 } };

    for (const auto& c : cases)
    {
        int pitch = -1, oct = -1;
        ASSERT_TRUE (model.getStepInputRowIndices (c.mode, pitch, oct));
        EXPECT_EQ (pitch, c.pitch);
        EXPECT_EQ (oct, c.oct);
    }

    for (int mode : { dark, hexa, euclid, -1, 6 })
    {
        int pitch = -1, oct = -1;
        // Dark has no octave row among its entries and is refused like the modes without a grid.
        // The caller's pitch index must stay at -1 then.
        EXPECT_FALSE (model.getStepInputRowIndices (mode, pitch, oct));
        EXPECT_EQ (pitch, -1);
    }
}

// The shared row table and the randomisers must agree on which lock guards which row.
TEST (QmParamRandomizerRows, rowTableLockGroupsMatchTheRowLocks)
{
    qmtest::TestParamModel model;
    const auto& table = model.rowIndexTable;

    // The table holds lock groups counted from 0, while rowLockNumber counts from 1, hence the +
    // 1. Positions 0 to 5 belong to Acid, 6 to 8 to Dark and 9 to 14 to Step16; M5816 is not
    // looked up there, as its lock number is row + 1.
    for (int row = 0; row < 6; ++row)
        EXPECT_EQ (table[(size_t) row] + 1, QmParamRandomizer::rowLockNumber (acid, row)) << "Acid row " << row;
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ (table[(size_t) (6 + row)] + 1, QmParamRandomizer::rowLockNumber (dark, row)) << "Dark row " << row;
    for (int row = 0; row < 6; ++row)
        EXPECT_EQ (table[(size_t) (9 + row)] + 1, QmParamRandomizer::rowLockNumber (step16, row)) << "Step16 row " << row;
    for (int row = 0; row < 9; ++row)
        EXPECT_EQ (row + 1, QmParamRandomizer::rowLockNumber (m5816, row)) << "M5816 row " << row;
}

//==============================================================================
TEST (QmParamRandomizerValue, staysNearTheCurrentValueUnlessTheAmountIsFull)
{
    juce::Random generator (77);
    QmParamRandomizer randomizer (generator);
    constexpr int draws = 20000;

    int atTop = 0;
    // Around 0.9 with an amount of 0.5 the draw covers 0.4 to 1.4 and is then limited to 1. The
    // part above 1 is 0.4 of that width, so about 40 % of the results are exactly 1.
    for (int k = 0; k < draws; ++k)
    {
        const float v = randomizer.getRndValue (0.9f, 0.5f, 0.0f, 1.0f);
        ASSERT_GT (v, 0.4f);
        ASSERT_LE (v, 1.0f);
        atTop += v == 1.0f ? 1 : 0;
    }
    EXPECT_NEAR (atTop / (double) draws, 0.4, 0.02);

    // With the full amount the current value no longer counts and the draw is even over the range.
    // Limiting a spread around 0 would instead pile half of the results on 0 and give a mean near
    // 0.25.
    for (float current : { 0.0f, 1.0f })
    {
        double sum = 0.0;
        for (int k = 0; k < draws; ++k)
        {
            const float v = randomizer.getRndValue (current, 1.0f, 0.0f, 1.0f);
            ASSERT_GE (v, 0.0f);
            ASSERT_LT (v, 1.0f);
            sum += v;
        }
        EXPECT_NEAR (sum / draws, 0.5, 0.01) << "current " << current;
    }

    int atBottom = 0;
    for (int k = 0; k < draws; ++k)
    {
        // The amount scales with the width of the range: 0.25 of 2 is 0.5. Starting from the
        // minimum of -1, the draw covers -1.5 to -0.5, and the lower half is limited to exactly
        // -1.
        const float v = randomizer.getRndValue (std::nanf (""), 0.25f, -1.0f, 1.0f);
        ASSERT_GE (v, -1.0f);
        ASSERT_LE (v, -0.5f);
        atBottom += v == -1.0f ? 1 : 0;
    }
    EXPECT_NEAR (atBottom / (double) draws, 0.5, 0.02) << "a non-finite current value counts as the minimum";
}
