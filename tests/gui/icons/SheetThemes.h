#pragma once

#include <juce_graphics/juce_graphics.h>

// The two looks the icon and wave contact sheets show everything in.
struct SheetTheme
{
    const char* name;
    juce::Colour backdrop, ink;
};

inline const SheetTheme sheetThemes[] {
    { "light on dark", juce::Colour (0xff26292d), juce::Colour (0xffe6e6e6) },
    { "dark on light", juce::Colour (0xffeeeeee), juce::Colour (0xff1e1e1e) },
};
