#pragma once

#include "gui/styles/QmCLAF_Base.h"

// Caption of an effect panel: the default typeface, plain, at 0.8 of the height.
class QmCLAF_FxUnitLabel : public QmCLAF_Base
{
public:
    QmCLAF_FxUnitLabel() = default;

    void drawLabel (juce::Graphics&, juce::Label&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmCLAF_FxUnitLabel)
};
