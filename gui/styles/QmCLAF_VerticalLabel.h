#pragma once

#include "gui/styles/QmCLAF_Base.h"

// Text turned on its side, reading upwards (the recorder's track captions). Typeface
// "fontface" (default "SemiBold"), sized by the label's width: "fontsize" (default 0.6) x width.
// Disabled, the glyphs are at 0.38 alpha.
class QmCLAF_VerticalLabel : public QmCLAF_Base
{
public:
    QmCLAF_VerticalLabel() = default;

    void drawLabel (juce::Graphics&, juce::Label&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmCLAF_VerticalLabel)
};
