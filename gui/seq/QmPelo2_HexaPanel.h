#pragma once

#include "gui/seq/QmModeEditorStandIn.h"

// Stand-in for the "Hexa" step editor on the sequencer frame's mode tabs.
class QmPelo2_HexaPanel : public QmModeEditorStandIn
{
public:
    explicit QmPelo2_HexaPanel (const juce::Value& currentStep) : QmModeEditorStandIn (currentStep) {}
};
