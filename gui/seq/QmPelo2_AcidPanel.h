#pragma once

#include "gui/base/QmStandInPanel.h"

// Stand-in for the "Acid" step editor of the sequencer frame.
class QmPelo2_AcidPanel : public QmStandInPanel
{
public:
    // Rotates the mode's step rows by one step: 0 to the left, 1 to the right.
    void stepShift (int direction) { record ("stepShift " + juce::String (direction)); }
};
