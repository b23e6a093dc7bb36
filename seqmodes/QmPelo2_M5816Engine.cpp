/*
 * Walks a window of steps and plays each as a single note, as sub-steps inside the step, or
 * stretched over several step calls. On a step call, processSeqBlock first plays sub-steps still
 * due from the previous step, then applies a reset, moves the walker or continues a stretched
 * step, and last plays the sub-steps that fall later in the block. These paths share the sub-step
 * list built when a step begins: subHead is the next entry, subRemaining the number left, and an
 * entry is used up by generateTrigNoteInfo or skipSubStep.
 */
#include "seqmodes/QmPelo2_M5816Engine.h"

#include <cmath>

QmPelo2_M5816Engine::QmPelo2_M5816Engine (M5816SeqData& d)
    : data (d)
{
}

QmPelo2_M5816Engine::~QmPelo2_M5816Engine() = default;

void QmPelo2_M5816Engine::clearSubSteps() noexcept
{
    endSubSteps();
    subHead = 0;
}

// Pending sub-steps go too; otherwise a stretched step would keep the rewound walker waiting until
// its list ran out.
void QmPelo2_M5816Engine::reset()
{
    clearSubSteps();
    stepWalker.reset();
}

bool QmPelo2_M5816Engine::isSkipped (int step, int snapshot) const noexcept
{
    // The mask wraps a step past the end back to the start, which is right only while numSteps is
    // a power of two.
    return data.getUnit (snapshot).skip[(size_t) (step & (numSteps - 1))].load() > 0.5f;
}

// Windows that run past the last step are handled by the wrap in isSkipped. An empty window counts
// as all skipped.
bool QmPelo2_M5816Engine::allSkippedCheck (int start, int size, int snapshot) const noexcept
{
    for (int j = 0; j < size; ++j)
        if (! isSkipped (start + j, snapshot))
            return false;

    return true;
}

bool QmPelo2_M5816Engine::checkCurStepInRange (int step, int start, int size) noexcept
{
    return QmStepWalker::isInWindow (step, start, size);
}

bool QmPelo2_M5816Engine::processStepProb (int step, int snapshot) noexcept
{
    const float p = data.getUnit (snapshot).prob[(size_t) juce::jlimit (0, numSteps - 1, step)].load();
    // nextFloat lies in 0..1 without 1, so probability 0 never plays and 1 always does. Each call
    // uses one random number.
    return p > random.nextFloat();
}

void QmPelo2_M5816Engine::stepProcess (int& step, int direction, int start, int size, int samplePos,
                                       double samplesPerTick, double stepTicks, int snapshot, int numSamples) noexcept
{
    // -1 tells the caller that there is no step to play.
    step = -1;

    if (size <= 0)
        return;

    step = stepWalker.nextStep (direction, start, size, random,
                                [this, snapshot] (int s) { return isSkipped (s, snapshot); });

    if (! isStepInRange (step))
    {
        step = -1;
        return;
    }

    // A count outside the table (only from a tree written elsewhere) plays the step once.
    const int count = data.getUnit (snapshot).subStepCount[(size_t) step].load();

    if (count < 0 || count > M5816DataUnit::maxSubStepCount || count == M5816DataUnit::plainSubStepCount)
    {
        // Without this, the list of an earlier step would still decide the length of this plain
        // one.
        clearSubSteps();
        return;
    }

    // Counts below the plain one divide the step into n parts; counts above it stretch it over n
    // step calls. A divided step of 6000 samples with n = 4 has sub-steps of 1500.
    const int n = subStepTable[(size_t) count];
    subStep = step;
    subScale = 1.0 / n;

    if (count < M5816DataUnit::plainSubStepCount)
    {
        subMode = subDivided;
        subLength = wholeWithin (samplesPerTick * stepTicks / n, 0, maxSamples);
        startDividedClock (samplePos, numSamples);
    }
    else
    {
        subMode = subPerClockStep;
    }

    const auto& unit = data.getUnit (snapshot);
    subHead = 0;
    subRemaining = n;

    // The last sub-step has no successor, so its tie is false and no stored tie is read for it.
    // All entries must be filled before the loop below, which silences the successors of tied
    // ones.
    for (int k = 0; k < n; ++k)
    {
        auto& sub = subList[(size_t) k];
        sub.sounds = unit.subStepOn[(size_t) (step * maxSubSteps + k)].load();
        sub.tiedToNext = k < n - 1 && unit.subStepTie[(size_t) (step * M5816DataUnit::numTies + k)].load();
    }

    // A tied-over sub-step never starts a note of its own.
    for (int k = 0; k < n - 1; ++k)
        if (subList[(size_t) k].tiedToNext)
            subList[(size_t) k + 1].sounds = false;
}

// A sounding entry is left in the list for generateTrigNoteInfo to use up. A silent one is used up
// here, its rest or tied-over entry goes to `silent`, and -1 keeps the caller from making a note.
int QmPelo2_M5816Engine::takeStretchedStep (SequencedNote& silent) noexcept
{
    if (subList[(size_t) subHead].sounds)
        return juce::jlimit (0, numSteps - 1, subStep);

    silent = skipSubStep();
    return -1;
}

SequencedNote QmPelo2_M5816Engine::skipSubStep() noexcept
{
    // Has to be read before subHead moves, as it looks at the entry before the current one.
    const bool tiedOver = subHead > 0 && subList[(size_t) subHead - 1].tiedToNext;
    ++subHead;
    --subRemaining;
    return tiedOver ? tiedOverNote() : restNote();
}

SequencedNote QmPelo2_M5816Engine::generateTrigNoteInfo (int step, const juce::dsp::AudioBlock<float>& modBuf,
                                                         SeqCtrlDataUnit& ctrl, double samplesPerTick, double stepTicks,
                                                         bool& stepFlag, int snapshot, int samplePos) noexcept
{
    // For a divided step the caller has already scaled samplesPerTick by subScale, so f is the
    // length of one sub-step; otherwise it is a whole step.
    const double f = samplesPerTick * stepTicks;
    const bool inRange = isStepInRange (step);
    const int s = juce::jlimit (0, numSteps - 1, step);
    const auto& u = data.getUnit (snapshot);

    // The first sub-step of a divided step carries the draw made when the step began.
    const bool dividePending = isDividing();
    // An off step stops the test early and uses no random number.
    const bool sounds = inRange && u.on[(size_t) s].load() > 0.5f && (dividePending || processStepProb (s, snapshot));

    const bool stepVelocity = ctrl.veloGlobalStep.load();
    const bool stepGate = ctrl.gateGlobalStep.load();
    float velocity = stepVelocity ? u.velo[(size_t) s].load() : ctrl.velo.value.load();
    float gate = stepGate ? u.gate[(size_t) s].load() : ctrl.gate.value.load();
    float pitch = u.pitch[(size_t) s].load();
    float octave = u.oct[(size_t) s].load();
    float slide = u.slide[(size_t) s].load() > 0.5f ? 1.0f : 0.0f;
    float pitchShift = ctrl.pitchShift.value.load();

    // The negated flags say whether velocity and gate came from the shared controls rather than
    // from the step.
    processModulation2 (modBuf, u, ctrl, pitch, octave, velocity, gate, ! stepVelocity, ! stepGate,
                        pitchShift, s, samplePos);

    gate = juce::jlimit (0.0f, 0.99f, gate);
    const bool slides = slide > 0.5f;
    int length = 0;
    bool tie = false;

    if (subMode == subNone || subRemaining == 0)
    {
        tie = slides;
        length = wholeWithin (slides ? 1.25 * f : (double) gate * f, 0, maxSamples);
    }
    else
    {
        // Counts how many following sub-steps this note is held through. With sub-steps of 1000
        // samples, gate 0.5 and one tie, the length is 500 + 1000 = 1500. With three left, both
        // ties set and a slide, it is 1250 + 2000 = 3250.
        int tied = 0;

        while (tied < subRemaining && subList[(size_t) (subHead + tied)].tiedToNext)
            ++tied;

        // With every remaining sub-step tied through, a slide carries on into the next step.
        tie = slides && tied == subRemaining - 1;
        length = wholeWithin ((tie ? 1.25 : (double) gate) * f + tied * f, 0, maxSamples);

        // Uses up only this entry, even if the note is to stay silent. The tied ones follow one at
        // a time through skipSubStep, which keeps the list in step with the clock.
        ++subHead;
        --subRemaining;
    }

    // The negated comparison also makes a NaN velocity a rest. stepFlag is left as it was for a
    // rest and raised only for a note.
    if (! sounds || ! (velocity > 0.0f) || length <= 0)
        return restNote();

    // Octave -1, pitch 7 and shift 2 give -12 + 7 + 48 + 2 = 45.
    const int note = wholeWithin (12.0 * octave, -24, 24) + wholeWithin (pitch, 0, 12) + 48
                   + wholeWithin (pitchShift, -24, 24);

    stepFlag = true;
    return { juce::jlimit (0, 127, note), velocity, length, tie, samplePos, -1 };
}

int QmPelo2_M5816Engine::playDueSubSteps (std::vector<SequencedNote>& out, bool& stepFlag,
                                          const juce::dsp::AudioBlock<float>& modBuf, SeqCtrlDataUnit& ctrl,
                                          double samplesPerTick, double stepTicks, int snapshot,
                                          int numSamples, int limit, int& lastPos) noexcept
{
    // Either branch uses up exactly one entry per due position. lastPos changes only for a
    // sub-step marked as sounding, so the caller's value stays if there was none.
    return runDueSubSteps (limit, numSamples, [&] (int pos)
    {
        if (! subList[(size_t) subHead].sounds)
        {
            out.push_back (skipSubStep());
        }
        else
        {
            lastPos = pos;
            out.push_back (generateTrigNoteInfo (subStep, modBuf, ctrl, samplesPerTick * subScale, stepTicks,
                                                 stepFlag, snapshot, pos));
        }
    });
}

void QmPelo2_M5816Engine::processSeqBlock (std::vector<SequencedNote>& out, bool& stepFlag, bool& subStepFlag,
                                           int, double samplesPerTick, int,
                                           std::atomic<int>& currentStep, double stepTicks, int& samplePos,
                                           int stepCounter, int resetCount, int snapshot,
                                           SeqCtrlDataUnit& ctrl, int numSamples)
{
    const auto view = modulationView (numSamples);
    const int blockEnd = juce::jmax (0, numSamples);

    if (! stepFlag)
    {
        playBetweenSteps (out, stepFlag, subStepFlag, view, ctrl, samplesPerTick, stepTicks, samplePos, snapshot, numSamples);
        return;
    }

    // Keeps the position inside the block, and at 0 for an empty one.
    const int stepPos = juce::jlimit (0, juce::jmax (0, numSamples - 1), samplePos);
    int ignoredPos = 0;

    // Sub-steps of the previous step that fall before this step still belong to it.
    playDueSubSteps (out, stepFlag, view, ctrl, samplesPerTick, stepTicks, snapshot, numSamples, stepPos, ignoredPos);

    // Follows the call above because reset drops the pending sub-steps that still had to play.
    if (resetCount > 0 && stepCounter % resetCount == 0)
        reset();

    const auto window = readWindow (view, ctrl, stepPos);
    int step = -1;
    auto silent = restNote();

    // A stretched step in progress holds the walker: with n = 3 it moves on at every third step
    // call.
    if (subMode == subPerClockStep && subRemaining > 0)
    {
        step = takeStretchedStep (silent);
    }
    else
    {
        stepProcess (step, window.direction, window.start, window.size, stepPos, samplesPerTick, stepTicks,
                     snapshot, numSamples);

        // A stretched step that has just begun takes its first sub-step in this same call.
        if (subMode == subPerClockStep && subRemaining > 0)
        {
            step = takeStretchedStep (silent);
        }
        else if (isDividing() && isStepInRange (step))
        {
            const auto& u = data.getUnit (snapshot);

            // The whole divided step sounds or stays silent on one draw.
            if (u.on[(size_t) step].load() <= 0.5f || ! processStepProb (step, snapshot))
            {
                currentStep.store (step);
                // Drops the whole list, so no later part of the silent step can sound.
                clearSubSteps();
                out.push_back (restNote());
                return;
            }
        }
    }

    // Also stores -1 when a stretched step is at a silent sub-step.
    currentStep.store (step);

    if (! isStepInRange (step))
    {
        out.push_back (silent);
    }
    else if (isDividing())
    {
        if (! subList[(size_t) subHead].sounds)
        {
            out.push_back (skipSubStep());
        }
        else
        {
            out.push_back (generateTrigNoteInfo (step, view, ctrl, samplesPerTick * subScale, stepTicks,
                                                 stepFlag, snapshot, samplePos));
        }
    }
    else
    {
        out.push_back (generateTrigNoteInfo (step, view, ctrl, samplesPerTick, stepTicks, stepFlag, snapshot, samplePos));
    }

    // Further sub-steps that fall inside this block.
    playDueSubSteps (out, stepFlag, view, ctrl, samplesPerTick, stepTicks, snapshot, numSamples, blockEnd, ignoredPos);

    // Carries the sub-step clock over to the next block: 700 samples to go at the start of a
    // 512-sample block become 188.
    if (subMode == subDivided)
        subCountdown -= blockEnd;
}
