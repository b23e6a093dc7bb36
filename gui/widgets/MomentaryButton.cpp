/*
 * Turns presses and releases into toggle-state changes and answers the mode menu. A left press
 * goes to press() and, in momentary mode, mouseUp switches the button off again; neither handler
 * calls the base class, so the framework's own click handling stays out. A right press opens
 * either menu, and a chosen mode goes through applyMenuResult to the enclosing ModeKeeper.
 */
#include "gui/widgets/MomentaryButton.h"

#include "gui/widgets/QmMidiLearnMenu.h"

MomentaryButton::MomentaryButton (int index)
    : buttonIndex (index)
{
}

juce::PopupMenu MomentaryButton::buildModeMenu() const
{
    juce::PopupMenu menu;
    QmMidiLearnMenu::addLearnItems (menu, paramId);
    menu.addSeparator();
    menu.addItem (assignedCcItem, "Assigned CC:  --", false);
    menu.addSeparator();
    menu.addItem (momentaryItem, "Momentary", true, momentary);
    menu.addItem (toggleItem, "Toggle", true, ! momentary);
    return menu;
}

void MomentaryButton::mouseDown (const juce::MouseEvent& e)
{
    if (! QmMidiLearnMenu::isRightClick (e))
    {
        press();
        return;
    }

    if (! modeMenu)
    {
        QmMidiLearnMenu::handleRightClick (*this, e, paramId);
        return;
    }

    QmMidiLearnMenu::show (*this, buildModeMenu(), [this] (int itemId) { applyMenuResult (itemId); });
}

void MomentaryButton::applyMenuResult (int itemId)
{
    if (itemId == momentaryItem)
    {
        momentary = true;

        // A button left on by toggle mode has no release coming to end it, so it goes off here.
        if (getToggleState())
            setToggleState (false, juce::sendNotification);
    }
    else if (itemId == toggleItem)
    {
        momentary = false;
    }
    else
    {
        // Learn items and a dismissed menu (0) end here, leaving the stored mode untouched.
        QmMidiLearnMenu::apply (itemId, *this, paramId);
        return;
    }

    // The row stores the choice, so a reopened editor keeps it.
    if (auto* row = findParentComponentOfClass<ModeKeeper>())
        row->setButtonMode (buttonIndex, momentary);
}

void MomentaryButton::press()
{
    if (momentary && ! getToggleState())
        setToggleState (true, juce::sendNotification);
    else
        setToggleState (! getToggleState(), juce::sendNotification);
}

void MomentaryButton::mouseUp (const juce::MouseEvent&)
{
    if (momentary && getToggleState())
    {
        setToggleState (false, juce::sendNotification);
        repaint();
    }
}
