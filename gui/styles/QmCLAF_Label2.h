#pragma once

#include "gui/styles/QmCLAF_Base.h"

// Caption of the key-toggle scale editor, coloured by the panel: "bgcolor" (default opaque
// black) with "bglayercolor" (default transparent) over it, never the label's own background;
// typeface "fontface" (default "Medium") at "fontsize" (default 0.6) of the height.
class QmCLAF_Label2 : public QmCLAF_Base
{
public:
    QmCLAF_Label2() = default;

    void drawLabel (juce::Graphics&, juce::Label&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmCLAF_Label2)
};
