#pragma once

#include "gui/base/QmDeferredCall.h"
#include "gui/seq/QmStepRowBase.h"
#include "gui/styles/QmCLAF_ProbSlider.h"
#include "gui/widgets/FxKnob.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>

// The row of 16 step-probability bars of a grid editor, bound to prefix + step number (0..1,
// the chance that the step plays). Dragging up or right raises a bar; a pop-up over the editor
// shows "Prob 50%". The pop-ups come on for dragging 1800 ms after binding (the editor has
// settled by then) and for hovering too once the owning editor has been shown again.
//
// Message thread only.
class StepProb16Panel : public QmStepRowBase,
                        public juce::SettableTooltipClient
{
public:
    static constexpr int popupDelayMs = 1800;
    static constexpr int popupHoverTimeoutMs = 2000;

    explicit StepProb16Panel (int modeIndex);
    ~StepProb16Panel() override;

    void setAttachments (juce::AudioProcessorValueTreeState& state, const juce::String& prefix, double defaultValue);
    // Pop-ups for dragging and hovering (the argument is not used); nothing while the first
    // bar shows its pop-up or outside an editor.
    void setPopupDispState (bool state);
    void stepShift (int direction);

    void colorMapping() override;

    // "Prob " and the whole percent, never rounded up.
    static juce::String probabilityText (double value);

    FxKnob& getSlider (int step) { return sliders[(size_t) step]; }
    bool popupsOnDrag() const noexcept { return popupDrag; }
    bool popupsOnHover() const noexcept { return popupHover; }
    double getDefaultValue() const noexcept { return defaultValue; }

    const int modeIndex;

private:
    // The slider stands in its column less the margin, 7 % of the column width (at least 1).
    void placeStep (int step, juce::Rectangle<int> column) override;
    void enablePopups (bool onHover);

    juce::SharedResourcePointer<QmCLAF_ProbSlider> probStyle;
    std::array<FxKnob, numSteps> sliders;
    double defaultValue = 1.0;
    bool popupDrag = false, popupHover = false;
    juce::OwnedArray<juce::AudioProcessorValueTreeState::SliderAttachment> attachments;
    QmDeferredCall popupSetup;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StepProb16Panel)
};
