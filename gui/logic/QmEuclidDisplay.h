#pragma once

#include "seqmodes/EuclidPattern.h"

// The pattern an Euclid track strip shows from its own (unmodulated) knobs, built with the
// engine's pattern rule so the strip draws exactly what the engine would play for those
// counts. Knob values are 0-based: "Steps" and "Pulse" 0 to 15 mean 1 to 16.
struct QmEuclidDisplay
{
    // steps + 1 entries; pulses limited to 1..steps; rotated right by the rotation modulo
    // the step count.
    static EuclidPattern pattern (double stepsValue, double pulseValue, double rotateValue) noexcept;
};
