#pragma once

#include "gui/styles/QmCLAF_Base.h"

// Caption of macro buttons: "SemiBold" at 0.7 of the height in points, smaller where the text
// would take more than maxTextWidth of the label's width.
class QmCLAF_MacroButtonLabel : public QmCLAF_Base
{
public:
    QmCLAF_MacroButtonLabel() = default;

    void drawLabel (juce::Graphics&, juce::Label&) override;

    static constexpr float maxTextWidth = 0.8f;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmCLAF_MacroButtonLabel)
};
