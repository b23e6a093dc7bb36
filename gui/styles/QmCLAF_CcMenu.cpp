/*
 * Paints a flat combo box with stepper triangles and leaves the font and text placement to the
 * shared stepper helper.
 */
#include "gui/styles/QmCLAF_CcMenu.h"

#include "gui/styles/QmComboStepper.h"

void QmCLAF_CcMenu::drawComboBox (juce::Graphics& g, int, int, bool, int buttonX, int buttonY, int buttonW, int buttonH,
                                  juce::ComboBox& box)
{
    const auto enabled = box.isEnabled();
    // An amount of 0 leaves the colour unchanged, so one expression serves both states.
    g.fillAll (box.findColour (juce::ComboBox::backgroundColourId).darker (enabled ? 0.0f : 0.35f));

    g.setColour (box.findColour (juce::ComboBox::textColourId).withMultipliedAlpha (enabled ? 0.8f : 0.3f));
    g.fillPath (QmComboStepper::arrows (juce::Rectangle<int> (buttonX, buttonY, buttonW, buttonH).toFloat(), { 0.27f, 0.73f, 0.3f }));
}

juce::Font QmCLAF_CcMenu::getComboBoxFont (juce::ComboBox& box)
{
    return QmComboStepper::font (box, "SemiBold", 0.73f);
}

void QmCLAF_CcMenu::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    // Reusing getComboBoxFont keeps the 0.73 factor in one place.
    QmComboStepper::placeStepperText (box, label, 0.2f, getComboBoxFont (box));
}
