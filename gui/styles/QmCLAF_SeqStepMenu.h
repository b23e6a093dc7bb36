#pragma once

#include "gui/styles/QmCLAF_Base.h"

// Stepper combo box of the clock, step-action and Euclid panels: a flat box with a thin outline
// and small up and down triangles at the right; "SemiBold" at 0.58 of the height.
class QmCLAF_SeqStepMenu : public QmCLAF_Base
{
public:
    QmCLAF_SeqStepMenu() = default;

    void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown, int buttonX, int buttonY, int buttonW,
                       int buttonH, juce::ComboBox&) override;
    juce::Font getComboBoxFont (juce::ComboBox&) override;
    void positionComboBoxText (juce::ComboBox&, juce::Label&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmCLAF_SeqStepMenu)
};
