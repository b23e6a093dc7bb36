#pragma once

#include "gui/styles/QmCLAF_Base.h"

// A modulation unit's name tag: a panel in the label's text colour with its lower-left corner
// rounded, the text on it in black. Nothing constructs it.
class QmMod2_CLAF_UnitLabel : public QmCLAF_Base
{
public:
    QmMod2_CLAF_UnitLabel() = default;
    void drawLabel (juce::Graphics&, juce::Label&) override;

    // Where the text goes: the bounds less a strip of 6 % of the width on the left and one
    // pixel at the bottom.
    static juce::Rectangle<int> textArea (juce::Rectangle<int> bounds);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmMod2_CLAF_UnitLabel)
};
