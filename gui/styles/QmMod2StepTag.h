#pragma once

#include <juce_graphics/juce_graphics.h>

// The bevelled tag of the step-LFO cells (on/off, lock, rate): a rectangle whose bottom-right
// corner is cut off over a fifth of its width and of its height. The outline is built once;
// each cell gets its own stretched copy, so a cell of any size (none at all included) leaves
// the next cell's tag untouched.
class QmMod2StepTag
{
public:
    QmMod2StepTag();

    // The tag stretched over (0, 0, width, height); empty for a cell without area.
    juce::Path fittedTo (int width, int height) const;

private:
    juce::Path outline; // in a design box 200 wide and 100 high

    JUCE_LEAK_DETECTOR (QmMod2StepTag)
};
