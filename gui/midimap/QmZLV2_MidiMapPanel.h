#pragma once

#include "gui/base/QmStandInPanel.h"

#include <juce_audio_processors/juce_audio_processors.h>

// Stand-in for the MIDI note map editor shown in the "Midi Input Map" window.
class QmZLV2_MidiMapPanel : public QmStandInPanel
{
public:
    explicit QmZLV2_MidiMapPanel (juce::ValueTree midiMapStateTree) : midiMapState (std::move (midiMapStateTree)) {}

    // Binds the editor's controls to the parameters.
    void setAttachments (juce::AudioProcessorValueTreeState&) { record ("setAttachments"); }

    const juce::ValueTree& getMidiMapState() const noexcept { return midiMapState; }

private:
    juce::ValueTree midiMapState;
};
