#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The two state habits that recur across styles.
namespace QmStyleHabits
{
// The name a control carries until a panel names it; such a control looks disabled.
inline const juce::String inactiveName { "----" };

// Inactive look: disabled, or named "----" (knobs and other controls by component name).
bool isInactive (const juce::Component& control);

// The same for button styles that go by the button's text instead of its name.
bool isInactiveByText (const juce::Button& button);

// Hover is shown only while the control is enabled.
bool showsHover (const juce::Component& control, bool isMouseOver);
} // namespace QmStyleHabits
