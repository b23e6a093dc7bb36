/*
 * Stores the number it is given and does nothing when the visible area changes.
 */
#include "dormant/gui/widgets/CustomViewPort.h"

CustomViewPort::CustomViewPort (int n)
    : number (n)
{
}

void CustomViewPort::visibleAreaChanged (const juce::Rectangle<int>&) {}
