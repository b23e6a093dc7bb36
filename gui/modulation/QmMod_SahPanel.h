#pragma once

#include "gui/base/QmPelorin2_GuiBase.h"
#include "gui/modulation/QmSah_WaveDispPanel.h"
#include "gui/styles/QmMod2_CLAF_FlatButton.h"
#include "gui/styles/QmMod2_CLAF_FlatMenu.h"
#include "gui/styles/QmMod2_CLAF_NumbBoxSlider.h"
#include "gui/styles/QmMod2_CLAF_ParamLabel.h"
#include "gui/styles/QmMod2_CLAF_SectionLabel.h"
#include "gui/widgets/QmComboBox.h"
#include "gui/base/QmSlider.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>

template <typename T> class SahData;

// The modulator window's sample-and-hold page of one unit: "Source Signal" (waveform, phase,
// rate and its sync) and "Sample & Hold" (sampling rate and its sync, smoothing) beside a
// live trace of the unit's output. With the source "Noise" the phase, rate and sync of the
// source are hidden (their captions stay); each rate box shows a tempo division while its
// sync is on and hertz while it is off.
class QmMod_SahPanel : public QmPelorin2_GuiBase
{
public:
    QmMod_SahPanel (SahData<float>& data, int unitIndex);
    ~QmMod_SahPanel() override;

    void setAttachment (juce::AudioProcessorValueTreeState& state, int unitIndex);
    // 0 the source rate, 1 the sampling rate.
    void rateSyncChanged (int rateIndex);
    // Shows the source controls unless the source is "Noise".
    void updatePanel();

    void paint (juce::Graphics& g) override;
    void resized() override;
    void resize_guiBounds() override;

    enum CaptionIndex { waveformCaption, phaseCaption, rateCaption, syncCaption, samplingRateCaption,
                        samplingSyncCaption, smoothCaption };

private:
    juce::SharedResourcePointer<QmMod2_CLAF_FlatButton> buttonStyle;
    juce::SharedResourcePointer<QmMod2_CLAF_NumbBoxSlider> boxStyle;
    juce::SharedResourcePointer<QmMod2_CLAF_ParamLabel> labelStyle;
    juce::SharedResourcePointer<QmMod2_CLAF_FlatMenu> menuStyle;
    juce::SharedResourcePointer<QmMod2_CLAF_SectionLabel> sectionStyle;

    juce::Rectangle<int> dispRect, waveRect, phaseRect, srcRateRect, dstRateRect, srcSyncRect, dstSyncRect, smoothRect;
    std::array<juce::Rectangle<int>, 7> captionRects;
    std::array<juce::Rectangle<int>, 2> headingRects;

public:
    QmSah_WaveDispPanel display;
    QmSlider phaseBox, srcRateBox, dstRateBox;
    juce::TextButton srcSyncButton, dstSyncButton;
    QmComboBox waveSelector;
    QmSlider smoothBox;
    juce::Colour unitColour { 0xff202020 };
    std::array<juce::Label, 7> captions;
    std::array<juce::Label, 2> headings;

private:
    juce::OwnedArray<juce::AudioProcessorValueTreeState::SliderAttachment> sliderAttachments;
    juce::OwnedArray<juce::AudioProcessorValueTreeState::ButtonAttachment> buttonAttachments;
    juce::OwnedArray<juce::AudioProcessorValueTreeState::ComboBoxAttachment> comboAttachments;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmMod_SahPanel)
};
