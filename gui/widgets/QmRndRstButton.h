#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// A randomise button ("R", drawn as a die by its style): a press of any button but the right one
// randomises at once (reset 0); a right press opens the menu with the MIDI-learn items, the
// assigned controller and "Initialize Step Params" (reset 1). The owner says what a request does.
//
// Message thread only.
class QmRndRstButton : public juce::TextButton
{
public:
    enum MenuItem
    {
        initialiseItem = 5
    };

    void mouseDown (const juce::MouseEvent& e) override;
    // Learn items, the assigned controller and "Initialize Step Params".
    juce::PopupMenu buildMenu() const;
    // What a chosen menu item does: learn and unlearn, or the initialise request.
    void menuItemChosen (int itemId);

    // The controller-learnable parameter of the button ("rndtrig<n>").
    juce::String paramId;
    // 0 randomise, 1 initialise; nothing happens while it is empty.
    std::function<void (int reset)> onRndRst;
};
