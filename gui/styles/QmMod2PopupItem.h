#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// One item of the pop-up menus of the modulation editors (their combo boxes' lists). The
// colours, the tick shape and the sub-menu chevron's size come from the style that draws it
// (its own colour table, not a component's), so the panels colour the lists by setting the
// PopupMenu colour ids on that style.
namespace QmMod2PopupItem
{
void draw (juce::LookAndFeel& style, juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
           bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text, const juce::String& shortcutKeyText,
           const juce::Drawable* icon, const juce::Colour* textColour);
} // namespace QmMod2PopupItem
