#pragma once

#include "gui/styles/QmCLAF_Base.h"

// The flat twin of QmCLAF_FxButton: the same captions and two-way halves, filled flat.
// Nothing constructs it.
class QmCLAF_FxButton2 : public QmCLAF_Base
{
public:
    QmCLAF_FxButton2() = default;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;

private:
    juce::Rectangle<float> bounds, inner;
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmCLAF_FxButton2)
};
