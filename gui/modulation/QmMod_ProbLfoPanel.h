#pragma once

#include "gui/base/QmPelorin2_GuiBase.h"
#include "gui/modulation/QmProbLFO_WaveDispPanel.h"
#include "gui/modulation/QmProbLFO_WaveProbSliderPanel.h"
#include "gui/styles/QmCLAF_LfoButton.h"
#include "gui/styles/QmMod2_CLAF_NumbBoxSlider.h"
#include "gui/styles/QmMod2_CLAF_ParamLabel.h"
#include "gui/styles/QmMod2_CLAF_PowerButton.h"
#include "params/TwoValueSliderAttachment.h"
#include "gui/base/QmSlider.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <memory>

template <typename T> class ProbLfoData;

// The modulator window's probability LFO page of one unit: the eight wave weights, the rate
// and phase boxes, the Sync, Phi (phase invert), Exp and Sat switches, and the random rate and
// phase ranges, each with its switch, a two-thumb slider and two value labels, beside a live
// trace of the unit's output. The range labels and slider states follow their switches,
// whether a switch changes by a click or from the host.
class QmMod_ProbLfoPanel : public QmPelorin2_GuiBase
{
public:
    QmMod_ProbLfoPanel (ProbLfoData<float>& data, int unitIndex);
    ~QmMod_ProbLfoPanel() override;

    void setAttachments (juce::AudioProcessorValueTreeState& state, int unitIndex);
    // Range 0 rate, 1 phase: slider enabled and opaque (on) or disabled at 0.38, captions and
    // value labels bright or dim, labels rewritten.
    void rangeButtonVisibleChange (int rangeIndex, bool on);
    void updateRangeValDisp (int rangeIndex, bool on);
    // The rate box shows a tempo division while Sync is on and hertz while it is off.
    void rateSyncChanged();

    void sliderValueChanged (juce::Slider*) override;
    void buttonClicked (juce::Button*) override;
    void paint (juce::Graphics& g) override;
    void resized() override;
    void resize_guiBounds() override;

    enum LabelIndex { rateMinLabel, rateMaxLabel, phaseMinLabel, phaseMaxLabel };

    QmProbLFO_WaveDispPanel waveDisp;
    std::unique_ptr<QmProbLFO_WaveProbSliderPanel> waveProbSliders;
    QmSlider rateRangeSlider, phaseRangeSlider;
    juce::TextButton rateRangeButton, phaseRangeButton;
    QmSlider rateKnob, phaseKnob;
    juce::TextButton syncButton, phaseInvButton, squareButton, satButton;
    std::array<juce::Label, 6> paramLabels;
    juce::Label rateRangeLabel, phaseRangeLabel;
    std::array<juce::Label, 4> rangeValueLabels;

private:
    juce::Colour rangeTextColour (bool on) const;

    juce::SharedResourcePointer<QmMod2_CLAF_ParamLabel> labelStyle;
    juce::SharedResourcePointer<QmCLAF_LfoButton> switchStyle;
    juce::SharedResourcePointer<QmMod2_CLAF_NumbBoxSlider> boxStyle;
    juce::SharedResourcePointer<QmMod2_CLAF_PowerButton> powerStyle;

    ProbLfoData<float>& levelSource;   // counts this panel among the viewers of its level
    const int unitIndex;
    juce::Rectangle<int> sliderPanelRect, dispRect;
    std::array<juce::Rectangle<int>, 2> rangeButtonRects, rangeCaptionRects, rangeSliderRects;
    std::array<juce::Rectangle<int>, 4> valueLabelRects;
    std::array<juce::Rectangle<int>, 6> captionRects, controlRects;
    juce::Path separatorPath;

    juce::OwnedArray<juce::AudioProcessorValueTreeState::SliderAttachment> sliderAttachments;
    juce::OwnedArray<TwoValueSliderAttachment> rangeAttachments;
    juce::OwnedArray<juce::AudioProcessorValueTreeState::ButtonAttachment> buttonAttachments;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmMod_ProbLfoPanel)
};
