#include "SeqModeHarness.h"

#include "AllocationCounter.h"

#include <cmath>

namespace qmtest
{
SeqModeHarness::SeqModeHarness (QmSeqEngBase& e, int maxBlockSize)
    : engine (e),
      modBuffer (numChannels, maxBlockSize)
{
    ctrlData.createParamMap();
    modBuffer.clear();
    out.reserve (256);

    juce::dsp::ProcessSpec spec { sampleRate, (juce::uint32) maxBlockSize, 2 };
    engine.prepare (spec);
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

void SeqModeHarness::render (std::int64_t numSamples, int blockSize)
{
    const std::int64_t end = position + numSamples;

    while (position < end)
    {
        const int n = (int) juce::jmin ((std::int64_t) juce::jmin (blockSize, modBuffer.getNumSamples()), end - position);

        if (! started)
        {
            started = true;
            engine.reset();
        }

        bool stepFlag = false;
        int samplePos = 0;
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

        const bool stepStarted = stepFlag;
        const int stepPos = samplePos;
        bool subStepFlag = false;
        auto& unit = ctrl();
        const int resetCount = (int) unit.reset.value.load();

        out.clear();

        if (countAllocations)
        {
            AllocationCounter counter;
            engine.processSeqBlock (out, stepFlag, subStepFlag, clockStep, samplesPerTick, 0, currentStep,
                                    stepTicks, samplePos, stepCounter, resetCount, snapshot, unit, n);
            engineAllocations += counter.count();
        }
        else
        {
            engine.processSeqBlock (out, stepFlag, subStepFlag, clockStep, samplesPerTick, 0, currentStep,
                                    stepTicks, samplePos, stepCounter, resetCount, snapshot, unit, n);
        }

        int noteAtStep = -1;

        for (const auto& entry : out)
        {
            if (isRestNote (entry))
                continue;

            const int pos = juce::jlimit (0, n - 1, std::get<SeqNoteField::samplePos> (entry));
            notes.push_back ({ position + pos, std::get<SeqNoteField::note> (entry), std::get<SeqNoteField::velocity> (entry),
                               std::get<SeqNoteField::length> (entry), std::get<SeqNoteField::tie> (entry) });

            if (stepStarted && pos == stepPos)
                noteAtStep = std::get<SeqNoteField::note> (entry);
        }

        if (stepStarted)
            steps.push_back ({ position + stepPos, currentStep.load(), noteAtStep });

        if (stepFlag && ! subStepFlag)
            ++stepCounter;

        position += n;
    }
}

void SeqModeHarness::renderSteps (int count, int blockSize)
{
    const std::size_t target = steps.size() + (std::size_t) count;

    while (steps.size() < target)
        render (blockSize, blockSize);
}
} // namespace qmtest
