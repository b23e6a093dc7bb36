#pragma once

#include "gui/base/QmPelorin2_GuiBase.h"
#include "gui/perform/QmStepRecKeyboard.h"
#include "gui/styles/QmCLAF_CloseButton.h"
#include "gui/styles/QmCLAF_MenuLabel.h"
#include "gui/styles/QmCLAF_MultilineLabel.h"
#include "gui/styles/QmCLAF_StepRecButton.h"
#include "gui/styles/QmCLAF_StepRecLabel.h"


#include <array>

// The step-input panel that the main panel shows in the effect area while "StepRec" is on: an
// on-screen keyboard on the processor's keyboard state (notes 24 to 84), sixteen step buttons
// and a close button. A step button sets the step the next played note is written to; the
// processor writes each note into the current grid mode ("Acid", "M5816", "Step16"), moves on
// one step and has the editor light the next button (command 11).
//
// Message thread only.
class QmPelo2_StepRecPanel : public QmPelorin2_GuiBase
{
public:
    static constexpr int numSteps = 16;
    static constexpr int lowestKey = 24;
    static constexpr int highestKey = 84;

    explicit QmPelo2_StepRecPanel (juce::MidiKeyboardState& keyboardState);
    ~QmPelo2_StepRecPanel() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    // Step 0..15 (others are limited into it); the editor lights the processor's step-input
    // position on it.
    juce::Button& getStepButton (int step) { return stepButtons[(size_t) juce::jlimit (0, numSteps - 1, step)]; }
    juce::Button& getCloseButton() noexcept { return closeButton; }
    QmStepRecKeyboard& getKeyboard() noexcept { return keyboard; }

    // The octave number the keyboard gives the middle C in the current host.
    static int middleCOctave();

    juce::Label titleLabel, scopeLabel, hintLabel, firstStepLabel, secondStepLabel;

private:
    void stepButtonClicked (int step);

    juce::SharedResourcePointer<QmCLAF_CloseButton> closeStyle;
    juce::SharedResourcePointer<QmCLAF_MenuLabel> menuLabelStyle;
    juce::SharedResourcePointer<QmCLAF_StepRecButton> stepStyle;
    juce::SharedResourcePointer<QmCLAF_MultilineLabel> multilineStyle;
    juce::SharedResourcePointer<QmCLAF_StepRecLabel> stepRecLabelStyle;

    QmStepRecKeyboard keyboard;
    juce::TextButton closeButton { "Close" };
    std::array<juce::TextButton, numSteps> stepButtons;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmPelo2_StepRecPanel)
};
