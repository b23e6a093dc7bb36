#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A viewport that keeps a number it was given. Nothing constructs it.
class CustomViewPort : public juce::Viewport
{
public:
    explicit CustomViewPort (int number);

    void visibleAreaChanged (const juce::Rectangle<int>&) override;

    int number;
};
