#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A slider that ignores every mouse click. Nothing constructs it.
class SyncSpdPopupSlider : public juce::Slider
{
public:
    SyncSpdPopupSlider();

    void mouseDown (const juce::MouseEvent&) override;
};
