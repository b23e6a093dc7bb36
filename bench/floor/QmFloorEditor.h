#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// The floor plug-in's editor: a plain framework component of the plug-in editor's size that
// fills itself and paints a line of text in the framework's default font. Opened cold through
// a host, it costs what the framework and the host cost to show an editor and paint text
// once: the floor that the plug-in's own editor open sits on (docs/performance.md).
class QmFloorEditor final : public juce::AudioProcessorEditor
{
public:
    explicit QmFloorEditor (juce::AudioProcessor& owner);

    void paint (juce::Graphics& g) override;
};
