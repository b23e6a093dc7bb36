#include "gui/styles/QmCLAF_MapKeyBox.h"

#include "gui/styles/QmComboStepper.h"

void QmCLAF_MapKeyBox::drawComboBox (juce::Graphics& g, int width, int height, bool, int, int, int, int, juce::ComboBox& box)
{
    const auto bounds = juce::Rectangle<int> (0, 0, width, height).toFloat();
    g.setColour (box.findColour (juce::ComboBox::backgroundColourId));
    g.fillRoundedRectangle (bounds, 3.0f);
    g.setColour (box.findColour (juce::ComboBox::outlineColourId));
    g.drawRoundedRectangle (bounds.reduced (0.5f), 3.0f, 1.0f);

    // The arrow grows with the box and stays in the height's square at the right, clear of
    // the note name left of it at every size.
    const auto h = (float) height;
    const auto centreX = (float) width - 0.62f * h, centreY = 0.5f * h;
    juce::Path arrow;
    arrow.startNewSubPath (centreX - 0.3f * h, centreY - 0.1f * h);
    arrow.lineTo (centreX, centreY + 0.14f * h);
    arrow.lineTo (centreX + 0.3f * h, centreY - 0.1f * h);

    g.setColour (box.findColour (juce::ComboBox::arrowColourId).withAlpha (box.isEnabled() ? 0.9f : 0.2f));
    g.strokePath (arrow, juce::PathStrokeType (juce::jmax (1.0f, 0.095f * h)));
}

juce::Font QmCLAF_MapKeyBox::getComboBoxFont (juce::ComboBox& box)
{
    return QmComboStepper::font (box, "Medium", 0.5f);
}

void QmCLAF_MapKeyBox::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    // Left of the arrow, which takes the height's square at the right.
    QmComboStepper::placeText (label, { 1, 1, juce::jmax (0, box.getWidth() - box.getHeight()), box.getHeight() - 2 },
                               getComboBoxFont (box), box.getJustificationType());
}
