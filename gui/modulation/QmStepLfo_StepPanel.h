#pragma once

#include "gui/base/QmDeferredCall.h"
#include "gui/base/QmPelorin2_GuiBase.h"
#include "gui/modulation/IndexSlider.h"
#include "gui/modulation/QmStepLfo_TreeRow.h"
#include "gui/styles/QmMod2_CLAF_StepLedLabel.h"
#include "gui/styles/QmMod2_CLAF_WaveSlider.h"
#include "gui/base/QmSlider.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>

// The value and wave row of the step LFO editor: 16 bars, one per step, each showing the
// step's level (its height) and its wave (the shape inside the bar, scaled by the level).
// Levels are painted by pressing and dragging across the bars; a wave dragged from the wave
// selector ("steplfo" + index) is dropped onto a step, or painted over the row with Shift
// held. Locked steps (flags the lock row publishes) refuse a press and a dropped wave, but a
// drag that passes over them sets their level. A translucent LED sits on the running step.
//
// The row also lays out the 16 step rectangles the lock, on/off and rate rows align with, and
// keeps the tree "stepwave" ("wf_step" n levels, "wf_wave" n waves as text) for presets.
//
// Each bar carries its wave as its text-value suffix ("0" to "12"), which the wave-slider
// style draws; the suffix always follows the step's wave parameter.
//
// Message thread only.
class QmStepLfo_StepPanel : public QmPelorin2_GuiBase,
                            public juce::SettableTooltipClient,
                            public juce::DragAndDropTarget,
                            public QmStepLfo_TreeRow
{
public:
    static constexpr int numSteps = 16;

    // unitIndex 0..3 only picks the colour the row starts with.
    explicit QmStepLfo_StepPanel (int unitIndex);
    ~QmStepLfo_StepPanel() override;

    // waveIdPrefix and valueIdPrefix get the step number 1..16 appended ("mod1_slfo_w",
    // "mod1_slfo_vl").
    void setAttachment (juce::AudioProcessorValueTreeState& apvts, const juce::String& waveIdPrefix,
                        const juce::String& valueIdPrefix);

    // Makes the LED follow a running-step value (the unit's current step: 0..15, -1 none),
    // starting with the step it holds now.
    void bindRunningStep (juce::Value& source);

    // Moves levels and waves one step inside the window start..start + size (see
    // QmStepLfo_Window).
    void shiftStepVal (int direction, int start, int size);

    void setStepLocks (const std::array<bool, numSteps>& locks) noexcept { lockFlags = locks; }
    const std::array<bool, numSteps>& getStepLocks() const noexcept { return lockFlags; }

    const juce::RectangleList<int>& getStepRects() const noexcept { return stepRects; }
    IndexSlider& getStepSlider (int step) { return stepSliders[(size_t) step]; }
    juce::Slider& getWaveSlider (int step) { return waveSliders[(size_t) step]; }
    juce::Label& getLed() noexcept { return led; }
    int getLedStep() const noexcept { return ledStep; }

    void initializeVtState() override;
    void updateValueTreeState() override;
    void setValueTreeState (juce::ValueTree tree) override;

    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override {}
    void paint (juce::Graphics&) override;
    void resized() override;
    void enablementChanged() override;

    void valueChanged (juce::Value&) override;
    void tryToGetDispSrcValue() override;
    void updateCompColor() override;
    void resize_guiBounds() override;
    void handleAsyncUpdate() override;

    bool isInterestedInDragSource (const SourceDetails&) override;
    void itemDropped (const SourceDetails&) override;
    void itemDragEnter (const SourceDetails&) override {}
    void itemDragExit (const SourceDetails&) override {}
    void itemDragMove (const SourceDetails&) override;

    static const juce::Identifier treeType;
    static const juce::String levelStem, waveStem;

private:
    IndexSlider* sliderAt (juce::Point<int> p);
    int stepAt (juce::Point<int> p) const;
    int waveOfDescription (const juce::var& description) const;
    void showWave (int step, double wave);
    void releaseCurrent (const juce::MouseEvent&);

    juce::SharedResourcePointer<QmMod2_CLAF_StepLedLabel> ledStyle;
    juce::SharedResourcePointer<QmMod2_CLAF_WaveSlider> barStyle;

    std::array<bool, numSteps> lockFlags {};
    IndexSlider* currentSlider = nullptr;
    juce::Value stepPosition;
    juce::Label led;
    int ledStep = 0;
    juce::ComponentAnimator animator;
    juce::RectangleList<int> stepRects;
    std::array<IndexSlider, numSteps> stepSliders;
    std::array<QmSlider, numSteps> waveSliders;
    juce::OwnedArray<juce::AudioProcessorValueTreeState::SliderAttachment> attachments;
    juce::StringArray acceptedNames;
    QmDeferredCall lateSourceLookup;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmStepLfo_StepPanel)
};
