#pragma once

#include "gui/styles/QmCLAF_Base.h"

// The key boxes of the MIDI input map window: the base look's box, with its text in "Medium" at
// 0.5 of the box height, so the text grows with the window (the base look stops at 16 pixels).
class QmCLAF_MapKeyBox : public QmCLAF_Base
{
public:
    QmCLAF_MapKeyBox() = default;

    void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown, int buttonX, int buttonY, int buttonW,
                       int buttonH, juce::ComboBox&) override;
    juce::Font getComboBoxFont (juce::ComboBox&) override;
    void positionComboBoxText (juce::ComboBox&, juce::Label&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmCLAF_MapKeyBox)
};
