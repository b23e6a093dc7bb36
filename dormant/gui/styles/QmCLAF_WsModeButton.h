/*
 * Declares a button style that remembers the two halves its background pass computed, for its text
 * pass and for callers of the getters.
 */
#pragma once

#include "gui/styles/QmCLAF_Base.h"

// A two-position switch showing "1" above "2", the chosen half filled ("2" while on).
// Nothing constructs it.
class QmCLAF_WsModeButton : public QmCLAF_Base
{
public:
    QmCLAF_WsModeButton() = default;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;
    juce::Rectangle<int> getUpperPart() const noexcept { return upperPart; }
    juce::Rectangle<int> getLowerPart() const noexcept { return lowerPart; }

private:
    // Empty until the first background paint; a shared instance holds the halves of the button
    // painted last.
    juce::Rectangle<int> upperPart, lowerPart;
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmCLAF_WsModeButton)
};
