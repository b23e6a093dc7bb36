/*
 * Plays the step run on the audio thread, one call per block. A block without a tick only
 * continues running sub-steps; a tick first plays the previous step's overdue sub-steps, then
 * resets if due, then holds a repeated step or takes the next one from the queue, and adds its
 * note or a rest. The queue holds the rest of the current pass, and the step actions reshape it by
 * popping, clearing or turning it round. Divides and repeats live in the inherited sub-step
 * fields, which stepProcess fills and generateTrigNoteInfo counts down.
 */
#include "seqmodes/QmPelo2_Step16Engine.h"

#include <cmath>

QmPelo2_Step16Engine::QmPelo2_Step16Engine (Step16SeqData& d)
    : data (d)
{
}

QmPelo2_Step16Engine::~QmPelo2_Step16Engine() = default;

// Leaves skipCount alone, since a tick that picks a step zeroes it first.
void QmPelo2_Step16Engine::reset()
{
    endSubSteps();
    generateStepTrigList();
}

void QmPelo2_Step16Engine::generateStepTrigList() noexcept
{
    for (int i = 0; i < numSteps; ++i)
        stepQueue.items[(size_t) i] = i;

    // The head only moves forward from 0 and a pass has at most 16 entries, so the fixed array
    // needs no wrapping.
    stepQueue.head = 0;
    stepQueue.size = numSteps;
    // A backward pass ends only here, when its emptied or cleared queue is refilled.
    reverseRun = false;
}

// The mask wraps the index at 16, so 17 reads step 1. The clamp matters because the action is used
// to index actionFactors.
int QmPelo2_Step16Engine::actionOf (int step, int snapshot) const noexcept
{
    return juce::jlimit (0, (int) Step16DataUnit::maxStepAct,
                         data.getUnit (snapshot).stepAct[(size_t) (step & (numSteps - 1))].load());
}

// Mute and reverse steps count as playable, since both take up a tick. A count of 0 gives true.
bool QmPelo2_Step16Engine::allSkippedCheck (int first, int count, int snapshot) const noexcept
{
    for (int j = 0; j < count; ++j)
    {
        const int a = actionOf (first + j, snapshot);

        if (a != actSkip && a != actReset)
            return false;
    }

    return true;
}

// nextFloat() is at least 0 and below 1, so with the strict comparison a probability of 1 passes
// every draw and 0 passes none.
bool QmPelo2_Step16Engine::processStepProb (int step, int snapshot) noexcept
{
    const float p = data.getUnit (snapshot).prob[(size_t) juce::jlimit (0, numSteps - 1, step)].load();
    return p > random.nextFloat();
}

// Loops until a candidate takes the tick. Skip and reset steps use no time: they change the queue
// and the loop tries again within the same tick.
int QmPelo2_Step16Engine::stepProcess (SeqCtrlDataUnit& ctrl, int samplePos, double unitSamples, double stepUnits,
                                       int snapshot, int blockLen) noexcept
{
    const auto& unit = data.getUnit (snapshot);

    for (;;)
    {
        // Checked on every pass because the actions are atomics that other threads can change
        // while the loop runs.
        if (allSkippedCheck (0, numSteps, snapshot))
            return -1;

        // A cycle of skips and resets that never reaches a playable step ends here.
        if (++skipCount > maxAttempts)
            return -1;

        // Also fills the queue on the first tick after construction, when it is still empty.
        if (stepQueue.empty())
            generateStepTrigList();

        const int candidate = stepQueue.front();
        int action = actionOf (candidate, snapshot);

        // With revSkip at 1, steps skipped on the way forward are played on the way back.
        if (reverseRun && ctrl.revSkip.load() == 1 && action == actSkip)
            action = actNormal;

        // Already running backward, a reverse step plays as a normal one and leaves the queue as
        // it is.
        if (action == actReverse && reverseRun)
            action = actNormal;

        switch (action)
        {
            case actSkip:
                stepQueue.popFront();
                continue;

            // The emptied queue is refilled at step 0 on the next attempt, so a reset at step 5
            // loops steps 0 to 4 without a gap.
            case actReset:
                stepQueue.clear();
                continue;

            // A reverse at step 5 plays 5 now and queues 4, 3, 2, 1; the refill then goes on with
            // 0, 1, 2. Clearing the queue has already removed the candidate, so nothing is popped.
            case actReverse:
            {
                // Step 0 is left out: the refill after the backward pass starts there.
                stepQueue.clear();

                for (int s = candidate - 1; s >= 1; --s)
                    stepQueue.items[(size_t) stepQueue.size++] = s;

                reverseRun = true;
                return candidate;
            }

            case actDivMul2:
            case actDivMul3:
            case actDivMul4:
            {
                // Action 2 reads entry 1, a factor of 3.
                const int factor = actionFactors[(size_t) (action - actDivMul2)];
                // The stored choice is 0 or 1; adding one turns it into the mode code, 0 for a
                // divide and 1 for a repeat.
                subMode = juce::jlimit ((int) subDivided, (int) subPerClockStep, unit.stepActDivMul[(size_t) candidate].load() + 1);
                subStep = candidate;
                subScale = 1.0 / factor;
                // For "x3" the tick that picks the step uses one of the three, and the next two
                // ticks hold it.
                subRemaining = factor;

                if (subMode == subDivided)
                {
                    // A step of 6000 samples divided by four gives sub-steps of 1500 samples.
                    subLength = wholeWithin (subScale * unitSamples * stepUnits, 0, maxSamples);
                    startDividedClock (samplePos, blockLen);
                }

                // subStep now remembers the step, so the queue can already move on to the one that
                // follows.
                stepQueue.popFront();
                return candidate;
            }

            // Normal and mute steps both land here; processSeqBlock turns the mute into a rest.
            // Ending the sub-steps keeps an earlier divide from running on into this step.
            default:
                endSubSteps();
                stepQueue.popFront();
                return candidate;
        }
    }
}

// Builds the record for one step or sub-step and uses up one pending sub-step, whether it sounds
// or not.
SequencedNote QmPelo2_Step16Engine::generateTrigNoteInfo (int step, const juce::dsp::AudioBlock<float>& block,
                                                          SeqCtrlDataUnit& ctrl, double lengthA, double stepUnits,
                                                          bool& tick, int snapshot, int position) noexcept
{
    const bool inRange = isStepInRange (step);
    // Keeps the array reads valid for a step outside the range, which inRange turns into a rest.
    const int s = juce::jlimit (0, numSteps - 1, step);
    const auto& u = data.getUnit (snapshot);

    // A running divide drew its probability once, at its tick.
    const bool runningDivide = isDividing();
    // The short circuit spares a running divide a second draw, while a repeated step draws again
    // on each of its ticks.
    const bool sounding = inRange && (runningDivide || processStepProb (s, snapshot));

    const bool stepVelocity = ctrl.veloGlobalStep.load();
    const bool stepGate = ctrl.gateGlobalStep.load();
    float velocity = stepVelocity ? u.velo[(size_t) s].load() : ctrl.velo.value.load();
    float gate = stepGate ? u.gate[(size_t) s].load() : ctrl.gate.value.load();
    float pitch = u.pitch[(size_t) s].load();
    float octave = u.oct[(size_t) s].load();
    float pitchShift = ctrl.pitchShift.value.load();

    // Runs ahead of the limits below, so they apply to the modulated values.
    processModulation2 (block, u, ctrl, pitch, octave, velocity, gate, ! stepVelocity, ! stepGate,
                        pitchShift, s, position);

    // Staying under 1 keeps a note shorter than its step: 6000 samples last at most 5940. A gate
    // of 0 gives no length and so a rest.
    gate = juce::jlimit (0.0f, 0.99f, gate);
    const int length = wholeWithin (lengthA * stepUnits * (double) gate, 0, maxSamples);

    // Must come before the rest return, or a failed draw would make a repeat last longer.
    if (subMode != subNone && subRemaining > 0)
        --subRemaining;

    // The negated comparison also turns a velocity that is not a number into a rest.
    if (! sounding || ! (velocity > 0.0f) || length <= 0)
        return restNote();

    // Pitch 4 and octave 1 without shift give 4 + 12 + 48 = 64. The octave is multiplied before it
    // is made whole, so half an octave counts as 6 semitones.
    const int note = wholeWithin (pitch, 0, 12) + wholeWithin (octave * 12.0, -24, 24) + 48
                   + wholeWithin (pitchShift, -24, 24);

    tick = true;
    return { juce::jlimit (0, 127, note), velocity, length, false, position, -1 };
}

// Plays the sub-steps due before `limit`. Each gets the divided length, and lastPos ends up at the
// position of the last one played.
int QmPelo2_Step16Engine::playDueSubSteps (std::vector<SequencedNote>& out, bool& tick,
                                           const juce::dsp::AudioBlock<float>& block, SeqCtrlDataUnit& ctrl,
                                           double unitSamples, double stepUnits, int snapshot,
                                           int blockLen, int limit, int& lastPos) noexcept
{
    return runDueSubSteps (limit, blockLen, [&] (int pos)
    {
        lastPos = pos;
        out.push_back (generateTrigNoteInfo (subStep, block, ctrl, unitSamples * subScale, stepUnits,
                                             tick, snapshot, pos));
    });
}

void QmPelo2_Step16Engine::processSeqBlock (std::vector<SequencedNote>& out, bool& tick, bool& subTick,
                                            int, double unitSamples, int,
                                            std::atomic<int>& curStepValue, double stepUnits, int& samplePos,
                                            int stepCounter, int resetCount, int snapshot,
                                            SeqCtrlDataUnit& ctrl, int blockLen)
{
    const auto block = modulationView (blockLen);
    const int blockEnd = juce::jmax (0, blockLen);

    if (! tick)
    {
        playBetweenSteps (out, tick, subTick, block, ctrl, unitSamples, stepUnits, samplePos, snapshot, blockLen);
        return;
    }

    // Keeps the tick inside the block: position 600 in a block of 512 becomes 511, and an empty
    // block gives 0.
    const int tickPos = juce::jlimit (0, juce::jmax (0, blockLen - 1), samplePos);
    int ignoredPos = 0;

    // Sub-steps of the previous step that fall before this tick still belong to it.
    playDueSubSteps (out, tick, block, ctrl, unitSamples, stepUnits, snapshot, blockLen, tickPos, ignoredPos);

    // Comes after the overdue sub-steps, which reset() would drop. With a resetCount of 8 it fires
    // at counters 0, 8 and 16; a count of 0 turns it off and avoids a division by zero.
    if (resetCount > 0 && stepCounter % resetCount == 0)
        reset();

    int step = -1;

    // A repeat still in progress holds its step and leaves the queue untouched.
    if (subMode == subPerClockStep && subRemaining > 0)
    {
        step = juce::jlimit (0, numSteps - 1, subStep);
    }
    else
    {
        // The attempt limit applies to each tick separately.
        skipCount = 0;
        step = stepProcess (ctrl, tickPos, unitSamples, stepUnits, snapshot, blockLen);
    }

    if (isDividing() && isStepInRange (step) && ! processStepProb (step, snapshot))
    {
        // The whole divided step stays silent on one draw.
        curStepValue.store (step);
        // Drops the remaining sub-steps too, so later blocks do not play them.
        endSubSteps();
        out.push_back (restNote());
        return;
    }

    // Stores -1 when no step could be found.
    curStepValue.store (step);

    if (! isStepInRange (step))
        out.push_back (restNote());
    else if (isDividing())
        out.push_back (generateTrigNoteInfo (step, block, ctrl, unitSamples * subScale, stepUnits, tick, snapshot, samplePos));
    else if (actionOf (step, snapshot) == actMute)
        out.push_back (restNote());
    else
        out.push_back (generateTrigNoteInfo (step, block, ctrl, unitSamples, stepUnits, tick, snapshot, samplePos));

    // Further sub-steps that fall inside this block.
    playDueSubSteps (out, tick, block, ctrl, unitSamples, stepUnits, snapshot, blockLen, blockEnd, ignoredPos);

    // Moves the countdown to the next block's start: a sub-step due at sample 700 of a 512-sample
    // block is due at 188 of the next.
    if (subMode == subDivided)
        subCountdown -= blockEnd;
}
