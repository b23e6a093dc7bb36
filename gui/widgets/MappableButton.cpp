/*
 * Offers each press to the MIDI-learn menu first; a declined press clicks normally.
 */
#include "gui/widgets/MappableButton.h"

#include "gui/widgets/QmMidiLearnMenu.h"

void MappableButton::mouseDown (const juce::MouseEvent& e)
{
    if (! QmMidiLearnMenu::handleRightClick (*this, e, paramId))
        juce::TextButton::mouseDown (e);
}
