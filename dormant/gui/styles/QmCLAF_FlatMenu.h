#pragma once

#include "gui/styles/QmCLAF_Base.h"

// A flat combo box: its background and an up-and-down arrow pair, no outline or focus mark;
// the text left of the arrows in "SemiBold" at 0.6 of the height. Nothing constructs it.
class QmCLAF_FlatMenu : public QmCLAF_Base
{
public:
    QmCLAF_FlatMenu() = default;

    void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown, int buttonX, int buttonY,
                       int buttonW, int buttonH, juce::ComboBox&) override;
    juce::Font getComboBoxFont (juce::ComboBox&) override;
    void positionComboBoxText (juce::ComboBox&, juce::Label&) override;

    // The two arrows in the arrow area.
    static juce::Path arrowPath (juce::Rectangle<float> arrowArea);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmCLAF_FlatMenu)
};
