#pragma once

#include <juce_data_structures/juce_data_structures.h>

// Numbers read from the state trees of the step LFO rows. The trees come from preset files
// and clipboard text: a missing property, text that is not a number and a number that is not
// finite all read as the fallback; what is read is limited to the range its control takes.
class QmStepLfo_TreeValue
{
public:
    static double number (const juce::ValueTree& tree, const juce::Identifier& name, double fallback, double lo,
                          double hi);

    // A whole number (the fraction cut off).
    static int whole (const juce::ValueTree& tree, const juce::Identifier& name, int fallback, int lo, int hi);

    // On for any number but 0.
    static bool flag (const juce::ValueTree& tree, const juce::Identifier& name, bool fallback);
};
