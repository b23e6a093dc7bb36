#pragma once

#include "gui/base/QmStandInPanel.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>

// Stand-in for the step-input keyboard panel that the main panel shows in the effect area
// while step input is on: the sixteen step buttons (one lit: the step the next note writes)
// and the close button.
class QmPelo2_StepRecPanel : public QmStandInPanel
{
public:
    static constexpr int numSteps = 16;

    explicit QmPelo2_StepRecPanel (juce::MidiKeyboardState& keyboardState);
    ~QmPelo2_StepRecPanel() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    // Step 0..15; the editor lights the processor's step-input position on it.
    juce::Button& getStepButton (int step) { return stepButtons[(size_t) juce::jlimit (0, numSteps - 1, step)]; }
    juce::Button& getCloseButton() noexcept { return closeButton; }

private:
    std::array<juce::TextButton, numSteps> stepButtons;
    juce::TextButton closeButton { "x" };
};
