/*
 * Records the right-button state before the base class handles the click.
 */
#include "dormant/gui/widgets/RndButton.h"

void RndButton::clicked (const juce::ModifierKeys& modifiers)
{
    rightClicked = modifiers.isRightButtonDown();
    juce::TextButton::clicked (modifiers);
}
