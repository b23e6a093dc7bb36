#include "gui/perform/QmPelo2_StepRecPanel.h"

#include "gui/base/QmPelorin2_MainPanel.h"

QmPelo2_StepRecPanel::QmPelo2_StepRecPanel (juce::MidiKeyboardState&)
{
    for (int i = 0; i < numSteps; ++i)
    {
        auto& b = stepButtons[(size_t) i];
        b.setButtonText (juce::String (i + 1));
        b.setClickingTogglesState (true);
        // One lit step at a time.
        b.setRadioGroupId (1);
        addAndMakeVisible (b);
    }

    stepButtons[0].setToggleState (true, juce::dontSendNotification);

    closeButton.setTooltip ("Close the StepRec panel");
    closeButton.onClick = [this]
    {
        if (auto* mainPanel = findParentComponentOfClass<QmPelorin2_MainPanel>())
            mainPanel->stepRecCloseButtonClicked();
    };
    addAndMakeVisible (closeButton);
}

QmPelo2_StepRecPanel::~QmPelo2_StepRecPanel() = default;

void QmPelo2_StepRecPanel::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff202020));
}

void QmPelo2_StepRecPanel::resized()
{
    auto area = getLocalBounds().reduced (8);
    closeButton.setBounds (area.removeFromRight (area.getHeight() / 4).removeFromTop (area.getHeight() / 4));
    area.removeFromRight (8);
    auto row = area.removeFromTop (area.getHeight() / 4);
    const int w = row.getWidth() / numSteps;

    for (auto& b : stepButtons)
        b.setBounds (row.removeFromLeft (w).reduced (1));
}
