#pragma once

#include "gui/styles/QmCLAF_Base.h"

// Parameter caption of the modulation panels: "SemiBold" at 1.05 of the height, fitted (squeezed,
// then shortened) into the label.
class QmMod2_CLAF_ParamLabel : public QmCLAF_Base
{
public:
    QmMod2_CLAF_ParamLabel() = default;

    void drawLabel (juce::Graphics&, juce::Label&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmMod2_CLAF_ParamLabel)
};
