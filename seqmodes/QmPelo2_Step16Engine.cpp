#include "QmPelo2_Step16Engine.h"

#include <cmath>

QmPelo2_Step16Engine::QmPelo2_Step16Engine (Step16SeqData& d)
    : data (d)
{
}

QmPelo2_Step16Engine::~QmPelo2_Step16Engine() = default;

void QmPelo2_Step16Engine::endSubSteps() noexcept
{
    subMode = subNone;
    subCountdown = 0;
    subStepIndex = -1;
    subScale = 1.0;
    subRemaining = 0;
}

void QmPelo2_Step16Engine::reset()
{
    endSubSteps();
    generateStepTrigList();
}

void QmPelo2_Step16Engine::generateStepTrigList() noexcept
{
    for (int i = 0; i < numSteps; ++i)
        stepQueue.items[(size_t) i] = i;

    stepQueue.head = 0;
    stepQueue.size = numSteps;
    reverseRun = false;
}

int QmPelo2_Step16Engine::actionOf (int step, int snapshot) const noexcept
{
    return juce::jlimit (0, (int) Step16DataUnit::maxStepAct,
                         data.getUnit (snapshot).stepAct[(size_t) (step & (numSteps - 1))].load());
}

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

bool QmPelo2_Step16Engine::processStepProb (int step, int snapshot) noexcept
{
    const float p = data.getUnit (snapshot).prob[(size_t) juce::jlimit (0, numSteps - 1, step)].load();
    return p > random.nextFloat();
}

int QmPelo2_Step16Engine::stepProcess (SeqCtrlDataUnit& ctrl, int samplePos, double unitSamples, double stepUnits,
                                       int snapshot, int blockLen) noexcept
{
    const auto& unit = data.getUnit (snapshot);

    for (;;)
    {
        if (allSkippedCheck (0, numSteps, snapshot))
            return -1;

        // A cycle of skips and resets that never reaches a playable step ends here.
        if (++skipCount > maxAttempts)
            return -1;

        if (stepQueue.empty())
            generateStepTrigList();

        const int candidate = stepQueue.front();
        int action = actionOf (candidate, snapshot);

        if (reverseRun && ctrl.revSkip.load() == 1 && action == actSkip)
            action = actNormal;

        if (action == actReverse && reverseRun)
            action = actNormal;

        switch (action)
        {
            case actSkip:
                stepQueue.popFront();
                continue;

            case actReset:
                stepQueue.clear();
                continue;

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
                const int factor = actionFactors[(size_t) (action - actDivMul2)];
                subMode = juce::jlimit ((int) subDivide, (int) subRepeat, unit.stepActDivMul[(size_t) candidate].load() + 1);
                subStepIndex = candidate;
                subScale = 1.0 / factor;
                subRemaining = factor;

                if (subMode == subDivide)
                {
                    subLength = wholeWithin (subScale * unitSamples * stepUnits, 0, maxSamples);
                    subCountdown = juce::jlimit (0, juce::jmax (0, blockLen - 1), samplePos) + subLength + 1;
                }

                stepQueue.popFront();
                return candidate;
            }

            default:
                endSubSteps();
                stepQueue.popFront();
                return candidate;
        }
    }
}

void QmPelo2_Step16Engine::processModulation2 (const juce::dsp::AudioBlock<float>& block, SeqCtrlDataUnit& ctrl,
                                               float& pitch, float& octave, float&, float& velocity, float& gate,
                                               bool ctrlVelocity, bool ctrlGate, float& pitchShift,
                                               int step, int snapshot, int position) const noexcept
{
    const auto& u = data.getUnit (snapshot);
    const auto s = (size_t) juce::jlimit (0, numSteps - 1, step);
    const auto slotSig = [&] (int src, float dep) { return (float) getModSig (block, src, dep, 0, 0.0, position); };
    const auto ctrlSig = [&] (const ModulatedControl& c) { return (float) getControlModSig (block, c, position); };

    if (u.pitchModActive[s].load())
    {
        const float m = (float) getModSig (block, u.pitchModSource[2 * s].load(), u.pitchModDepth[2 * s].load(),
                                           u.pitchModSource[2 * s + 1].load(), u.pitchModDepth[2 * s + 1].load(), position);
        pitch = juce::jlimit (0.0f, 12.0f, std::floor (pitch + 12.0f * m + 0.5f));
    }

    if (ctrl.pitchShift.modActive.load())
        pitchShift = juce::jlimit (-24.0f, 24.0f, std::floor (pitchShift + 48.5f * ctrlSig (ctrl.pitchShift)));

    if (u.octModActive[s].load())
        octave = juce::jlimit (-2.0f, 2.0f, std::floor (octave + 4.5f * slotSig (u.octModSource[s].load(), u.octModDepth[s].load())));

    if (ctrlVelocity && ctrl.velo.modActive.load())
        velocity = juce::jlimit (0.0f, 1.0f, velocity + ctrlSig (ctrl.velo));
    else if (! ctrlVelocity && u.veloModActive[s].load())
        velocity = juce::jlimit (0.0f, 1.0f, velocity + slotSig (u.veloModSource[s].load(), u.veloModDepth[s].load()));

    if (ctrlGate && ctrl.gate.modActive.load())
        gate = juce::jlimit (0.0f, 1.0f, gate + ctrlSig (ctrl.gate));
    else if (! ctrlGate && u.gateModActive[s].load())
        gate = juce::jlimit (0.0f, 1.0f, gate + slotSig (u.gateModSource[s].load(), u.gateModDepth[s].load()));
}

SequencedNote QmPelo2_Step16Engine::generateTrigNoteInfo (int step, const juce::dsp::AudioBlock<float>& block,
                                                          SeqCtrlDataUnit& ctrl, double lengthA, double stepUnits,
                                                          bool& tick, int snapshot, int position) noexcept
{
    const bool inRange = isStepInRange (step);
    const int s = juce::jlimit (0, numSteps - 1, step);
    const auto& u = data.getUnit (snapshot);

    // A running divide drew its probability once, at its tick.
    const bool runningDivide = subMode == subDivide && subRemaining > 0;
    const bool sounding = inRange && (runningDivide || processStepProb (s, snapshot));

    const bool stepVelocity = ctrl.veloGlobalStep.load();
    const bool stepGate = ctrl.gateGlobalStep.load();
    float velocity = stepVelocity ? u.velo[(size_t) s].load() : ctrl.velo.value.load();
    float gate = stepGate ? u.gate[(size_t) s].load() : ctrl.gate.value.load();
    float pitch = u.pitch[(size_t) s].load();
    float octave = u.oct[(size_t) s].load();
    float pitchShift = ctrl.pitchShift.value.load();
    float unused = 0.0f;

    processModulation2 (block, ctrl, pitch, octave, unused, velocity, gate, ! stepVelocity, ! stepGate,
                        pitchShift, s, snapshot, position);

    gate = juce::jlimit (0.0f, 0.99f, gate);
    const int length = wholeWithin (lengthA * stepUnits * (double) gate, 0, maxSamples);

    if (subMode != subNone && subRemaining > 0)
        --subRemaining;

    if (! sounding || ! (velocity > 0.0f) || length <= 0)
        return restNote();

    const int note = wholeWithin (pitch, 0, 12) + wholeWithin (octave * 12.0, -24, 24) + 48
                   + wholeWithin (pitchShift, -24, 24);

    tick = true;
    return { juce::jlimit (0, 127, note), velocity, length, false, position, -1 };
}

int QmPelo2_Step16Engine::playDueSubSteps (std::vector<SequencedNote>& out, bool& tick,
                                           const juce::dsp::AudioBlock<float>& block, SeqCtrlDataUnit& ctrl,
                                           double unitSamples, double stepUnits, int snapshot,
                                           int blockLen, int limit, int& lastPos) noexcept
{
    int appended = 0;

    while (subMode == subDivide && subRemaining > 0 && subCountdown < limit)
    {
        const int pos = juce::jlimit (0, juce::jmax (0, blockLen - 1), subCountdown);

        // The last sub-step plays as a plain step: its probability is drawn again.
        if (subRemaining == 1)
            subMode = subNone;
        else
            subCountdown += subLength + 1;

        lastPos = pos;
        out.push_back (generateTrigNoteInfo (subStepIndex, block, ctrl, unitSamples * subScale, stepUnits,
                                             tick, snapshot, pos));
        ++appended;
    }

    return appended;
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
        if (subMode == subDivide && subRemaining > 0)
        {
            subTick = true;
            int pos = samplePos;

            if (playDueSubSteps (out, tick, block, ctrl, unitSamples, stepUnits, snapshot, blockLen, blockEnd, pos) == 0)
                out.push_back (restNote());
            else
                samplePos = pos;

            subCountdown -= blockEnd;
        }
        else
        {
            out.push_back (restNote());
        }

        return;
    }

    const int tickPos = juce::jlimit (0, juce::jmax (0, blockLen - 1), samplePos);
    int ignoredPos = 0;

    // Sub-steps of the previous step that fall before this tick still belong to it.
    playDueSubSteps (out, tick, block, ctrl, unitSamples, stepUnits, snapshot, blockLen, tickPos, ignoredPos);

    if (resetCount > 0 && stepCounter % resetCount == 0)
        reset();

    int step = -1;

    if (subMode == subRepeat && subRemaining > 0)
    {
        step = juce::jlimit (0, numSteps - 1, subStepIndex);
    }
    else
    {
        skipCount = 0;
        step = stepProcess (ctrl, tickPos, unitSamples, stepUnits, snapshot, blockLen);
    }

    if (subMode == subDivide && subRemaining > 0 && isStepInRange (step) && ! processStepProb (step, snapshot))
    {
        // The whole divided step stays silent on one draw.
        curStepValue.store (step);
        endSubSteps();
        out.push_back (restNote());
        return;
    }

    curStepValue.store (step);

    if (! isStepInRange (step))
        out.push_back (restNote());
    else if (subMode == subDivide && subRemaining > 0)
        out.push_back (generateTrigNoteInfo (step, block, ctrl, unitSamples * subScale, stepUnits, tick, snapshot, samplePos));
    else if (actionOf (step, snapshot) == actMute)
        out.push_back (restNote());
    else
        out.push_back (generateTrigNoteInfo (step, block, ctrl, unitSamples, stepUnits, tick, snapshot, samplePos));

    // Further sub-steps that fall inside this block.
    playDueSubSteps (out, tick, block, ctrl, unitSamples, stepUnits, snapshot, blockLen, blockEnd, ignoredPos);

    if (subMode == subDivide)
        subCountdown -= blockEnd;
}
