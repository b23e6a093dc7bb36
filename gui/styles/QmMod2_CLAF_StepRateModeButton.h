#pragma once

#include "gui/styles/QmCLAF_Base.h"

// Two-way rate-mode switch of the step-LFO editor: one button split into the cells "1" (off)
// and "2" (on), the selected one filled in the on colour, the other outlined (in the on colour
// while the pointer is over the button). A switch too small for its cells draws nothing.
class QmMod2_CLAF_StepRateModeButton : public QmCLAF_Base
{
public:
    QmMod2_CLAF_StepRateModeButton() = default;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;
    
    // The rectangles of the two cells' digits for a switch of this size; empty when it has no room.
    static std::pair<juce::Rectangle<int>, juce::Rectangle<int>> digitCells (int width, int height);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmMod2_CLAF_StepRateModeButton)
};
