#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A text button that works as a momentary switch (on while held) or as a toggle (flips per
// click). Its right-click menu offers MIDI learn and, with modeMenu set (the macro buttons),
// the choice between "Momentary" and "Toggle"; owners that clear modeMenu get the plain learn
// menu. Its state changes only through setToggleState with notification, so listeners see
// every change as a click.
class MomentaryButton : public juce::TextButton
{
public:
    // The row that keeps its buttons' modes; a chosen mode reaches the first keeper among the
    // button's parents.
    class ModeKeeper
    {
    public:
        virtual ~ModeKeeper() = default;
        virtual void setButtonMode (int buttonIndex, bool momentary) = 0;
    };

    explicit MomentaryButton (int buttonIndex);

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;

    enum ModeItemId
    {
        momentaryItem = 3,
        toggleItem = 4,
        assignedCcItem = 5
    };

    juce::PopupMenu buildModeMenu() const;
    // What a chosen item of the mode menu does.
    void applyMenuResult (int itemId);

    // Index in the macro button row.
    int buttonIndex;
    bool modeMenu = true;
    // A new button is momentary, as a missing stored mode reads; owners set the mode anyway.
    bool momentary = true;
    juce::String paramId;

private:
    void press();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MomentaryButton)
};
