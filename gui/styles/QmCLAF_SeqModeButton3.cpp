/*
 * Paints a button with the on colour alone, as a fill or an outline over the ground, and adds the
 * caption in the text step.
 */
#include "gui/styles/QmCLAF_SeqModeButton3.h"

#include "gui/styles/QmButtonFaces.h"
#include "gui/styles/QmModeButtonFaces.h"
#include "gui/styles/QmStyleProps.h"

void QmCLAF_SeqModeButton3::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool, bool)
{
    constexpr float modeButton3Corner = 2.0f;

    g.fillAll (QmStyleProps (button).colour ("bgcolor", juce::Colour (0xff202020)));

    const auto face = button.getLocalBounds().toFloat().reduced (1.0f);
    g.setColour (QmButtonFaces::onColour (button));

    // The toggle state is tested first, so a selected button looks the same with or without the
    // pointer over it. The false argument keeps child components out of the hover test.
    if (button.getToggleState())
        g.fillRoundedRectangle (face, modeButton3Corner);
    else if (button.isMouseOver (false))
        g.drawRoundedRectangle (face, modeButton3Corner, 1.2f);
}

void QmCLAF_SeqModeButton3::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    QmModeButtonFaces::modeCaption (g, button, 0.63f);
}
