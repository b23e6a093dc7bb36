#pragma once

#include "gui/styles/QmCLAF_Base.h"

// A drag handle showing the four-way arrows, lit under the pointer. Nothing constructs it.
class QmCLAF_DdArrowButton : public QmCLAF_Base
{
public:
    QmCLAF_DdArrowButton() = default;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;

private:

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmCLAF_DdArrowButton)
};
