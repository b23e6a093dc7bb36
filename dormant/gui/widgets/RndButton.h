#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A text button that remembers whether the right button took part in its last click. Nothing
// constructs it.
class RndButton : public juce::TextButton
{
public:
    void clicked (const juce::ModifierKeys& modifiers) override;

    bool rightClicked = false;
};
