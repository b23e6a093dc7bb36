#pragma once

#include "gui/icons/QmIcon.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The faces of the tick-box styles. Colours come from the button's ToggleButton colour ids,
// which the panels set: tickDisabledColourId outlines the box in every state (enabled or not),
// tickColourId draws the tick, textColourId the caption.
namespace QmTickBoxFaces
{
// The box (corner 2, outline 1.0, or 2.3 while highlighted) and, when ticked, the tick fitted
// into it.
void tickBox (juce::Graphics&, const juce::Component&, juce::Rectangle<float> box, bool ticked, bool highlighted,
              const QmIcon& tick);

// A toggle button: a box tickSize square, 4 pixels from the left and centred vertically, drawn
// through the style's own drawTickBox; then the caption in "Regular" at point height
// captionPointHeight x the height, left-aligned 10 pixels after the box and ending at 98 % of
// the width.
void toggleButton (juce::Graphics&, juce::ToggleButton&, juce::LookAndFeel& style, float tickSize,
                   float captionPointHeight, bool highlighted, bool down);

// Widens a toggle button to its caption in the default face (0.9 x the height, at most 15)
// plus the box and margins; the height stays.
void fitWidthToText (juce::ToggleButton&);

// A text button whose clicks toggle it: the box is the left square of the button less one
// pixel, the caption follows half a height after it.
void textButton (juce::Graphics&, const juce::Button&, bool highlighted, const QmIcon& tick);
} // namespace QmTickBoxFaces
