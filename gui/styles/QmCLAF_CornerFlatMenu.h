#pragma once

#include "gui/styles/QmCLAF_Base.h"

// Stepper combo box of the key-toggle scale editor, shaped by the panel: fill "bgcolor"
// (default black); rounded corners except on the sides whose "corner_l", "corner_r", "corner_t"
// or "corner_b" is 1; typeface "fontface" (default "SemiBold") at "fontsize" (default 0.6) of the
// height; "arrowsize" (default 0.25) of the width kept free for the triangles.
class QmCLAF_CornerFlatMenu : public QmCLAF_Base
{
public:
    QmCLAF_CornerFlatMenu() = default;

    void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown, int buttonX, int buttonY, int buttonW,
                       int buttonH, juce::ComboBox&) override;
    juce::Font getComboBoxFont (juce::ComboBox&) override;
    void positionComboBoxText (juce::ComboBox&, juce::Label&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmCLAF_CornerFlatMenu)
};
