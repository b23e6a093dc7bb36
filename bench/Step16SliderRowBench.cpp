#include "gui/base/QmPelorin2_ColorTheme.h"
#include "gui/styles/QmCLAF_Step16StepSlider.h"

#include "BenchPaint.h"

#include <benchmark/benchmark.h>

#include <array>

namespace
{
// The Step16 pitch row: sixteen bars of 30 x 120, each with both modulation marks. The bars
// repaint while the modulation moves, so this is the cost of one repaint of the row at twice
// the size (a high-density screen).
void BM_Step16SliderRowBothMarksAt2x (benchmark::State& state)
{
    const QmPelorin2_ColorTheme theme;
    juce::SharedResourcePointer<QmCLAF_Step16StepSlider> style;

    juce::Component row;
    std::array<juce::Slider, 16> bars;

    for (size_t i = 0; i < bars.size(); ++i)
    {
        auto& bar = bars[i];
        bar.setSliderStyle (juce::Slider::LinearBarVertical);
        bar.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
        bar.setLookAndFeel (style);
        bar.setRange (0.0, 1.0);
        bar.setValue ((double) i / 15.0, juce::dontSendNotification);
        bar.setColour (juce::Slider::thumbColourId, theme.stepKnobThumb[1]);
        bar.setColour (juce::Slider::backgroundColourId, theme.stepBg[1]);
        bar.setColour (juce::Slider::rotarySliderOutlineColourId, theme.pitchKnobOutline[1]);
        bar.setColour (juce::Slider::textBoxHighlightColourId, theme.modUnitColour[0]);
        bar.setColour (juce::Slider::trackColourId, theme.modUnitColour[2]);
        bar.setColour (juce::Slider::textBoxOutlineColourId, juce::Colours::transparentBlack);
        bar.getProperties().set ("Mod1", 0.4);
        bar.getProperties().set ("Mod2", -0.3);
        bar.setBounds ((int) i * 30, 0, 30, 120);
        row.addAndMakeVisible (bar);
    }

    row.setSize (16 * 30, 120);
    paintEachIteration (state, row, 2.0f);

    for (auto& bar : bars)
        bar.setLookAndFeel (nullptr);
}
} // namespace

BENCHMARK (BM_Step16SliderRowBothMarksAt2x)->Unit (benchmark::kMicrosecond);
