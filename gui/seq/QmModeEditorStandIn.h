#pragma once

#include "gui/base/QmStandInPanel.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>

// Base of the stand-ins for the six mode editors on the sequencer frame's mode tabs: it answers
// every call the frame makes on a mode editor and records it, so the frame's switchboard can be
// checked before the real editors arrive. Each real editor replaces its stand-in's files.
//
// Message thread only.
class QmModeEditorStandIn : public QmStandInPanel
{
public:
    explicit QmModeEditorStandIn (const juce::Value& currentStep);

    void setAttachments (juce::AudioProcessorValueTreeState&) { record ("setAttachments"); }
    // The mode editor rewrites its pitch names for the current scale.
    void scaleIsUpdated() { record ("scaleIsUpdated"); }

    // The playing step the frame hands to every mode editor (-1: none).
    juce::Value currentStep;
};
