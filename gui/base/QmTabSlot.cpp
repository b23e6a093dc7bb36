/*
 * Replaces a tab by removing it and adding another at its index.
 */
#include "gui/base/QmTabSlot.h"

void QmTabSlot::fill (juce::TabbedComponent& tabs, int index, const juce::String& name, juce::Colour colour,
                      juce::Component* page)
{
    // Read first, because removing the shown tab deselects it.
    const bool wasShown = tabs.getCurrentTabIndex() == index;
    tabs.removeTab (index);
    tabs.addTab (name, colour, page, false, index);

    if (wasShown && tabs.getCurrentTabIndex() != index)
        tabs.setCurrentTabIndex (index, true);
}
