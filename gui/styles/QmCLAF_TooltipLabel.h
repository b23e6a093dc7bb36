#pragma once

#include "gui/styles/QmCLAF_Base.h"

// The tooltip line of the bottom strip: the label's text value in "Medium" at 0.8 of the
// height, one pixel inside the label. Its text editor keeps the label's own font.
class QmCLAF_TooltipLabel : public QmCLAF_Base
{
public:
    QmCLAF_TooltipLabel() = default;

    void drawLabel (juce::Graphics&, juce::Label&) override;
    juce::Font getLabelFont (juce::Label&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmCLAF_TooltipLabel)
};
