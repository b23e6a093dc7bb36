#pragma once

#include "gui/styles/QmCLAF_Base.h"

// A panel caption: background, centred text at 0.8 of its height. Nothing constructs it.
class QmCLAF_PanelLabel : public QmCLAF_Base
{
public:
    QmCLAF_PanelLabel() = default;
    void drawLabel (juce::Graphics&, juce::Label&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmCLAF_PanelLabel)
};
