#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The faces of the modulation editor's selector strips (unit and modulator type): each
// button is one cell of a joined strip.
namespace QmSelectorStripFaces
{
// The off colour as ground; the joined outline (radius 4) traced in the on colour at half
// alpha, then filled in selectedFill while on or held, else in idleFill (transparent for no
// fill); while highlighted traced again, full strength. A cell one pixel wide or high gets its
// ground alone.
void cellBackground (juce::Graphics&, const juce::Button&, juce::Colour selectedFill, juce::Colour idleFill,
                     bool highlighted);

// A SemiBold caption of 0.8 x the height: textColourOnId while on, else textColourOffId lifted
// by 0.3 under the pointer.
void cellCaption (juce::Graphics&, const juce::Button&);
} // namespace QmSelectorStripFaces
