/*
 * Turns three knob values into a rotated pattern; steps and pulses are stored one lower than their
 * count.
 */
#include "gui/logic/QmEuclidDisplay.h"

#include "core/dsp/QmSafeNumber.h"
#include "seqmodes/QmPelo2_EuclidEngine.h"

EuclidPattern QmEuclidDisplay::pattern (double stepsValue, double pulseValue, double rotateValue) noexcept
{
    using qm::qmdsp::wholeWithin;

    const int steps = wholeWithin (stepsValue, 0, EuclidPattern::maxSteps - 1, 0) + 1;
    const int pulses = juce::jlimit (1, steps, wholeWithin (pulseValue, -1, EuclidPattern::maxSteps, 0) + 1);
    // The remainder of a negative number is negative, so steps is added: -1 over 8 steps becomes
    // 7.
    const int rotation = ((wholeWithin (rotateValue, -1000000, 1000000, 0) % steps) + steps) % steps;

    return QmPelo2_EuclidEngine::makePattern (steps, pulses).rotatedRight (rotation);
}
