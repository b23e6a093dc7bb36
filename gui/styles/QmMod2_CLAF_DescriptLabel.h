#pragma once

#include "gui/styles/QmCLAF_Base.h"

// Description line of the envelope editor: "SemiBold" at 0.55 of the height.
class QmMod2_CLAF_DescriptLabel : public QmCLAF_Base
{
public:
    QmMod2_CLAF_DescriptLabel() = default;

    void drawLabel (juce::Graphics&, juce::Label&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmMod2_CLAF_DescriptLabel)
};
