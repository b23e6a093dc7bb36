#pragma once

#include "gui/seq/QmModeEditorStandIn.h"

class EuclidSeqData;

// Stand-in for the "Euclid" step editor on the sequencer frame's mode tabs.
class QmPelo2_EuclidPanel : public QmModeEditorStandIn
{
public:
    explicit QmPelo2_EuclidPanel (EuclidSeqData& data, const juce::Value& currentStep) : QmModeEditorStandIn (currentStep), euclidData (data) {}

    // which 0 velocity, 1 gate; mode 1 enables the per-step (per-track) controls, 0 disables them.
    void setVeloGateGlobalStepMode (int which, int mode)
    {
        record ("setVeloGateGlobalStepMode " + juce::String (which) + " " + juce::String (mode));
    }

    EuclidSeqData& euclidData;
};
