#pragma once

#include <juce_core/juce_core.h>

#include <cmath>

// How the modulation data objects turn an incoming parameter value into a field. Values
// reach them from the host, the editor and loaded states alike, so each is checked for
// being finite and kept within the catalogue's range: indices computed from them select
// table entries on the audio thread.
struct ModParamConvert
{
    static bool isUsable (float value) noexcept          { return std::isfinite (value); }

    static float limited (float value, float lo, float hi) noexcept
    {
        return juce::jlimit (lo, hi, value);
    }

    // The parameter value truncated to an integer, within lo..hi.
    static int whole (float value, int lo, int hi) noexcept
    {
        return juce::jlimit (lo, hi, static_cast<int> (juce::jlimit (-1.0e6f, 1.0e6f, value)));
    }
};
