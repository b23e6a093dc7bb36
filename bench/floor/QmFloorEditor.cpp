#include "bench/floor/QmFloorEditor.h"

QmFloorEditor::QmFloorEditor (juce::AudioProcessor& owner)
    : AudioProcessorEditor (owner)
{
    // The plug-in editor's design size, at which a new instance opens.
    setSize (1140, 650);
}

void QmFloorEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff464b58));
    g.setColour (juce::Colours::white);
    g.setFont (15.0f);
    g.drawFittedText ("QM-Pelorin2 Floor: the framework's editor, nothing of the plug-in's",
                      getLocalBounds().reduced (20), juce::Justification::centred, 3);
}
