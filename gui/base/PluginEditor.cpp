#include "gui/base/PluginEditor.h"

#include "gui/base/QmMessageWindow.h"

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

void Qmpelorin2AudioProcessorEditor::showMessageWndw (const juce::String& text)
{
    messageWindow = std::make_unique<QmMessageWindow> (text, juce::Colour (0xff202020), juce::Colour (0xffdddddd),
                                                       juce::Colours::black, juce::Colours::black,
                                                       juce::Colours::black, juce::Colours::black);
    addAndMakeVisible (*messageWindow);
    messageWindow->toFront (false);
    messageWindow->setBounds (getLocalBounds());
}

void Qmpelorin2AudioProcessorEditor::closeMessageWndw()
{
    if (messageWindow != nullptr)
    {
        messageWindow->setVisible (false);
        messageWindow->toBack();
    }
}
