#pragma once

#include "gui/styles/QmCLAF_Base.h"

// The product name in the logo face, following the label's justification. Nothing constructs it.
class QmCLAF_LogoLabel : public QmCLAF_Base
{
public:
    QmCLAF_LogoLabel() = default;
    void drawLabel (juce::Graphics&, juce::Label&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmCLAF_LogoLabel)
};
