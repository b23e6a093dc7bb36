#pragma once

#include "gui/styles/QmCLAF_Base.h"

// Stepper combo box of a CC slot: a flat box without outline, darkened while disabled, with
// wider triangles at the right; "SemiBold" at 0.73 of the height.
class QmCLAF_CcMenu : public QmCLAF_Base
{
public:
    QmCLAF_CcMenu() = default;

    void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown, int buttonX, int buttonY, int buttonW,
                       int buttonH, juce::ComboBox&) override;
    juce::Font getComboBoxFont (juce::ComboBox&) override;
    void positionComboBoxText (juce::ComboBox&, juce::Label&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmCLAF_CcMenu)
};
