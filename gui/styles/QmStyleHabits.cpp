/*
 * Answers state questions for drawing code; since isEnabled also reads false under a disabled
 * parent, a disabled panel's children look inactive too.
 */
#include "gui/styles/QmStyleHabits.h"

namespace QmStyleHabits
{
bool isInactive (const juce::Component& control)
{
    return ! control.isEnabled() || control.getName() == inactiveName;
}

bool isInactiveByText (const juce::Button& button)
{
    return ! button.isEnabled() || button.getButtonText() == inactiveName;
}

bool showsHover (const juce::Component& control, bool isMouseOver)
{
    return isMouseOver && control.isEnabled();
}
} // namespace QmStyleHabits
