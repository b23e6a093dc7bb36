#include "plugin/QmPelo2_SeqModeEngMain.h"

#include <cmath>

// Transport and clock: the step length, the host loop, each sample's step phase, and the
// scan that finds the step starts in it.

namespace
{
constexpr int stepIndexOf (double phase) noexcept
{
    // 15.9985 rather than 16, so a phase just below 1 still reads as step 15.
    return phase < 0.0 ? -1 : juce::jmin (15, (int) (phase * 15.9985));
}

// Where the host position lands after a start, a jump or a loop wrap: within this fraction
// of a step after a step's start, that step (re)starts; within the last tenth of a step
// before the next one, the next one starts at once (the step grid runs a few samples
// behind exact step boundaries, and a loop or start placed on a boundary means that step).
constexpr double landingRestartWindow = 0.3;
constexpr double landingAheadWindow = 0.9;
} // namespace

double QmPelo2_MainEngine::readStepTicks() const noexcept
{
    const int division = juce::jlimit (0, (int) clockDivisionTicks.size() - 1, seqCtrl.clock.load());
    double ticks = clockDivisionTicks[(size_t) division];
    const int type = seqCtrl.clockType.load();

    if (type == 1)
        ticks = std::trunc (ticks * 0.67);
    else if (type == 2)
        ticks = std::trunc (ticks * 1.5);

    return ticks;
}

int QmPelo2_MainEngine::followHostLoop (const juce::AudioPlayHead::PositionInfo& pos, double ppq,
                                        double qnPerSample, int n)
{
    const auto loop = pos.getLoopPoints();
    const double loopStart = loop.hasValue() ? loop->ppqStart : 0.0;
    const double loopEnd = loop.hasValue() ? loop->ppqEnd : 0.0;

    if (! pos.getIsLooping() || ! std::isfinite (loopStart) || ! std::isfinite (loopEnd)
        || loopEnd <= loopStart || ppq < loopStart || ppq > loopEnd || noStepYet || n <= 0)
        return -1;

    const double lastSamplePosition = ppq + (n - 1) * qnPerSample;
    const bool near = loopEnd - lastSamplePosition < 0.05;

    if (near && ! loopEndNear)
        loopEndNear = true;

    int wrapSample = -1;

    if (near || loopEndNear)
    {
        if (lastSamplePosition > loopEnd)
        {
            // The clock's value at sample i stands for the position one sample later.
            wrapSample = n - 1;

            for (int i = 0; i < n; ++i)
            {
                if (ppq + (i + 1) * qnPerSample > loopEnd)
                {
                    wrapSample = i;
                    break;
                }
            }

            loopEndNear = false;
        }

        if (ppq - loopStart < 0.5)
            loopEndNear = false;
    }

    return wrapSample;
}

void QmPelo2_MainEngine::writePhases (double ppq, double qnPerSample, int wrapSample, double loopLength,
                                      int n) noexcept
{
    // Each sample's phase comes straight from its own position rather than from a running
    // sum, so a step boundary falls on the same sample whatever the block size. The value at
    // sample i stands for the position one sample later, as the clock's does.
    const double cyclesPerQuarter = masterClock.getSamplesPerBeat() * masterClock.getPhaseIncrement();
    double* phase = phaseBlock.getChannelPointer (0);

    for (int i = 0; i < n; ++i)
    {
        double position = ppq + (i + 1) * qnPerSample;

        // From the wrap on, the host plays from the loop start again.
        if (wrapSample >= 0 && i >= wrapSample)
            position = juce::jmax (0.0, position - loopLength);

        const double cycles = cyclesPerQuarter * position;
        double fraction = cycles - std::floor (cycles);

        // Rounding can leave a cycle start a hair below the whole number.
        if (fraction > 1.0 - 1.0e-9)
            fraction = 0.0;

        phase[i] = fraction;
    }
}

//==============================================================================
bool QmPelo2_MainEngine::clockStepsPlay() const noexcept
{
    if (! block.triggerOn)
        return true;

    if (block.triggerMode == MidiTrigData::modeStep)
        return false;

    if (block.triggerMode == MidiTrigData::modeStartStop || block.triggerMode == MidiTrigData::modeHold)
        return triggerRunning;

    return true;
}

void QmPelo2_MainEngine::scanClock (int from, int to)
{
    if (from >= to)
        return;

    const double* phase = phaseBlock.getChannelPointer (0);

    for (int i = juce::jmax (0, from); i < to; ++i)
    {
        int k = stepIndexOf (phase[i]);

        if (k < 0)
            continue;

        bool starts = false;

        if (i == block.landingSample)
        {
            const double within = phase[i] * 15.9985 - k;
            aheadStep = -1;

            if (within > landingAheadWindow)
            {
                k = (k + 1) % 16;
                aheadStep = k;
                starts = true;
            }
            else
            {
                starts = k != currentStepIndex || within < landingRestartWindow;
            }
        }
        else if (aheadStep >= 0)
        {
            // The step already started where the position landed; the grid catches up.
            if (k == aheadStep)
                aheadStep = -1;

            continue;
        }
        else
        {
            starts = k != currentStepIndex;
        }

        if (! starts)
            continue;

        currentStepIndex = k;

        if (clockStepsPlay())
            runStep (i, k);
    }
}
