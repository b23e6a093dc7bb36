#pragma once

#include "ScreenGrab.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace qmtest
{
// The pop-up menus the framework has put on the desktop, oldest first.
inline std::vector<juce::Component*> shownMenus()
{
    std::vector<juce::Component*> result;
    auto& desktop = juce::Desktop::getInstance();

    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* w = desktop.getComponent (i);
            w != nullptr && w->getName() == "menu" && w->isVisible() && w->getNumChildComponents() > 0)
            result.push_back (w);

    return result;
}

// Where a window on the desktop lies on the X screen.
inline juce::Rectangle<int> onScreen (juce::Component& window)
{
    return window.getPeer() != nullptr ? windowOnScreen (window.getPeer()->getNativeHandle()) : juce::Rectangle<int>();
}

// The screen point of the middle of item `index` (separators count) of a shown menu.
inline juce::Point<int> itemCentre (juce::Component& menu, int index)
{
    auto* item = menu.getChildComponent (index);
    const auto window = onScreen (menu);
    const float scale = (float) window.getWidth() / (float) juce::jmax (1, menu.getWidth());
    return window.getPosition() + (item->getBounds().getCentre().toFloat() * scale).roundToInt();
}
} // namespace qmtest
