#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Pages of a tab component built when first shown: each tab starts empty and gets its page
// later.
namespace QmTabSlot
{
// Puts the page into tab `index` (its name and colour as given) in place of what the tab held.
// The shown tab stays shown (the tab bar only renumbers it for a moment), and an empty shown
// tab shows its new page.
void fill (juce::TabbedComponent& tabs, int index, const juce::String& name, juce::Colour colour, juce::Component* page);
} // namespace QmTabSlot
