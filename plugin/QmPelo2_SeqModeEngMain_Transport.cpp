/*
 * Finds where steps start in a block and whether they may play. scanClock runs the scanner over a
 * sample range, asks clockStepsPlay at each step found, and passes the steps it lets through to
 * runStep. The scanner gets its swing from swingForThisBlock. readStepTicks gives the step length
 * in ticks, and followHostLoop reports where the block passes the loop end, keeping loopEndNear
 * from one block to the next.
 */
#include "plugin/QmPelo2_SeqModeEngMain.h"

#include <cmath>

// Transport and clock: the step length, the host loop, each sample's step phase, and the
// scan that finds the step starts in it.

double QmPelo2_MainEngine::readStepTicks() const noexcept
{
    const int division = juce::jlimit (0, (int) clockDivisionTicks.size() - 1, seqCtrl.clock.load());
    double ticks = clockDivisionTicks[(size_t) division];
    const int type = seqCtrl.clockType.load();

    // Truncation keeps whole ticks: 24 becomes 16 for type 1 (from 16.08) and 36 for type 2, while
    // 3 becomes 4 for type 2 (from 4.5).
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
                // With ppq 3.995, a loop end of 4 and 0.002 per sample, i = 1 gives 3.999 and i =
                // 2 gives 4.001, so the wrap is at sample 2.
                if (ppq + (i + 1) * qnPerSample > loopEnd)
                {
                    wrapSample = i;
                    break;
                }
            }

            loopEndNear = false;
        }

        // Within half a quarter note of the loop start the wrap is already behind, so the flag
        // must not last.
        if (ppq - loopStart < 0.5)
            loopEndNear = false;
    }

    return wrapSample;
}

const qm::qmdsp::QmSwinger<double>* QmPelo2_MainEngine::swingForThisBlock() noexcept
{
    const int n = block.numSamples;
    double shuffle = seqCtrl.getUnit (block.snapshot).shuffle.value.load();
    processModulation (modBuffer.getSubBlock (0, (size_t) n), block.snapshot, shuffle);

    if (shuffle == 0.5)
        return nullptr;

    swinger.setSwingDepthAndUpdateTable (getSwingAmount (shuffle));
    return &swinger;
}

//==============================================================================
bool QmPelo2_MainEngine::clockStepsPlay() const noexcept
{
    if (! block.triggerOn)
        return true;

    // In this mode a key press asks for the step through processMidiTrig's stepFlag, so clock
    // steps are held back.
    if (block.triggerMode == MidiTrigData::modeStep)
        return false;

    if (block.triggerMode == MidiTrigData::modeStartStop || block.triggerMode == MidiTrigData::modeHold)
        return triggerRunning;

    return true;
}

void QmPelo2_MainEngine::scanClock (int from, int to)
{
    stepScanner.scan (from, to,
                      [this] (int sample, int step)
                      {
                          if (clockStepsPlay())
                              runStep (sample, step);
                      },
                      [this] { return swingForThisBlock(); });
}
