#pragma once

#include "gui/styles/QmCLAF_Base.h"

// A flat label: background, centred text at half its height. Nothing constructs it.
class QmCLAF_FlatLabel : public QmCLAF_Base
{
public:
    QmCLAF_FlatLabel() = default;
    void drawLabel (juce::Graphics&, juce::Label&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmCLAF_FlatLabel)
};
