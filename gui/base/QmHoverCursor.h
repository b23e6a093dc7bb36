#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A component's mouse cursor, made when the pointer first comes over the component. Making
// the first cursor of a kind other than the arrow loads the X cursor theme, milliseconds an
// editor need not spend before it shows; a cursor that is never pointed at is never made.
//
// Message thread only.
namespace QmHoverCursor
{
// The cursor the component shows under the pointer from now on.
void set (juce::Component& component, juce::MouseCursor::StandardCursorType type);
} // namespace QmHoverCursor
