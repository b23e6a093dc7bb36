/*
 * Paints a stepper combo box whose look comes from properties set on the box itself. Each method
 * reads them afresh and keeps nothing, so one object can serve boxes with different settings.
 */
#include "gui/styles/QmCLAF_CornerFlatMenu.h"

#include "gui/styles/QmComboStepper.h"
#include "gui/styles/QmStyleProps.h"
#include "gui/styles/QmRoundedBox.h"

void QmCLAF_CornerFlatMenu::drawComboBox (juce::Graphics& g, int width, int height, bool, int buttonX, int buttonY,
                                          int buttonW, int buttonH, juce::ComboBox& box)
{
    const QmStyleProps props (box);
    const auto enabled = box.isEnabled();

    g.fillAll (props.colour ("bgcolor", juce::Colours::black));

    // The flags go by position, in the order left, right, top, bottom; swapping two would change
    // the wrong side.
    const auto outline = QmRoundedBox::inset (width, height, 2.0f,
                                              { props.integer ("corner_l", 0) == 1, props.integer ("corner_r", 0) == 1,
                                                props.integer ("corner_t", 0) == 1, props.integer ("corner_b", 0) == 1 });
    g.setColour (box.findColour (juce::ComboBox::outlineColourId).darker (enabled ? 0.0f : 0.7f));
    g.strokePath (outline, juce::PathStrokeType (1.0f));

    g.setColour (box.findColour (juce::ComboBox::arrowColourId).withMultipliedAlpha (enabled ? 1.0f : 0.4f));
    g.fillPath (QmComboStepper::arrows (juce::Rectangle<int> (buttonX, buttonY, buttonW, buttonH).toFloat(), { 0.25f, 0.75f, 0.17f }));
}

juce::Font QmCLAF_CornerFlatMenu::getComboBoxFont (juce::ComboBox& box)
{
    const QmStyleProps props (box);
    // The size is a share of the box height: at 0.6 a box 30 pixels high gets 18.
    return QmComboStepper::font (box, props.text ("fontface", "SemiBold"), props.number ("fontsize", 0.6f));
}

void QmCLAF_CornerFlatMenu::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    // juce::ComboBox passes the strip right of its label to drawComboBox as the button area, so
    // the width kept free here also decides where the triangles land.
    QmComboStepper::placeStepperText (box, label, QmStyleProps (box).number ("arrowsize", 0.25f), getComboBoxFont (box));
}
