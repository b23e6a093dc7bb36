#include "gui/base/PluginEditor.h"

Qmpelorin2AudioProcessorEditor::Qmpelorin2AudioProcessorEditor (juce::AudioProcessor& owner)
    : AudioProcessorEditor (owner)
{
    setSize (designWidth, designHeight);
}

Qmpelorin2AudioProcessorEditor::~Qmpelorin2AudioProcessorEditor() = default;

void Qmpelorin2AudioProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black);
}
