#pragma once

#include <juce_graphics/juce_graphics.h>

// The dark colour modes (Dark Yellow, Dark Red, Dark Blue, Dark Green) draw effect captions and
// outlines in one fixed light grey instead of a shade of the mode's accent.
struct QmDarkModes
{
    static constexpr bool isDark (int mode) noexcept { return mode == 5 || (mode >= 8 && mode <= 10); }
    static constexpr juce::uint32 text = 0xffcccccc;
};
