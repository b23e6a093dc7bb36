#pragma once

#include "gui/styles/QmCLAF_Base.h"

// Section title of the sample-and-hold panel: "SemiBold" at 0.7 of the height in a thin frame
// at half the text colour's alpha.
class QmMod2_CLAF_SectionLabel : public QmCLAF_Base
{
public:
    QmMod2_CLAF_SectionLabel() = default;

    void drawLabel (juce::Graphics&, juce::Label&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmMod2_CLAF_SectionLabel)
};
