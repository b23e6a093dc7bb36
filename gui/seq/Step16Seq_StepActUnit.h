#pragma once

#include "gui/base/QmChoiceAttachment.h"
#include "gui/base/QmPelorin2_GuiBase.h"
#include "gui/styles/QmCLAF_MulDivButton.h"
#include "gui/styles/QmCLAF_Step16StepActButton.h"
#include "gui/widgets/MappableButton.h"
#include "gui/base/QmSlider.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <memory>

// One cell of the "Step16" step-action row: eight joined radio buttons for the step's action
// ("step16_stepactN": 0 "x1" normal, 1..3 divide or repeat by 2..4, 4 "M" mute, 5 "S" skip,
// 6 "<" reverse, 7 "R" reset) and below them the divide/repeat switch
// ("step16_stepactdivmul N"), which relabels buttons 1..3 "/2".."/4" or "x2".."x4". The action
// travels through a hidden slider: a click writes it as one gesture, a change from elsewhere
// only lights its button. Right presses open the MIDI-learn menu of the step's parameter.
//
// Message thread only.
class Step16Seq_StepActUnit : public QmPelorin2_GuiBase
{
public:
    static constexpr int numActions = 8;

    // The step's action and its divide/repeat choice, as a shift moves them.
    struct State
    {
        int action = 0;
        bool repeat = false;
    };

    Step16Seq_StepActUnit();
    ~Step16Seq_StepActUnit() override;

    // Step 0..15; replaces earlier attachments.
    void setAttachments (juce::AudioProcessorValueTreeState& state, int stepIndex);
    // Relabels buttons 1..3 from the divide/repeat switch; the selection stays.
    void divMultButtonClicked();

    State getState() const;
    // Writes both parameters through the attachments at once.
    void setState (const State& s);

    // The action a value stands for: truncated and limited to 0..7.
    static int actionOf (double value) noexcept;

    void colorMapping() override;
    void paint (juce::Graphics& g) override;
    void resized() override;
    void calcGuiBaseStuff();

    MappableButton& getActionButton (int index) { return actionButtons[(size_t) index]; }
    MappableButton& getDivMulButton() { return divMulButton; }
    juce::Slider& getActionSlider() { return actionSlider; }

private:
    void lightAction();

    juce::SharedResourcePointer<QmCLAF_Step16StepActButton> actionStyle;
    juce::SharedResourcePointer<QmCLAF_MulDivButton> divMulStyle;
    QmSlider actionSlider;
    std::array<MappableButton, numActions> actionButtons;
    MappableButton divMulButton;
    std::unique_ptr<QmChoiceAttachment> actionAttachment;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> divMulAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Step16Seq_StepActUnit)
};
