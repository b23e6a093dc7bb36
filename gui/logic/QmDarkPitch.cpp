/*
 * Finds a knob's pitch class and its semitone count.
 */
#include "gui/logic/QmDarkPitch.h"

#include <juce_core/juce_core.h>

#include <cmath>

int QmDarkPitch::pitchClass (double v, int range) noexcept
{
    const float octaves = static_cast<float> (juce::jlimit (0, maxRange, range) + 1);
    // Range 1 at v = 0.5 gives floor (12.9999) = 12, which is pitch class 0.
    const float semitone = std::floor (octaves * static_cast<float> (v) * 12.0f + 0.9999f);

    if (! (semitone >= 0.0f && semitone <= 60.0f))
        return 0;

    return static_cast<int> (semitone) % 12;
}

int QmDarkPitch::wheelStepCount (int range) noexcept
{
    return 12 * (juce::jlimit (0, maxRange, range) + 1);
}
