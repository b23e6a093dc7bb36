/*
 * Randomises, initialises and rotates the sequencer modes' step data by writing parameters through
 * the model. A call is routed by mode; in the four modes with step rows, a table entry found by
 * findRow says where a row starts, how its values are drawn and which lock guards it, and
 * writeStep applies that to one step. "Hexa" and "Euclid" have no such table and are written
 * directly, without looking at locks. Randomise triggers are translated separately into a row or
 * track that the same calls accept. Draws share one generator, so their order decides which value
 * each parameter gets.
 */
#include "params/QmParamRandomizer.h"

#include "params/QmParamIndex.h"
#include "params/QmValueTreeHandler.h"

#include <algorithm>
#include <cmath>

namespace
{
namespace ix = QmParamIndex;

// The same order as the texts of QmParamLabels::seqModes, and the value that "seq_mode" holds.
constexpr int modeAcid = 0;
constexpr int modeDark = 1;
constexpr int modeM5816 = 2;
constexpr int modeStep16 = 3;
constexpr int modeHexa = 4;
constexpr int modeEuclid = 5;

constexpr int numHexaPitches = 7;
constexpr int companionsPerStep = 4;

float flag (bool on)
{
    return on ? 1.0f : 0.0f;
}

float readValue (const QmValueTreeHandler& model, int index)
{
    // Preset to 0, so a read that leaves v untouched counts as an open lock.
    float v = 0.0f;
    model.getValueFromValueTree (v, index);
    return v;
}

// Relative weights of the "Step16" step actions 0..6. 7 (back to the start step) is left to
// the user: drawn at random it would cut the pattern short.
constexpr float step16ActionWeights[] { 0.7f, 0.35f, 0.35f, 0.35f, 0.2f, 0.15f, 0.08f };
} // namespace

QmParamRandomizer::QmParamRandomizer()
    : rng (ownGenerator)
{
    // Seeded here for use without a shared generator; the other constructor leaves its caller's
    // seed alone.
    ownGenerator.setSeedRandomly();
}

QmParamRandomizer::QmParamRandomizer (juce::Random& sharedGenerator)
    : rng (sharedGenerator)
{
}

// Moves current by up to amount times the range, up or down with equal chance, and clamps the
// result. With current 0.9, amount 0.2 and range 0 to 1, the raw result lies between 0.7 and 1.1;
// about a quarter of the draws exceed 1 and end exactly on it.
float QmParamRandomizer::getRndValue (float current, float amount, float minValue, float maxValue)
{
    if (! std::isfinite (current))
        current = minValue;

    // A full amount ignores current and draws evenly over the range; the path below would pile up
    // values at the limits.
    if (amount == 1.0f)
        return minValue + rng.nextFloat() * (maxValue - minValue);

    const float sign = rng.nextBool() ? 1.0f : -1.0f;
    const float v = current + rng.nextFloat() * (maxValue - minValue) * amount * sign;

    if (v < minValue)
        return minValue;

    return std::min (v, maxValue);
}

//==============================================================================
const QmParamRandomizer::RowSpec* QmParamRandomizer::findRow (int mode, int row) noexcept
{
    // Each entry holds the first step's index, the kind of draw, the initial value, the first
    // modulation companion (-1 for none) and the row lock number. The position in the table is the
    // row argument and differs from the lock number: the accents are row 2 but have lock 5.
    static constexpr RowSpec acidRows[] {
        { ix::seq_pitch1, Draw::pitch, 0.0f, ix::seq_pitch1_modsrc1, 1 },
        { ix::seq_oct1, Draw::octave, 0.0f, ix::seq_oct1_modsrc1, 2 },
        { ix::seq_acc1, Draw::rareSwitch, 0.0f, ix::seq_acc1_modsrc1, 5 },
        { ix::seq_sld1, Draw::rareSwitch, 0.0f, ix::seq_sld1_modsrc1, 6 },
        { ix::seq_on1, Draw::frequentSwitch, 1.0f, -1, 8 },
        // The companions of "seq_on<n>" modulate the step's probability, so they go with it.
        { ix::seq_prob1, Draw::level, 1.0f, ix::seq_on1_modsrc1, 9 },
    };

    static constexpr RowSpec darkRows[] {
        { ix::darkseq_pitch1, Draw::level, 0.0f, ix::darkseq_pitch1_modsrc1, 1 },
        { ix::darkseq_buttona1, Draw::darkButtonA, 0.0f, -1, 5 },
        { ix::darkseq_buttonb1, Draw::darkButtonB, 0.0f, -1, 6 },
    };

    // Without companion entries here, actionInitClearMod leaves this mode's modulation slots as
    // they are.
    static constexpr RowSpec m5816Rows[] {
        { ix::m5816_pitch1, Draw::pitch, 0.0f, -1, 1 },
        { ix::m5816_oct1, Draw::octave, 0.0f, -1, 2 },
        { ix::m5816_velo1, Draw::level, 0.63f, -1, 3 },
        { ix::m5816_gate1, Draw::level, 0.5f, -1, 4 },
        { ix::m5816_scount1, Draw::m5816StepCount, 3.0f, -1, 5 },
        { ix::m5816_sld1, Draw::rareSwitch, 0.0f, -1, 6 },
        { ix::m5816_skip1, Draw::rareSwitch, 0.0f, -1, 7 },
        { ix::m5816_on1, Draw::frequentSwitch, 1.0f, -1, 8 },
        { ix::m5816_prob1, Draw::level, 1.0f, -1, 9 },
    };

    // Lock numbers name a kind of row across modes, so the probability row keeps 9 although this
    // table has only six rows.
    static constexpr RowSpec step16Rows[] {
        { ix::step16_pitch1, Draw::pitch, 0.0f, -1, 1 },
        { ix::step16_oct1, Draw::octave, 0.0f, -1, 2 },
        { ix::step16_velo1, Draw::level, 0.63f, -1, 3 },
        { ix::step16_gate1, Draw::level, 0.5f, -1, 4 },
        { ix::step16_stepact1, Draw::step16StepAction, 0.0f, -1, 5 },
        { ix::step16_prob1, Draw::level, 1.0f, -1, 9 },
    };

    // Takes each table with its own size, so a negative row or one past that table's end gives
    // nullptr and the callers do nothing.
    auto pick = [row] (const auto& rows) -> const RowSpec*
    {
        return row >= 0 && row < (int) std::size (rows) ? &rows[row] : nullptr;
    };

    switch (mode)
    {
        case modeAcid:   return pick (acidRows);
        case modeDark:   return pick (darkRows);
        case modeM5816:  return pick (m5816Rows);
        case modeStep16: return pick (step16Rows);
        default:         return nullptr;
    }
}

int QmParamRandomizer::rowLockNumber (int mode, int row) noexcept
{
    const auto* spec = findRow (mode, row);
    // 0 stands for no such row; real lock numbers start at 1.
    return spec != nullptr ? spec->lockNumber : 0;
}

bool QmParamRandomizer::isRowLockOff (const QmValueTreeHandler& model, int lockNumber)
{
    // Lock numbers count from 1: lock 9 reads 2552 + 9 - 1 = 2560, "paramhorilock9". Number 0
    // would read the parameter before the first lock, so callers pass the number of a row they
    // have found.
    return readValue (model, ix::paramhorilock1 + lockNumber - 1) == 0.0f;
}

void QmParamRandomizer::getStepLockStates (const QmValueTreeHandler& model, int mode, std::array<bool, numSteps>& locks)
{
    // Indexed by mode number, so the order has to follow the mode constants.
    static constexpr int firstLock[] { ix::seq_lock1, ix::darkseq_lock1, ix::m5816_lock1, ix::step16_lock1 };

    // "Hexa", "Euclid" and unknown modes leave the caller's array unchanged; callers here pass one
    // filled with false.
    if (mode < 0 || mode >= (int) std::size (firstLock))
        return;

    for (int s = 0; s < numSteps; ++s)
        locks[(size_t) s] = readValue (model, firstLock[mode] + s) > 0.5f;
}

//==============================================================================
void QmParamRandomizer::seqModeRndRst (QmValueTreeHandler& model, int mode, int row, int action, bool upperBank)
{
    // Only "Dark" uses upperBank, and "Hexa" takes no row because it treats all its pitches
    // together.
    switch (mode)
    {
        case modeAcid:   acidSeqRndRst (model, row, action); break;
        case modeDark:   darkSeqRndRst (model, row, action, upperBank); break;
        case modeM5816:  m5816SeqRndRst (model, row, action); break;
        case modeStep16: step16SeqRndRst (model, row, action); break;
        case modeHexa:   hexaSeqRndRst (model, action); break;
        case modeEuclid: euclidSeqRndRst (model, row, action); break;
        default: break;
    }
}

void QmParamRandomizer::acidSeqRndRst (QmValueTreeHandler& model, int row, int action)
{
    // The all-rows number is also the count of rows to walk, so adding a row to the table means
    // raising that constant too. A single row is written even if its row lock is on.
    if (row == acidAllRows)
        allRows (model, modeAcid, acidAllRows, action);
    else
        rowPass (model, modeAcid, row, action, 0, numSteps - 1);
}

void QmParamRandomizer::darkSeqRndRst (QmValueTreeHandler& model, int row, int action, bool upperBank)
{
    // The bank matters for single rows only: steps 1 to 8 when upperBank is set, otherwise 9 to
    // 16. The all-rows pass covers all sixteen.
    if (row == darkAllRows)
        darkAllRowsPass (model, action);
    else if (upperBank)
        rowPass (model, modeDark, row, action, 0, numSteps / 2 - 1);
    else
        rowPass (model, modeDark, row, action, numSteps / 2, numSteps - 1);
}

void QmParamRandomizer::m5816SeqRndRst (QmValueTreeHandler& model, int row, int action)
{
    if (row == m5816AllRows)
        allRows (model, modeM5816, m5816AllRows, action);
    else
        rowPass (model, modeM5816, row, action, 0, numSteps - 1);
}

void QmParamRandomizer::step16SeqRndRst (QmValueTreeHandler& model, int row, int action)
{
    if (row == step16AllRows)
        allRows (model, modeStep16, step16AllRows, action);
    else
        rowPass (model, modeStep16, row, action, 0, numSteps - 1);
}

void QmParamRandomizer::hexaSeqRndRst (QmValueTreeHandler& model, int action)
{
    for (int j = 0; j < numHexaPitches; ++j)
    {
        // Any action other than randomise writes 0.
        model.setValueToValueTree (ix::hexa_pitch1 + j, action == actionRandomise ? (float) drawPitch() : 0.0f);

        if (action == actionInitClearMod)
            for (int k = 0; k < companionsPerStep; ++k)
                model.setValueToValueTree (ix::hexa_pitch1_modsrc1 + companionsPerStep * j + k, 0.0f);
    }
}

void QmParamRandomizer::euclidSeqRndRst (QmValueTreeHandler& model, int track, int action)
{
    if (track < 0 || track >= numEuclidTracks)
        return;

    // Track 2, the third, has offset 88, which puts its steps at 1466 + 88 = 1554,
    // "euclid_trk3_steps".
    const int offset = ix::euclidTrackStride * track;
    const int stepsIndex = ix::euclid_trk1_steps + offset;
    const int pulseIndex = ix::euclid_trk1_pulse + offset;
    const int rotIndex = ix::euclid_trk1_rot + offset;

    if (action == actionRandomise)
    {
        // The stored value is one less than the length: 0 to 15 for 1 to 16 steps.
        const int s = rng.nextInt (16);
        model.setValueToValueTree (stepsIndex, (float) s);

        // Mostly sparse patterns: the pulses are bounded by half the steps unless the
        // draw allows a dense one. The engine caps pulses at the steps, so a one-step
        // track's bound of 2 is harmless.
        const int length = s + 1;
        // About 35 draws in 100 allow the full length. With s = 11 the length is 12, so the stored
        // pulse value is 0 to 11 then and 0 to 5 otherwise. The bound stays above 0, which nextInt
        // requires.
        const int bound = rng.nextFloat() > 0.65f ? length : std::max (length / 2, 2);
        model.setValueToValueTree (pulseIndex, (float) rng.nextInt (bound));
        model.setValueToValueTree (rotIndex, (float) rng.nextInt (length));
        return;
    }

    for (const int index : { stepsIndex, pulseIndex, rotIndex })
        model.setValueToValueTree (index, model.paramProfile.getDefVal (index));

    if (action == actionInitClearMod)
    {
        // Starts at 1 because each value is followed directly by its four companions; offset 0 is
        // the value just written.
        for (int j = 1; j <= companionsPerStep; ++j)
        {
            model.setValueToValueTree (stepsIndex + j, 0.0f);
            model.setValueToValueTree (pulseIndex + j, 0.0f);
            model.setValueToValueTree (rotIndex + j, 0.0f);
        }
    }
}

void QmParamRandomizer::rotateStepValues (QmValueTreeHandler& model, int mode, int direction)
{
    if (mode != modeDark)
        return;

    // Every per-step entry of the mode, the lock included: a locked step keeps its data
    // and its lock, wherever it moves.
    constexpr int numRows = 8;
    // Holds a full copy of the old values, read before the first write: rotating in place would
    // overwrite steps that are still to be moved.
    std::array<std::array<float, numSteps>, numRows> rows {};

    auto indexOf = [] (int row, int step)
    {
        switch (row)
        {
            case 0:  return ix::darkseq_pitch1 + step;
            case 5:  return ix::darkseq_buttona1 + step;
            case 6:  return ix::darkseq_buttonb1 + step;
            case 7:  return ix::darkseq_lock1 + step;
            // Rows 1 to 4 are the pitch's four companions, stored step by step: row 3 of step 2 is
            // 530 + 4 * 2 + 2 = 540.
            default: return ix::darkseq_pitch1_modsrc1 + companionsPerStep * step + (row - 1);
        }
    };

    for (int r = 0; r < numRows; ++r)
        for (int s = 0; s < numSteps; ++s)
            rows[(size_t) r][(size_t) s] = readValue (model, indexOf (r, s));

    // The distance from a step to the one it takes its data from. With 1, step 0 takes from step 1
    // and the last step from step 0. With 15, step 0 takes from step 15 and step 1 from step 0;
    // adding 15 instead of subtracting 1 keeps the index from going negative.
    const int shift = direction == 0 ? 1 : numSteps - 1;

    for (int s = 0; s < numSteps; ++s)
        for (int r = 0; r < numRows; ++r)
            model.setValueToValueTree (indexOf (r, s), rows[(size_t) r][(size_t) ((s + shift) % numSteps)]);
}

//==============================================================================
void QmParamRandomizer::rowPass (QmValueTreeHandler& model, int mode, int row, int action, int firstStep, int lastStep)
{
    const auto* spec = findRow (mode, row);

    if (spec == nullptr)
        return;

    // Step locks are honoured here for every action; row locks are the all-rows callers' business.
    std::array<bool, numSteps> locks {};
    getStepLockStates (model, mode, locks);

    for (int s = firstStep; s <= lastStep; ++s)
        if (! locks[(size_t) s])
            writeStep (model, *spec, s, action);
}

void QmParamRandomizer::allRows (QmValueTreeHandler& model, int mode, int numRows, int action)
{
    for (int r = 0; r < numRows; ++r)
        if (const auto* spec = findRow (mode, r); spec != nullptr && isRowLockOff (model, spec->lockNumber))
            rowPass (model, mode, r, action, 0, numSteps - 1);
}

void QmParamRandomizer::darkAllRowsPass (QmValueTreeHandler& model, int action)
{
    constexpr int numDarkRows = darkAllRows;
    std::array<const RowSpec*, numDarkRows> rows {};

    for (int r = 0; r < numDarkRows; ++r)
    {
        const auto* spec = findRow (modeDark, r);
        // Null marks a row to leave out, decided once before any step is written.
        rows[(size_t) r] = spec != nullptr && isRowLockOff (model, spec->lockNumber) ? spec : nullptr;
    }

    std::array<bool, numSteps> locks {};
    getStepLockStates (model, modeDark, locks);

    // Goes step by step with all rows inside, unlike allRows, so the draws fall in a different
    // order: step 1 gets its pitch and both buttons before step 2 gets anything.
    for (int s = 0; s < numSteps; ++s)
    {
        if (locks[(size_t) s])
            continue;

        for (const auto* spec : rows)
            if (spec != nullptr)
                writeStep (model, *spec, s, action);
    }
}

void QmParamRandomizer::writeStep (QmValueTreeHandler& model, const RowSpec& spec, int step, int action)
{
    const int index = spec.firstIndex + step;
    const bool randomise = action == actionRandomise;

    auto write = [&model] (int i, float v) { model.setValueToValueTree (i, v); };

    // A step count brings its sub-steps along: four switches and three connections per step. Step
    // 2 owns switches 882 + 8 = 890 to 893 and connections 946 + 6 = 952 to 954.
    if (spec.draw == Draw::m5816StepCount)
    {
        write (index, randomise ? drawValue (spec.draw) : spec.initial);

        const int firstSwitch = ix::m5816_step1_subonoff1 + 4 * step;
        const int firstConnect = ix::m5816_step1_subconnect1 + 3 * step;

        for (int k = 0; k < 4; ++k)
        {
            // Randomised switches are on about 85 times in 100 and connections about 22;
            // initialising turns every switch on and every connection off.
            write (firstSwitch + k, randomise ? flag (rng.nextFloat() > 0.15f) : 1.0f);

            if (k < 3)
                write (firstConnect + k, randomise ? flag (rng.nextFloat() > 0.78f) : 0.0f);
        }
    }
    else if (spec.draw == Draw::step16StepAction)
    {
        // An even draw of 0 or 1, made before the action's own draw and independent of it.
        write (ix::step16_stepactdivmul1 + step, randomise ? (float) rng.nextInt (2) : 0.0f);
        write (index, randomise ? drawValue (spec.draw) : spec.initial);
    }
    else
    {
        write (index, randomise ? drawValue (spec.draw) : spec.initial);
    }

    // Randomising and plain initialising keep the modulation slots. For step 2 of "seq_pitch1" the
    // cleared slots are 98 + 8 = 106 to 109.
    if (action == actionInitClearMod && spec.firstCompanion >= 0)
        for (int k = 0; k < companionsPerStep; ++k)
            write (spec.firstCompanion + companionsPerStep * step + k, 0.0f);
}

float QmParamRandomizer::drawValue (Draw draw)
{
    switch (draw)
    {
        case Draw::pitch:          return (float) drawPitch();
        case Draw::octave:         return (float) drawOctave();
        // On in about 11 draws of 100; the frequent switch below is on in about 90.
        case Draw::rareSwitch:     return flag (rng.nextFloat() <= 0.11f);
        case Draw::frequentSwitch: return flag (rng.nextFloat() > 0.1f);
        case Draw::level:          return rng.nextFloat();

        case Draw::darkButtonA:
        {
            // Mostly "On", sometimes "Off", rarely "Skip".
            const int d = rng.nextInt (8);
            // Of eight equal draws, five give "On", two "Off" and one "Skip".
            return d <= 4 ? 0.0f : (d <= 6 ? 1.0f : 2.0f);
        }

        // Two draws in eight give "Jump", the rest "Cont".
        case Draw::darkButtonB:
            // "Stop" (2) is left to the user: drawn at random it would halt the run.
            return flag (rng.nextInt (8) >= 6);

        case Draw::m5816StepCount:
        {
            // "x1" is as likely as all the others together.
            const int d = rng.nextInt (12);
            // 0 to 6 stand for themselves and 7 to 11 become 3, so "x1" gets six of the twelve
            // draws and each other count one.
            return (float) (d <= 6 ? d : 3);
        }

        case Draw::step16StepAction:
            return (float) drawStep16Action();
    }

    return 0.0f;
}

//==============================================================================
int QmParamRandomizer::drawPitch()
{
    // 12 is the octave above and would double the root.
    return rng.nextInt (12);
}

int QmParamRandomizer::drawOctave()
{
    // 0 five times in nine, each other octave once in nine.
    const int d = rng.nextInt (9);
    // Four draws in nine give 0 outright; the other five pick evenly from -2 to 2, which adds the
    // fifth chance for 0.
    return d <= 4 ? rng.nextInt (5) - 2 : 0;
}

int QmParamRandomizer::drawStep16Action()
{
    float total = 0.0f;
    // Summed here, so the weights need not add up to 1 and can be edited singly. They total 2.18
    // now, which makes "x1" come up about 32 times in 100.
    for (auto w : step16ActionWeights)
        total += w;

    float u = rng.nextFloat() * total;
    const int last = (int) std::size (step16ActionWeights) - 1;

    // Takes each weight off u until u falls inside one: u = 0.9 passes 0.7, leaves 0.2, and 0.2 is
    // below 0.35, so the action is 1. The last action is not tested, so a remainder from float
    // rounding still ends on a valid one.
    for (int i = 0; i < last; ++i)
    {
        if (u < step16ActionWeights[i])
            return i;

        u -= step16ActionWeights[i];
    }

    return last;
}

//==============================================================================
bool QmParamRandomizer::isRandomiseTrigger (int paramIndex) noexcept
{
    // "rndtrigall" needs its own test because other parameters lie between it and "rndtrig9".
    return (paramIndex >= ix::rndtrig1 && paramIndex <= ix::rndtrig9) || paramIndex == ix::rndtrigall;
}

// Gives the row or track a trigger stands for in a mode, or nothing where the trigger has no
// meaning there.
std::optional<QmParamRandomizer::TriggerTarget> QmParamRandomizer::triggerTarget (int mode, int paramIndex) noexcept
{
    if (paramIndex == ix::rndtrigall)
    {
        switch (mode)
        {
            case modeAcid:   return TriggerTarget { acidAllRows };
            case modeM5816:  return TriggerTarget { m5816AllRows };
            case modeStep16: return TriggerTarget { step16AllRows };
            // "Dark" has its all-rows action on triggers 4 and 8 instead, and "Hexa" and "Euclid"
            // do not answer to this one.
            default:         return std::nullopt;
        }
    }

    if (paramIndex < ix::rndtrig1 || paramIndex > ix::rndtrig9)
        return std::nullopt;

    // Trigger "rndtrig<n>" with k = n - 1.
    const int k = paramIndex - ix::rndtrig1;

    switch (mode)
    {
        case modeAcid:
            // The trigger number is the row's kind, which is also its row lock.
            for (int r = 0; r < acidAllRows; ++r)
                if (rowLockNumber (modeAcid, r) == k + 1)
                    return TriggerTarget { r };
            // Triggers without a row of that kind do nothing: "rndtrig5" finds the accents in row
            // 2, but no row here has lock 3, 4 or 7.
            return std::nullopt;

        case modeDark:
            // Triggers 1-4 act on steps 1-8, 5-8 on steps 9-16; 4 and 8 both mean all rows.
            if (k <= darkAllRows)
                return TriggerTarget { k, true };
            // With three rows, k = 4 to 6 become rows 0 to 2 of the second bank and k = 7 becomes
            // 3, all rows. k = 8 is left without a target.
            if (k <= 2 * darkAllRows + 1)
                return TriggerTarget { k - (darkAllRows + 1), false };
            return std::nullopt;

        case modeM5816:
            // The rows of this table stand in lock order without gaps, so k is the row: "rndtrig5"
            // gives row 4, the step counts.
            return TriggerTarget { k };

        case modeStep16:
            // Triggers above the step actions all stand for the probability row.
            return TriggerTarget { std::min (k, step16AllRows - 1) };

        case modeHexa:
            // Every numbered trigger does the same here, since the row is not used.
            return TriggerTarget { 0 };

        case modeEuclid:
            if (k < numEuclidTracks)
                return TriggerTarget { k };
            return std::nullopt;

        default:
            return std::nullopt;
    }
}
