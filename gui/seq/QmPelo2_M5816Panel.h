#pragma once

#include "gui/base/QmStandInPanel.h"

// Stand-in for the "M5816" step editor of the sequencer frame.
class QmPelo2_M5816Panel : public QmStandInPanel
{
public:
    // Rotates the mode's step rows by one step: 0 to the left, 1 to the right.
    void stepShift (int direction) { record ("stepShift " + juce::String (direction)); }
};
