#pragma once

#include "gui/base/QmSlider.h"

#include <juce_gui_basics/juce_gui_basics.h>

// A slider with the MIDI-learn menu on a right click; a right click never moves it.
class MappableSlider : public QmSlider
{
public:
    using QmSlider::QmSlider;

    void mouseDown (const juce::MouseEvent& e) override;

    // The parameter that MIDI learn works on; owners write it.
    juce::String paramId;
};
