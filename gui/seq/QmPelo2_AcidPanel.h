#pragma once

#include "gui/seq/QmModeEditorStandIn.h"

// Stand-in for the "Acid" step editor on the sequencer frame's mode tabs.
class QmPelo2_AcidPanel : public QmModeEditorStandIn
{
public:
    explicit QmPelo2_AcidPanel (const juce::Value& currentStep) : QmModeEditorStandIn (currentStep) {}

    // Rotates the mode's step rows by one step: 0 to the left, 1 to the right.
    void stepShift (int direction) { record ("stepShift " + juce::String (direction)); }
};
