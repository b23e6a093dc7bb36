#pragma once

#include "gui/styles/QmCLAF_Base.h"

// The information icon of the bottom strip, one pixel inside the label, at 0.9 alpha of the
// text colour; the text is not shown.
class QmCLAF_InfoSvgLabel : public QmCLAF_Base
{
public:
    QmCLAF_InfoSvgLabel() = default;

    void drawLabel (juce::Graphics&, juce::Label&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmCLAF_InfoSvgLabel)
};
