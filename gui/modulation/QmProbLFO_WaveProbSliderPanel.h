#pragma once

#include "gui/base/QmPelorin2_GuiBase.h"
#include "gui/styles/QmMod2_CLAF_ProbLFO_ProbSlider.h"
#include "gui/styles/QmMod2_CLAF_WaveformLabel.h"
#include "gui/base/QmSlider.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>

// The eight wave weights of a unit's probability LFO ("modN_plfo_wp1" .. "8"): one vertical
// bar per wave with the wave's picture under it. The bars take no mouse input themselves: the
// panel sets the bar under the pointer to the pointer's height within that bar, so a press
// dragged across the row draws a curve over the bars.
class QmProbLFO_WaveProbSliderPanel : public QmPelorin2_GuiBase
{
public:
    explicit QmProbLFO_WaveProbSliderPanel (int unitIndex);
    ~QmProbLFO_WaveProbSliderPanel() override;

    void setAttachments (juce::AudioProcessorValueTreeState& state, int unitIndex);
    // The first bar whose bounds hold the point (panel coordinates), or null.
    juce::Slider* getSliderAtLocation (juce::Point<int> point);

    juce::Slider& getSlider (int i) { return probSliders[(size_t) juce::jlimit (0, 7, i)]; }
    juce::Label& getLabel (int i) { return waveLabels[(size_t) juce::jlimit (0, 7, i)]; }

    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseDoubleClick (const juce::MouseEvent&) override {}
    void paint (juce::Graphics& g) override;
    void resized() override;
    void resize_guiBounds() override;

private:
    void release (const juce::MouseEvent& e);

    juce::SharedResourcePointer<QmMod2_CLAF_ProbLFO_ProbSlider> sliderStyle;
    juce::SharedResourcePointer<QmMod2_CLAF_WaveformLabel> labelStyle;
    std::array<QmSlider, 8> probSliders;
    juce::Slider* currentSlider = nullptr;
    std::array<juce::Rectangle<int>, 8> sliderRects, labelRects;
    std::array<juce::Label, 8> waveLabels;
    juce::OwnedArray<juce::AudioProcessorValueTreeState::SliderAttachment> sliderAttachments;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmProbLFO_WaveProbSliderPanel)
};
