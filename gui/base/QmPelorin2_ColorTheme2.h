#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

// The second shared palette that every panel base holds beside QmPelorin2_ColorTheme:
// greys derived from 0xff3a4048 and twelve accents. Fixed after construction.
class QmPelorin2_ColorTheme2
{
public:
    QmPelorin2_ColorTheme2();

    const std::array<juce::Colour, 10> greys;
    const int accentIndex = 0;
    const std::array<juce::Colour, 12> accents;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmPelorin2_ColorTheme2)
};
