/*
 * Offers each press to the MIDI-learn menu first; a declined press drags normally.
 */
#include "gui/widgets/MappableSlider.h"

#include "gui/widgets/QmMidiLearnMenu.h"

void MappableSlider::mouseDown (const juce::MouseEvent& e)
{
    if (! QmMidiLearnMenu::handleRightClick (*this, e, paramId))
        juce::Slider::mouseDown (e);
}
