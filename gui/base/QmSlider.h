#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The editor's slider: it starts without the framework's number box. No control here shows
// one, and until a slider drops it the framework rebuilds that box (a label with seven
// colours) at every colour or look-and-feel change: most of the cost of building a panel.
class QmSlider : public juce::Slider
{
public:
    QmSlider() : juce::Slider (juce::Slider::LinearHorizontal, juce::Slider::NoTextBox) {}
    QmSlider (SliderStyle style, TextEntryBoxPosition textBox) : juce::Slider (style, textBox) {}
};
