/*
 * Plays a sequencer engine block by block against a simulated transport and records what it
 * answers. callEngine works out the step start, snapshot and counters for one block and makes the
 * engine call. render turns the records into absolute notes and steps and moves position on, and
 * renderSteps repeats that until enough steps have begun. These calls share position, clockStep
 * and stepCounter, so each one continues the same run instead of starting a new one.
 */
#include "SeqModeHarness.h"

#include "AllocationCounter.h"

#include <cmath>

namespace qmtest
{
SeqModeHarness::SeqModeHarness (QmSeqEngBase& e, double ticks, int maxBlockSize)
    : tickSamples (ticks),
      modBuffer (numChannels, maxBlockSize),
      engine (e)
{
    ctrlData.createParamMap();
    modBuffer.clear();
    out.reserve (256);

    juce::dsp::ProcessSpec spec { sampleRate, (juce::uint32) maxBlockSize, 2 };
    engine.prepare (spec);
    // An AudioBlock only points at samples, so modBuffer must keep its storage while the engine
    // runs. setModulation can then change levels by writing into the same memory.
    engine.setModBuf (juce::dsp::AudioBlock<float> (modBuffer));
}

int SeqModeHarness::stepIndexAt (std::int64_t sample) noexcept
{
    const double phase = (double) (sample + 1) / samplesPerCycle;
    const double frac = phase - std::floor (phase);
    return juce::jmin (15, (int) (frac * 15.9985));
}

std::int64_t SeqModeHarness::stepStart (int k) noexcept
{
    const std::int64_t cycle = k / 16;
    const int index = k % 16;
    // From the second cycle on, step 0 begins one sample early because the phase uses sample + 1:
    // sample 95999 gives 96000 / 96000, a fraction of 0, so k = 16 returns 95999 at once.
    std::int64_t sample = cycle * (std::int64_t) samplesPerCycle - (cycle > 0 ? 1 : 0);

    while (stepIndexAt (sample) != index)
        ++sample;

    return sample;
}

void SeqModeHarness::setCtrl (const juce::String& id, double value)
{
    ctrlData.isContain (id, value, snapshot);
}

void SeqModeHarness::setModulation (int channel, float level)
{
    for (int i = 0; i < modBuffer.getNumSamples(); ++i)
        modBuffer.setSample (channel, i, level);
}

SeqModeHarness::Call SeqModeHarness::callEngine (int n)
{
    if (! started)
    {
        started = true;
        engine.reset();
    }

    Call call;
    call.snapshot = snapshot;

    if (chainer.on)
    {
        // With stepInc 0 and size 1, steps 0 to 3 give slot 0, steps 4 to 7 slot 1, and step 8
        // slot 0 again.
        const int slot = (stepCounter >> (chainer.stepInc + 2)) % (chainer.size + 1);
        call.snapshot = chainer.slots[(size_t) juce::jlimit (0, 15, slot)];

        if (call.snapshot != lastChainSnapshot)
        {
            lastChainSnapshot = call.snapshot;
            engine.reset();
        }
    }

    bool stepFlag = false;
    int samplePos = 0;
    // Looking at the block's last sample finds one step start per call, so blocks must stay
    // shorter than a step of about 6000 samples.
    const int last = stepIndexAt (position + n - 1);

    if (last != clockStep)
    {
        clockStep = last;
        stepFlag = true;
        samplePos = 1;

        for (int i = 0; i < n; ++i)
        {
            if (stepIndexAt (position + i) == last)
            {
                samplePos = i;
                break;
            }
        }
    }

    call.stepStarted = stepFlag;
    call.stepPos = samplePos;
    bool subStepFlag = false;
    auto& unit = controls (call.snapshot);
    const int resetCount = (int) unit.reset.value.load();

    out.clear();

    if (countAllocations)
    {
        // The counter's scope holds the engine call alone, so growth of the harness's own vectors
        // stays out of the count.
        AllocationCounter counter;
        engine.processSeqBlock (out, stepFlag, subStepFlag, clockStep, tickSamples, 0, currentStep,
                                stepTicks, samplePos, stepCounter, resetCount, call.snapshot, unit, n);
        engineAllocations += counter.count();
    }
    else
    {
        engine.processSeqBlock (out, stepFlag, subStepFlag, clockStep, tickSamples, 0, currentStep,
                                stepTicks, samplePos, stepCounter, resetCount, call.snapshot, unit, n);
    }

    call.samplePos = samplePos;

    if (call.stepStarted)
        ++stepsStarted;
    else if (out.size() != 1 || ! isRestNote (out.front()))
        ++badBetweenCalls;

    if (stepFlag && ! subStepFlag)
        ++stepCounter;

    return call;
}

void SeqModeHarness::render (std::int64_t numSamples, int blockSize)
{
    const std::int64_t end = position + numSamples;

    while (position < end)
    {
        const int n = (int) juce::jmin ((std::int64_t) juce::jmin (blockSize, modBuffer.getNumSamples()), end - position);
        const auto call = callEngine (n);
        int noteAtStep = -1;

        for (const auto& entry : out)
        {
            if (isRestNote (entry))
                continue;

            const int pos = juce::jlimit (0, n - 1, std::get<SeqNoteField::samplePos> (entry));
            notes.push_back ({ position + pos, std::get<SeqNoteField::note> (entry), std::get<SeqNoteField::velocity> (entry),
                               std::get<SeqNoteField::length> (entry), std::get<SeqNoteField::tie> (entry) });

            if (call.stepStarted && pos == call.stepPos)
                noteAtStep = std::get<SeqNoteField::note> (entry);
        }

        if (call.stepStarted)
            steps.push_back ({ position + call.stepPos, currentStep.load(), noteAtStep });

        position += n;
    }
}

void SeqModeHarness::renderSteps (int count, int blockSize)
{
    const std::size_t target = steps.size() + (std::size_t) count;

    // Whole blocks are rendered, so position ends past the last step start, at the end of its
    // block.
    while (steps.size() < target)
        render (blockSize, blockSize);
}
} // namespace qmtest
