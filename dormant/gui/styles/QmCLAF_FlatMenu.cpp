/*
 * Draws a combo box as a plain background with an arrow pair, and places its text label beside the
 * arrows. The font comes from one method, which the label placement calls too, so both agree.
 */
#include "dormant/gui/styles/QmCLAF_FlatMenu.h"

#include "gui/styles/QmStyleFont.h"

juce::Path QmCLAF_FlatMenu::arrowPath (juce::Rectangle<float> a)
{
    const auto x = [&] (float f) { return a.getX() + f * a.getWidth(); };
    const auto y = [&] (float f) { return a.getY() + f * a.getHeight(); };

    juce::Path p;
    // The tips point away from each other. In an area of 100 by 40 at the origin the upper arrow
    // runs from y 10 to 18 and the lower from 22 to 30.
    p.addTriangle (x (0.5f), y (0.25f), x (0.67f), y (0.45f), x (0.33f), y (0.45f));
    p.addTriangle (x (0.5f), y (0.75f), x (0.67f), y (0.55f), x (0.33f), y (0.55f));
    return p;
}

void QmCLAF_FlatMenu::drawComboBox (juce::Graphics& g, int, int, bool, int buttonX, int buttonY, int buttonW,
                                    int buttonH, juce::ComboBox& box)
{
    g.fillAll (box.findColour (juce::ComboBox::backgroundColourId));
    // Multiplies the colour's own alpha, so a disabled box shows its arrows half as strong.
    g.setColour (box.findColour (juce::ComboBox::textColourId).withMultipliedAlpha (box.isEnabled() ? 0.6f : 0.3f));
    g.fillPath (arrowPath (juce::Rectangle<int> (buttonX, buttonY, buttonW, buttonH).toFloat()));
}

juce::Font QmCLAF_FlatMenu::getComboBoxFont (juce::ComboBox& box)
{
    return QmStyleFont::points ("SemiBold", (float) box.proportionOfHeight (0.6f));
}

void QmCLAF_FlatMenu::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    // A box 100 wide gives a label from 2 to 77, leaving the right end for the arrows.
    label.setBounds (2, 0, box.getWidth() - box.proportionOfWidth (0.25f), box.getHeight());
    label.setFont (getComboBoxFont (box));
    label.setJustificationType (juce::Justification::centred);
    label.setMinimumHorizontalScale (0.1f);
}
