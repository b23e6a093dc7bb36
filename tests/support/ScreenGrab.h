#pragma once

#include <juce_graphics/juce_graphics.h>

namespace qmtest
{
// Reads an area of the X screen (what a person would see under Xvfb) into an image; a null
// image without a display. The part of the area off the screen is left out. Windows that the
// framework puts on the desktop are separate X windows, so snapshots of components cannot
// show them.
juce::Image grabScreen (juce::Rectangle<int> area);

// Where a native window (a peer's handle) lies on the X screen, in screen pixels; empty
// without a display.
juce::Rectangle<int> windowOnScreen (void* nativeHandle);
// Moves the X pointer to a screen position, as a person's mouse would: the windows under it
// get their pointer events (moving it through the framework only tells the framework). Does
// nothing without a display.
void movePointer (juce::Point<int> screenPosition);
} // namespace qmtest
