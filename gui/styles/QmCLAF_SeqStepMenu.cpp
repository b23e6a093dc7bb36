/*
 * Draws a combo box as a flat field with arrows and places its text label. The font is chosen in
 * getComboBoxFont alone, and the text placement asks it too, so the two agree on the size.
 */
#include "gui/styles/QmCLAF_SeqStepMenu.h"

#include "gui/styles/QmComboStepper.h"

void QmCLAF_SeqStepMenu::drawComboBox (juce::Graphics& g, int width, int height, bool, int buttonX, int buttonY, int buttonW,
                                       int buttonH, juce::ComboBox& box)
{
    g.fillAll (box.findColour (juce::ComboBox::backgroundColourId));
    g.setColour (box.findColour (juce::ComboBox::outlineColourId));
    g.drawRect (0, 0, width, height, 1);

    // Multiplying keeps the text colour's own transparency: an alpha of 0.5 becomes 0.3 when
    // enabled and 0.15 when disabled.
    g.setColour (box.findColour (juce::ComboBox::textColourId).withMultipliedAlpha (box.isEnabled() ? 0.6f : 0.3f));
    g.fillPath (QmComboStepper::arrows (juce::Rectangle<int> (buttonX, buttonY, buttonW, buttonH).toFloat(), { 0.25f, 0.75f, 0.17f }));
}

juce::Font QmCLAF_SeqStepMenu::getComboBoxFont (juce::ComboBox& box)
{
    return QmComboStepper::font (box, "SemiBold", 0.58f);
}

void QmCLAF_SeqStepMenu::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    QmComboStepper::placeStepperText (box, label, 0.2f, getComboBoxFont (box));
}
