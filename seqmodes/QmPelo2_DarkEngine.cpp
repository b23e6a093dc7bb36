/*
 * Chooses one of sixteen steps per clock step and turns it into one note or rest record.
 * processSeqBlock modulates the row directions first, because stepProcess needs them to choose the
 * step, and only then reads and modulates the note values. stepProcess draws from two play lists
 * that are used up during a pass and refilled by generateStepTrigList when both are empty or a
 * reset asks for it. It also refreshes the local button copy, which processSeqBlock reads
 * afterwards to decide whether the step sounds. lastPlayedStep ties the calls together, since a
 * stop is recognised by it.
 */
#include "seqmodes/QmPelo2_DarkEngine.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace
{
// Each turn of the step search returns, removes a play-list entry or empties the lists, so
// it ends within a few passes; the bound only guards against a case nobody foresaw.
constexpr int maxSearchTurns = 256;
// A row's order has eight entries, so 32 moves go round it four times; a walk that long proves
// that no entry is acceptable.
constexpr int maxRandomWalk = 32;
} // namespace

void QmPelo2_DarkEngine::PlayList::fill (int firstStep) noexcept
{
    std::iota (items.begin(), items.end(), firstStep);
    size = rowLength;
}

void QmPelo2_DarkEngine::PlayList::popFront() noexcept
{
    if (size <= 0)
        return;

    // Shifts the remaining entries down by one, at most seven integers. Moving to a lower position
    // in the same array is allowed with std::move, as the target starts before the source.
    std::move (items.begin() + 1, items.begin() + size, items.begin());
    --size;
}

QmPelo2_DarkEngine::QmPelo2_DarkEngine (DarkSeqData& d)
    : data (d),
      shuffleGen ((std::uint32_t) random.nextInt())
{
    // The orders hold absolute step numbers, 0 to 7 and 8 to 15. They stay sorted only until the
    // first step, when the empty play lists cause a shuffle.
    std::iota (row1Order.begin(), row1Order.end(), 0);
    std::iota (row2Order.begin(), row2Order.end(), rowLength);
}

QmPelo2_DarkEngine::~QmPelo2_DarkEngine() = default;

void QmPelo2_DarkEngine::reset()
{
    // The shuffle generator runs on: reseeding it here would take time from the system on
    // the audio thread for no audible gain.
    regenerate = true;
    // Forgetting the last step is what releases a stop: stepProcess rests there only while the
    // stop equals lastPlayedStep.
    lastPlayedStep = -1;
}

// Both orders are shuffled once per pass whatever the directions are, so a row switched to random
// in mid-pass already has an order to follow.
void QmPelo2_DarkEngine::generateStepTrigList() noexcept
{
    row1.fill (0);
    row2.fill (rowLength);
    std::shuffle (row1Order.begin(), row1Order.end(), shuffleGen);
    std::shuffle (row2Order.begin(), row2Order.end(), shuffleGen);
}

void QmPelo2_DarkEngine::readButtons (int snapshot) noexcept
{
    const auto& unit = data.getUnit (snapshot);

    for (size_t i = 0; i < (size_t) numSteps; ++i)
    {
        buttons.a[i] = juce::jlimit (0, DarkDataUnit::maxButton, unit.buttonA[i].load());
        buttons.b[i] = juce::jlimit (0, DarkDataUnit::maxButton, unit.buttonB[i].load());
    }

    // Derived here from the same copy, so jumps and buttons always agree.
    buttons.jumps = DarkDataUnit::computeJumpState (buttons.b);
}

// Works on the local copy, so it agrees with the jumps used in the same decision. The mask wraps
// only because numSteps is a power of two: first 14 and count 4 test steps 14, 15, 0 and 1.
bool QmPelo2_DarkEngine::allSkipped (int first, int count) const noexcept
{
    for (int j = 0; j < count; ++j)
        if (buttons.a[(size_t) ((first + j) & (numSteps - 1))] != DarkDataUnit::trigSkip)
            return false;

    return true;
}

// Reads the unit itself instead of the copy, so its answer can differ from allSkipped when a
// button has changed since the last step.
bool QmPelo2_DarkEngine::allSkippedCheck (int first, int count, int snapshot) const noexcept
{
    const auto& unit = data.getUnit (snapshot);

    for (int j = 0; j < count; ++j)
        if (unit.buttonA[(size_t) ((first + j) & (numSteps - 1))].load() != DarkDataUnit::trigSkip)
            return false;

    return true;
}

// Treats the play-list entry as a place in the shuffled order: entry 10 of row 2 looks up place 2.
// If that step lies outside the loop, the walk moves on to the next one that fits, so one step can
// come up twice in a pass and another not at all.
int QmPelo2_DarkEngine::randomCandidate (int e, bool inRow1) const noexcept
{
    const auto& order = inRow1 ? row1Order : row2Order;
    const auto& js = buttons.jumps;
    int pos = juce::jlimit (0, rowLength - 1, inRow1 ? e : e - rowLength);
    int candidate = order[(size_t) pos];

    const auto acceptable = [&] (int c)
    {
        if (js.jumpCount == 1)
            return c < js.firstJump;

        if (js.jumpCount >= 2)
            return c >= js.firstJump && c < js.lastJump;

        return true;
    };

    // The jump that closes the loop keeps its own place in the list instead of being drawn. With
    // jumps on 2 and 5, entries 0 to 4 give five picks from steps 2 to 4, then entry 5 gives step
    // 5 and the loop starts again.
    if ((js.jumpCount == 1 && e == js.firstJump) || (js.jumpCount >= 2 && e == js.lastJump))
        return e;

    for (int moves = 0; ! acceptable (candidate); ++moves)
    {
        if (moves >= maxRandomWalk)
            return js.firstJump;

        pos = (pos + 1) % rowLength;
        candidate = order[(size_t) pos];
    }

    return candidate;
}

// Each turn looks at the front entry of the current row. Entries that are skipped or lie outside
// the loop are used up within the same call, so they take no clock time. The result is a step to
// take, silent or not, or -1 for a rest.
int QmPelo2_DarkEngine::stepProcess (int row1Direction, int row2Direction, int snapshot) noexcept
{
    readButtons (snapshot);

    const auto& js = buttons.jumps;
    const auto rowOf = [] (int step) { return step < rowLength ? 0 : 1; };
    const bool jumpsInOneRow = js.jumpCount >= 2 && rowOf (js.firstJump) == rowOf (js.lastJump);

    for (int turn = 0; turn < maxSearchTurns; ++turn)
    {
        // Without this test an all-skipped pattern would empty and refill the lists until the turn
        // limit.
        if (allSkipped (0, numSteps))
            return -1;

        // A reset throws away what is left of the pass; otherwise new lists are made only when
        // both rows have run out.
        if ((row1.empty() && row2.empty()) || regenerate)
        {
            regenerate = false;
            generateStepTrigList();
        }

        // Two or more jumps, all in row 2: row 1 never plays.
        if (js.jumpCount >= 2 && js.firstJump >= rowLength && js.lastJump >= rowLength)
            row1.clear();

        PlayList* list = &row1;
        int direction = row1Direction;
        bool inRow1 = true;

        if (row1.empty())
        {
            if (row2.empty())
                return -1;

            list = &row2;
            direction = row2Direction;
            inRow1 = false;
        }

        const int e = list->front();
        int candidate = e;

        // Backward mirrors the entry within its row: entry 0 becomes step 7, and entry 8 becomes
        // 23 - 8 = 15.
        if (direction == rowBackward)
            candidate = inRow1 ? (rowLength - 1) - e : (numSteps + rowLength - 1) - e;
        else if (direction == rowRandom)
            candidate = randomCandidate (e, inRow1);

        candidate = juce::jlimit (0, numSteps - 1, candidate);

        const bool skipped = buttons.a[(size_t) candidate] == DarkDataUnit::trigSkip;
        const bool backward = direction == rowBackward;

        // The sequence stays at the stop until a reset: the entry is not consumed.
        if (candidate == js.stopPos && ! skipped)
            return candidate == lastPlayedStep ? -1 : candidate;

        if (buttons.b[(size_t) candidate] == DarkDataUnit::flowJump)
        {
            // A single jump folds back to the start: forward with a jump on step 3, the pass is 0,
            // 1, 2, 3 and then 0 again. Clearing both lists makes the next turn refill them.
            if (js.jumpCount <= 1)
            {
                if (allSkipped (0, candidate + 1))
                    return -1;

                row1.clear();
                row2.clear();

                // A skipped jump still folds the sequence, and the search goes on at once with the
                // first entry of the new pass.
                if (skipped)
                    continue;

                return candidate;
            }

            if (allSkipped (js.firstJump, js.lastJump - js.firstJump + 1))
                return -1;

            // When the jumps lie in different rows, a backward row uses up only this entry, and
            // the pass goes on until its lists run out.
            if (backward && ! jumpsInOneRow)
            {
                list->popFront();
                return candidate;
            }

            // Within one row, backward reaches the lower jump last. Jumps on 2 and 5 play 2, 3, 4,
            // 5 forward and 5, 4, 3, 2 backward; any jump in between plays as an ordinary step.
            const bool endsLoop = backward ? candidate == js.firstJump : candidate == js.lastJump;

            if (endsLoop)
            {
                row1.clear();
                row2.clear();
            }
            else
            {
                list->popFront();
            }

            if (skipped)
                continue;

            return candidate;
        }

        if (skipped)
        {
            list->popFront();
            continue;
        }

        bool passedOver = false;

        if (js.jumpCount >= 2)
        {
            // Each backward row keeps its own side of the loop: with jumps on 5 and 10, row 1
            // gives 7, 6, 5 and row 2 gives 10, 9, 8.
            if (backward && ! jumpsInOneRow)
                passedOver = rowOf (candidate) == 0 ? candidate < js.firstJump : candidate > js.lastJump;
            else if (backward)
                passedOver = candidate > js.lastJump;
            else
                passedOver = candidate < js.firstJump;
        }

        list->popFront();

        if (! passedOver)
            return candidate;
    }

    return -1;
}

// Must run before stepProcess. The factor lets an amount of 0.3 move the direction by one place
// and 0.6 by two, so from forward they give backward and random.
void QmPelo2_DarkEngine::processModulation1 (const juce::dsp::AudioBlock<float>& modBuf, SeqCtrlDataUnit& ctrl,
                                             double& row1Direction, double& row2Direction,
                                             int, int samplePos) const noexcept
{
    const auto modulate = [&] (const ModulatedControl& c, double& direction)
    {
        if (! c.modActive.load())
            return;

        const double m = (float) getControlModSig (modBuf, c, samplePos);
        direction = juce::jlimit (0.0, 2.0, std::round (direction + m * 3.33333333));
    };

    modulate (ctrl.darkDir1, row1Direction);
    modulate (ctrl.darkDir2, row2Direction);
}

void QmPelo2_DarkEngine::processModulation2 (const juce::dsp::AudioBlock<float>& modBuf, SeqCtrlDataUnit& ctrl,
                                             float& pitch, float& octave1, float& octave2, float& knobRange,
                                             float& velocity, float& gate, float& pitchShift,
                                             int step, int snapshot, int samplePos) const noexcept
{
    const auto& unit = data.getUnit (snapshot);
    const auto s = (size_t) juce::jlimit (0, numSteps - 1, step);

    if (unit.pitchModActive[s].load())
    {
        // Each step owns two neighbouring modulation slots, 2s and 2s + 1, so step 3 uses slots 6
        // and 7.
        const float m = (float) getModSig (modBuf, unit.pitchModSource[2 * s].load(), unit.pitchModDepth[2 * s].load(),
                                           unit.pitchModSource[2 * s + 1].load(), unit.pitchModDepth[2 * s + 1].load(),
                                           samplePos);
        pitch = juce::jlimit (0.0f, 1.0f, pitch + m);
    }

    const auto amount = [&] (const ModulatedControl& c) { return (float) getControlModSig (modBuf, c, samplePos); };

    if (ctrl.pitchShift.modActive.load())
        pitchShift = juce::jlimit (-24.0f, 24.0f, std::floor (pitchShift + 48.5f * amount (ctrl.pitchShift)));

    // The octave setting has three places, 0 to 2, so an amount of 0.5 moves it by one; the range
    // setting below has five and moves one place per 0.25.
    if (ctrl.darkOct1.modActive.load())
        octave1 = juce::jlimit (0.0f, 2.0f, std::round (octave1 + 2.0f * amount (ctrl.darkOct1)));

    if (ctrl.darkOct2.modActive.load())
        octave2 = juce::jlimit (0.0f, 2.0f, std::round (octave2 + 2.0f * amount (ctrl.darkOct2)));

    if (ctrl.darkKnobRange.modActive.load())
        knobRange = juce::jlimit (0.0f, 4.0f, std::round (knobRange + 4.0f * amount (ctrl.darkKnobRange)));

    if (ctrl.velo.modActive.load())
        velocity = juce::jlimit (0.0f, 1.0f, velocity + amount (ctrl.velo));

    if (ctrl.gate.modActive.load())
        gate = juce::jlimit (0.0f, 1.0f, gate + amount (ctrl.gate));
}

void QmPelo2_DarkEngine::processSeqBlock (std::vector<SequencedNote>& out, bool& stepFlag, bool&,
                                          int, double samplesPerTick, int,
                                          std::atomic<int>& currentStep, double stepTicks, int& samplePos,
                                          int stepCounter, int resetCount, int snapshot,
                                          SeqCtrlDataUnit& ctrl, int numSamples)
{
    if (! stepFlag)
    {
        out.push_back (restNote());
        return;
    }

    // The count 0 also resets here, so a resetCount of 16 restarts the pass at 0, 16 and 32.
    if (resetCount > 0 && stepCounter % resetCount == 0)
        reset();

    const auto view = modulationView (numSamples);
    const int modPos = juce::jlimit (0, juce::jmax (0, numSamples - 1), samplePos);

    double row1Direction = ctrl.darkDir1.value.load();
    double row2Direction = ctrl.darkDir2.value.load();
    processModulation1 (view, ctrl, row1Direction, row2Direction, snapshot, modPos);

    const int step = stepProcess (wholeWithin (row1Direction, rowForward, rowRandom),
                                  wholeWithin (row2Direction, rowForward, rowRandom), snapshot);

    // lastPlayedStep and currentStep are left alone, so a halted sequence keeps showing its stop
    // and goes on resting there.
    if (step < 0)
    {
        out.push_back (restNote());
        return;
    }

    // Set before the sound test, because a stop on a silent step must be remembered too.
    lastPlayedStep = step;
    currentStep.store (step);

    if (buttons.a[(size_t) step] != DarkDataUnit::trigOn)
    {
        out.push_back (restNote());
        return;
    }

    const auto& unit = data.getUnit (snapshot);
    float pitch = unit.pitch[(size_t) step].load();
    float octave1 = ctrl.darkOct1.value.load();
    float octave2 = ctrl.darkOct2.value.load();
    float knobRange = ctrl.darkKnobRange.value.load();
    float velocity = ctrl.velo.value.load();
    float gate = ctrl.gate.value.load();
    float pitchShift = ctrl.pitchShift.value.load();

    processModulation2 (view, ctrl, pitch, octave1, octave2, knobRange, velocity, gate, pitchShift,
                        step, snapshot, modPos);

    // Held below a full step so that a note ends before the next one starts.
    gate = juce::jlimit (0.0f, 0.99f, gate);
    const int length = wholeWithin (samplesPerTick * stepTicks * (double) gate, 0, std::numeric_limits<int>::max() / 2);

    const double range = juce::jlimit (0.0, 4.0, (double) knobRange);
    // Adding 0.9999 before the cut rounds up to the next semitone: pitch 0.1 at range 0 gives
    // 2.1999 and so 2. The top, pitch 1 at range 4, gives exactly 60.
    const int base = wholeWithin ((range + 1.0) * (double) pitch * 12.0 + 0.9999, 0, 60);
    const double rowOctave = step < rowLength ? octave1 : octave2;
    // The settings 0, 1 and 2 stand for -12, 0 and +12 semitones. A base of 12 with setting 2 and
    // no shift gives 12 + 12 + 48 = note 72.
    const int octaveTerm = wholeWithin ((juce::jlimit (0.0, 2.0, rowOctave) - 1.0) * 12.0, -12, 12);
    const int note = juce::jlimit (0, 127, base + octaveTerm + wholeWithin (pitchShift, -24, 24) + 48);

    if (velocity > 0.0f && length > 0)
        out.emplace_back (note, velocity, length, false, samplePos, -1);
    else
        out.push_back (restNote());
}
