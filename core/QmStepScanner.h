#pragma once

#include "core/dsp/QmSwinger.h"

// Finds where the steps of the sequencer's clock start within one audio block.
//
// Each sample's phase (0..1 over the 16-step cycle) comes from its own host position,
// the position one sample later, so any sample can be evaluated alone and a step boundary
// falls on the same sample whatever the block size. The scan evaluates only where a step
// index may change: within a stretch of continuous positions the count of cycles and steps
// never falls from one sample to the next (every operation on the way rounds
// monotonically, and the swing table is checked to read that way too), so the sample at
// which it changes is found by bisection. Where the swing could not move a step boundary
// into the block at any shuffle, the swing is not even asked for.
//
// The decisions are those of a walk over every sample: a step starts where the step index
// changes; where the position lands (a start, a jump, a loop wrap) the step under it starts
// again early in the step, the next step starts at once late in it, and the samples after
// such an early start wait until the grid reaches that step.
//
// Audio thread only.
class QmStepScanner
{
public:
    struct Block
    {
        double ppq = 0.0;               // host position of the block's first sample, in quarter notes
        double qnPerSample = 0.0;
        double cyclesPerQuarter = 0.0;  // 16-step cycles per quarter note
        int wrapSample = -1;            // first sample after the host loop wrapped, or -1
        double loopLength = 0.0;        // quarter notes the wrap jumps back
        int landingSample = -1;         // where the position starts, jumps or wraps, or -1
        int numSamples = 0;
    };

    // The step index of a phase: 15.9985 rather than 16, so a phase just below 1 still
    // reads as step 15; -1 for a negative phase.
    static constexpr int stepIndexOf (double phase) noexcept
    {
        return phase < 0.0 ? -1 : juce::jmin (15, (int) (phase * 15.9985));
    }

    void reset() noexcept
    {
        currentStep = -1;
        aheadStep = -1;
    }

    void begin (const Block& newBlock) noexcept;

    // Scans [from, to) of the block begun last: onStep (sample, stepIndex) at every step
    // start, in time order. swingFor() is called at most once per block, when a step index
    // first may depend on the swing; it returns the swinger to apply, or nullptr for none.
    template <typename OnStep, typename SwingFor>
    void scan (int from, int to, OnStep&& onStep, SwingFor&& swingFor);

    // The phase of sample i before the swing.
    double unswungPhase (int i) const noexcept;

    // The step index of the last step start, -1 for none since the reset.
    int getCurrentStep() const noexcept        { return currentStep; }
    // Whether this block asked for the swing.
    bool askedForSwing() const noexcept        { return swingAsked; }

private:
    struct Sample
    {
        double phase = 0.0;    // swung when a swing applies
        long long grid = 0;    // 16 x cycle + step index
        int step = 0;
    };

    double unswungPhase (int i, long long& cycle) const noexcept;
    Sample sampleAt (int i) const noexcept;
    // The first sample in (i, end) whose grid differs from that of sample i, or end.
    int nextGridChange (int i, const Sample& at, int end) const noexcept;
    // One sample's decision; returns true when the samples after it, while they keep its
    // step index, change nothing.
    template <typename OnStep>
    bool scanSample (int i, int step, double phase, OnStep& onStep);

    Block block;
    int currentStep = -1;
    int aheadStep = -1;           // a step started ahead of the grid at a landing
    int constantStep = -1;        // the step index of every sample whatever the swing, or -1
    bool swingAsked = false;
    bool bisect = true;
    const qm::qmdsp::QmSwinger<double>* swing = nullptr;
};

template <typename OnStep>
bool QmStepScanner::scanSample (int i, int step, double phase, OnStep& onStep)
{
    // Where the position lands: within this share of a step after its start the step
    // starts again; beyond this share the next step starts at once (the grid runs a few
    // samples behind exact boundaries, and a position placed on one means that step).
    constexpr double landingRestartWindow = 0.3;
    constexpr double landingAheadWindow = 0.9;

    const int rawStep = step;
    bool starts = false;

    if (i == block.landingSample)
    {
        const double within = phase * 15.9985 - step;
        aheadStep = -1;

        if (within > landingAheadWindow)
        {
            step = (step + 1) % 16;
            aheadStep = step;
            starts = true;
        }
        else
        {
            starts = step != currentStep || within < landingRestartWindow;
        }
    }
    else if (aheadStep >= 0)
    {
        // The step already started where the position landed; the grid catches up.
        if (step == aheadStep)
            aheadStep = -1;
    }
    else
    {
        starts = step != currentStep;
    }

    if (starts)
    {
        currentStep = step;
        onStep (i, step);
    }

    return aheadStep >= 0 ? rawStep != aheadStep : rawStep == currentStep;
}

template <typename OnStep, typename SwingFor>
void QmStepScanner::scan (int from, int to, OnStep&& onStep, SwingFor&& swingFor)
{
    int i = from > 0 ? from : 0;

    if (i >= to)
        return;

    if (constantStep >= 0)
    {
        while (i < to && ! scanSample (i, constantStep, 0.0, onStep))
            ++i;

        return;
    }

    if (! swingAsked)
    {
        swingAsked = true;
        swing = swingFor();
        bisect = swing == nullptr || swing->readsNonDecreasing();
    }

    while (i < to)
    {
        // Positions run on continuously up to the next landing or loop wrap.
        int end = to;

        if (block.landingSample > i && block.landingSample < end)
            end = block.landingSample;

        if (block.wrapSample > i && block.wrapSample < end)
            end = block.wrapSample;

        const auto at = sampleAt (i);
        i = scanSample (i, at.step, at.phase, onStep) ? nextGridChange (i, at, end) : i + 1;
    }
}
