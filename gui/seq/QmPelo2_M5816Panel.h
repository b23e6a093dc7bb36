#pragma once

#include "gui/seq/QmModeEditorStandIn.h"

// Stand-in for the "M5816" step editor on the sequencer frame's mode tabs.
class QmPelo2_M5816Panel : public QmModeEditorStandIn
{
public:
    explicit QmPelo2_M5816Panel (const juce::Value& currentStep) : QmModeEditorStandIn (currentStep) {}

    // Rotates the mode's step rows by one step: 0 to the left, 1 to the right.
    void stepShift (int direction) { record ("stepShift " + juce::String (direction)); }

    // which 0 velocity, 1 gate; mode 1 enables the per-step (per-track) controls, 0 disables them.
    void setVeloGateGlobalStepMode (int which, int mode)
    {
        record ("setVeloGateGlobalStepMode " + juce::String (which) + " " + juce::String (mode));
    }

    // Copies the 16 step lock flags into the caller's array.
    void getLockState (std::array<bool, 16>& out) const { out = lockFlags; }

    std::array<bool, 16> lockFlags {};
};
