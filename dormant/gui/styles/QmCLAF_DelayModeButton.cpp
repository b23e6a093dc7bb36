/*
 * Paints a mode button as a solid block with a centred caption, both coloured by the toggle state.
 * The pointer flags passed in are ignored.
 */
#include "dormant/gui/styles/QmCLAF_DelayModeButton.h"

#include "gui/styles/QmButtonFaces.h"
#include "gui/styles/QmStyleFont.h"

void QmCLAF_DelayModeButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool,
                                                   bool)
{
    g.fillAll (button.findColour (button.getToggleState() ? juce::TextButton::buttonOnColourId
                                                          : juce::TextButton::buttonColourId));
}

void QmCLAF_DelayModeButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    g.setColour (QmButtonFaces::captionColour (button, button.getToggleState(), 0.3f));
    // The font height follows the button: 40 pixels give 21. Wide captions are then squeezed
    // horizontally, down to 0.3.
    g.setFont (QmStyleFont::height ("SemiBold", 0.525f * (float) button.getHeight()));
    g.drawFittedText (button.getButtonText(), button.getLocalBounds(), juce::Justification::centred, 1, 0.3f);
}
