#pragma once

#include "gui/styles/QmCLAF_Base.h"

// Step light of the Hexa editor: an ellipse in the text colour, inset by 0.15 of the height on
// every side, on the panel (no background); the text is not shown.
class QmCLAF_HexaStepLedLabel : public QmCLAF_Base
{
public:
    QmCLAF_HexaStepLedLabel() = default;

    void drawLabel (juce::Graphics&, juce::Label&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmCLAF_HexaStepLedLabel)
};
