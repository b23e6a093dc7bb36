#pragma once

#include "gui/styles/QmCLAF_Base.h"

// Label of the menu bar and the step-input panel: the panel's "bgcolor" (default 0xff202020)
// over the whole label, the label's background over it (also as a rounded body), and the text
// in "Medium" at 0.9 of the height.
class QmCLAF_MenuLabel : public QmCLAF_Base
{
public:
    QmCLAF_MenuLabel() = default;

    void drawLabel (juce::Graphics&, juce::Label&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmCLAF_MenuLabel)
};
