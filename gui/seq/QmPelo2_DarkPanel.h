#pragma once

#include "gui/seq/QmModeEditorStandIn.h"

// Stand-in for the "Dark" step editor on the sequencer frame's mode tabs.
class QmPelo2_DarkPanel : public QmModeEditorStandIn
{
public:
    explicit QmPelo2_DarkPanel (const juce::Value& currentStep) : QmModeEditorStandIn (currentStep) {}

    // Mouse-wheel semitone snapping of the 16 pitch knobs.
    void setMwSnapState (bool snap) { record (snap ? "setMwSnapState true" : "setMwSnapState false"); }
};
