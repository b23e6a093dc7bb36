/*
 * Paints a button in two passes: the background pass lays down a flat ground and a hover frame,
 * and the text pass puts either an icon or a caption over it.
 */
#include "dormant/gui/styles/QmCLAF_PresetButton.h"

#include "gui/icons/QmVorlun4Icons.h"
#include "gui/styles/QmButtonFaces.h"
#include "gui/styles/QmStyleFont.h"

void QmCLAF_PresetButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                bool highlighted, bool)
{
    const auto on = button.findColour (juce::TextButton::buttonOnColourId);
    g.fillAll (button.isDown() ? on : button.findColour (juce::TextButton::buttonColourId));

    // While the button is down the ground already has this colour, so the frame stands out only
    // when it is up.
    if (highlighted)
    {
        g.setColour (on);
        g.drawRect (button.getLocalBounds(), 1);
    }
}

void QmCLAF_PresetButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    const auto text = button.getButtonText();
    const auto colour = QmButtonFaces::pressTextColour (button);
    const auto bounds = button.getLocalBounds();
    const auto h = (float) bounds.getHeight();

    // The margin trims top and bottom only, as a share of the height: on a 24 pixel high button
    // 0.25 cuts 6 from each and 0.15 cuts 3 (3.6 truncated), leaving the icon 12 or 18 pixels.
    const QmIcon* icon = nullptr;
    float margin = 0.25f;
    if (text == "<") icon = &QmVorlun4Icons::arrowLeftSvgData;
    else if (text == ">") icon = &QmVorlun4Icons::arrowRightSvgData;
    else if (text == "Menu") icon = &QmVorlun4Icons::menuSvgData;
    else if (text == "Undo") { icon = &QmVorlun4Icons::undoSvgData; margin = 0.15f; }
    else if (text == "Redo") { icon = &QmVorlun4Icons::redoSvgData; margin = 0.15f; }

    if (icon != nullptr)
    {
        icon->draw (g, bounds.reduced (0, (int) (margin * h)).toFloat(), colour);
        return;
    }

    g.setColour (colour);
    g.setFont (QmStyleFont::points ("SemiBold", 0.75f * h));
    g.drawFittedText (text, bounds, juce::Justification::centred, 1, 0.3f);
}
