#pragma once

#include "gui/base/QmPelorin2_GuiBase.h"
#include "gui/styles/QmMod2_CLAF_SLfoButton.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>

// The first step-LFO wave selector: 14 wave buttons in a row ("Sin" to "Bias" and "Lock",
// the wave indices 0 to 13) bound to one parameter through a hidden slider. The chosen wave
// is also told to the step editor around it (QmStepLfo_WaveIndexTarget). Nothing constructs
// it; the live editor uses QmStepLfo_WaveSelectPanel2.
//
// Message thread only.
class QmStepLfo_WaveSelectPanel : public QmPelorin2_GuiBase
{
public:
    static constexpr int numWaves = 14;

    // unitIndex 0..3 picks the buttons' on colour.
    explicit QmStepLfo_WaveSelectPanel (int unitIndex);
    ~QmStepLfo_WaveSelectPanel() override;

    static const juce::StringArray& waveNames();

    // Binds the hidden slider to the parameter (left free when the tree lacks it), switches on
    // the button of its value (limited to 0..13) and tells the step editor.
    void setAttachment (juce::AudioProcessorValueTreeState& apvts, juce::String paramId);
    void tellActiveWaveindexToStepSlider();
    // Makes "Lock" the selection, even when it is on already.
    void setWaveSelectLock();

    juce::TextButton& getButton (int index) { return waveButtons[(size_t) index]; }
    juce::Rectangle<int> getButtonArea (int index) const { return buttonAreas[(size_t) index]; }
    juce::Slider& getWaveSlider() noexcept { return waveSlider; }
    int getCurWaveIndex() const noexcept { return curWaveIndex; }

    void buttonClicked (juce::Button*) override;
    void sliderValueChanged (juce::Slider*) override;
    void handleAsyncUpdate() override;
    void updateCompColor() override {}
    void paint (juce::Graphics&) override;
    void resized() override;
    void resize_guiBounds() override;

private:
    juce::SharedResourcePointer<QmMod2_CLAF_SLfoButton> buttonStyle;
    std::array<juce::TextButton, numWaves> waveButtons;
    int curWaveIndex = 0;
    juce::Slider waveSlider;
    juce::OwnedArray<juce::AudioProcessorValueTreeState::SliderAttachment> waveAttachments;
    std::array<juce::Rectangle<int>, numWaves> buttonAreas;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmStepLfo_WaveSelectPanel)
};
