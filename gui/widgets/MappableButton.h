#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A text button with the MIDI-learn menu on a right click.
class MappableButton : public juce::TextButton
{
public:
    using juce::TextButton::TextButton;

    void mouseDown (const juce::MouseEvent& e) override;

    // The parameter that MIDI learn works on; owners write it.
    juce::String paramId;
};
