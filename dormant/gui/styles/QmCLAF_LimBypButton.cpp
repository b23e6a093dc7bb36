/*
 * Paints a button as a plain rectangle in its on or off colour, with a border under the pointer
 * and the caption on top in a colour that follows the toggle state.
 */
#include "dormant/gui/styles/QmCLAF_LimBypButton.h"

#include "gui/styles/QmButtonFaces.h"
#include "gui/styles/QmStyleFont.h"

void QmCLAF_LimBypButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                bool highlighted, bool)
{
    QmButtonFaces::flatBackground (g, button);

    const auto c = button.findColour (button.getToggleState() ? juce::TextButton::buttonOnColourId
                                                              : juce::TextButton::buttonColourId);
    // This fill covers the full bounds, so it has to come after flatBackground and before the
    // hover border.
    g.setColour (c);
    g.fillRect (button.getLocalBounds());

    if (highlighted)
    {
        g.setColour (c.darker (0.5f));
        g.drawRect (button.getLocalBounds(), 2);
    }
}

void QmCLAF_LimBypButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    g.setColour (QmButtonFaces::toggleTextColour (button));
    // The font size follows the height inside the one pixel inset: a button 22 high gives 0.7 * 20
    // = 14 points.
    g.setFont (QmStyleFont::points ("SemiBold", 0.7f * (float) (button.getHeight() - 2)));
    g.drawFittedText (button.getButtonText(), button.getLocalBounds().reduced (1), juce::Justification::centred, 1,
                      0.5f);
}
