#include "gui/styles/QmCLAF_MapKeyBox.h"

#include "gui/styles/QmComboStepper.h"

juce::Font QmCLAF_MapKeyBox::getComboBoxFont (juce::ComboBox& box)
{
    return QmComboStepper::font (box, "Medium", 0.5f);
}

void QmCLAF_MapKeyBox::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    // The base look's place: left of the arrow, which takes the height's square at the right.
    QmComboStepper::placeText (label, { 1, 1, juce::jmax (0, box.getWidth() - box.getHeight()), box.getHeight() - 2 },
                               getComboBoxFont (box), box.getJustificationType());
}
