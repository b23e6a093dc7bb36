#pragma once

#include "gui/styles/QmCLAF_Base.h"

// Caption of a Hexa multi-slider. With the property "SVG" the texts ">", "<", "=", "?" and "C"
// show an icon (any other text shows nothing); without it the text in "SemiBold" at 0.8 of the
// height.
class QmCLAF_HexaMsliderLabel : public QmCLAF_Base
{
public:
    QmCLAF_HexaMsliderLabel() = default;

    void drawLabel (juce::Graphics&, juce::Label&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmCLAF_HexaMsliderLabel)
};
