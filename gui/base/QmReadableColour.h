#pragma once

#include <juce_graphics/juce_graphics.h>

// Contrast of a text colour against what lies behind it, by the relative luminance of the web
// content accessibility guidelines, and the nearest colour that reads.
//
// Panels pass a text colour through readableOn where a colour mode would otherwise draw it too
// close to its ground: a colour that reads already comes back unchanged, so only the colour
// modes that needed it change.
namespace QmReadableColour
{
// The least contrast a text may have against its ground.
constexpr double minimumContrast = 3.0;
// What a changed colour aims for: a margin above the least, so anti-aliased small text still
// reads.
constexpr double targetContrast = 3.6;

double relativeLuminance (juce::Colour);
// 1 (the same luminance) to 21 (black on white); alpha is ignored.
double contrast (juce::Colour, juce::Colour);

// The text colour when it has minimumContrast against the ground (alpha composited over it);
// otherwise the colour moved towards white or black (towards the end on its own side of the
// ground when that end can reach targetContrast, else the other end) just far enough to reach
// targetContrast. The alpha is kept.
juce::Colour readableOn (juce::Colour text, juce::Colour ground);
} // namespace QmReadableColour
