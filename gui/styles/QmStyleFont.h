#pragma once

#include <juce_graphics/juce_graphics.h>

// Fonts of the styles: a typeface name (resolved by the base look-and-feel) with the bold
// style flag, sized either by font height or in points.
namespace QmStyleFont
{
juce::Font height (const juce::String& typefaceName, float fontHeight);
juce::Font points (const juce::String& typefaceName, float pointHeight);
} // namespace QmStyleFont
