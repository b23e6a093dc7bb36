#pragma once

#include "gui/styles/QmCLAF_Base.h"

// Section caption of the recorder and CC table pages, drawn straight on the panel (no
// background): typeface "fontface" (default "Medium") at "fontsize" (default 0.8) of the height.
class QmCLAF_SecLabel4 : public QmCLAF_Base
{
public:
    QmCLAF_SecLabel4() = default;

    void drawLabel (juce::Graphics&, juce::Label&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmCLAF_SecLabel4)
};
