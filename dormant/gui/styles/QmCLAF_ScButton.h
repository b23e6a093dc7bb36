/*
 * Declares a button style whose background pass paints everything, icon included, while the text
 * pass is overridden to paint nothing; it adds no state of its own.
 */
#pragma once

#include "gui/styles/QmCLAF_Base.h"

// A side-chain toggle showing a plug. Nothing constructs it.
class QmCLAF_ScButton : public QmCLAF_Base
{
public:
    QmCLAF_ScButton() = default;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;

private:

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmCLAF_ScButton)
};
