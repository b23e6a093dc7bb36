/*
 * Turns mouse presses into requests to onRndRst: a right press opens a menu whose choice arrives
 * in menuItemChosen(), while another press sends 0 at once.
 */
#include "gui/widgets/QmRndRstButton.h"

#include "gui/widgets/QmMidiLearnMenu.h"

juce::PopupMenu QmRndRstButton::buildMenu() const
{
    auto menu = QmMidiLearnMenu::buildFor (*this, paramId);
    menu.addSeparator();
    menu.addItem (initialiseItem, "Initialize Step Params");
    return menu;
}

void QmRndRstButton::menuItemChosen (int itemId)
{
    // This id is tested first, so it must differ from the ids that QmMidiLearnMenu puts into the
    // same menu; the others are passed on to it.
    if (itemId == initialiseItem)
    {
        if (onRndRst != nullptr)
            onRndRst (1);
    }
    else
    {
        QmMidiLearnMenu::apply (itemId, *this, paramId);
    }
}

void QmRndRstButton::mouseDown (const juce::MouseEvent& e)
{
    if (QmMidiLearnMenu::isRightClick (e))
    {
        QmMidiLearnMenu::show (*this, buildMenu(), [this] (int itemId) { menuItemChosen (itemId); });
        return;
    }

    // The press itself randomises; the button takes no pressed state and no click of its own.
    if (onRndRst != nullptr)
        onRndRst (0);
}
