#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// What the button and label styles of the modulation editors share. Button colours are
// looked up on the button, then its parents, then the style, so a panel may colour a whole
// row at once.
namespace QmMod2Drawing
{
juce::Colour colour (const juce::Button& button, int colourId);

// The menu and power buttons' body: the button colour, framed in the on colour while
// highlighted.
void drawFramedWhenHighlighted (juce::Graphics& g, const juce::Button& button, bool highlighted);

// The push and preset buttons' face inside (2, 1, width - 4, height - 2): "<" and ">" as
// thin chevrons inset by arrowInset of that height at top and bottom, any other text as one
// centred line of the typeface at pointFactor of that height (in points).
void drawArrowOrWord (juce::Graphics& g, const juce::Button& button, juce::Colour colour, float arrowInset,
                      const juce::String& typefaceName, float pointFactor);

// A wave picture fitted with kept proportions into the area and stroked; nothing for an
// area without size.
void strokeWave (juce::Graphics& g, juce::Path wave, juce::Rectangle<float> area, float strokeWidth, juce::Colour colour);
} // namespace QmMod2Drawing
