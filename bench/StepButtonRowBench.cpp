#include "gui/styles/QmDefaultLookAndFeelHolder.h"
#include "gui/base/QmPelorin2_ColorTheme.h"
#include "gui/styles/QmCLAF_StepButton.h"

#include "BenchPaint.h"

#include <benchmark/benchmark.h>

#include <array>

namespace
{
// A 16-step row as the step-row editors lay it out: 16 cells of 44 x 22, every other one on.
// The row repaints whenever the playing step moves, so this is the cost of one such repaint
// at twice the size (a high-density screen).
void paintStepRow (benchmark::State& state, const char* rowName)
{
    QmDefaultLookAndFeelHolder defaultLook; // the "Skip" caption resolves its face through it
    const QmPelorin2_ColorTheme theme;
    juce::SharedResourcePointer<QmCLAF_StepButton> style;

    juce::Component row;
    std::array<juce::TextButton, 16> cells;

    for (size_t i = 0; i < cells.size(); ++i)
    {
        auto& b = cells[i];
        b.setButtonText (rowName);
        b.setLookAndFeel (style);
        b.setColour (juce::TextButton::buttonColourId, theme.stepButton[1]);
        b.setColour (juce::TextButton::buttonOnColourId, theme.accentAcid[1]);
        b.setColour (juce::TextButton::textColourOffId, theme.stepButtonText[1]);
        b.setColour (juce::TextButton::textColourOnId, theme.stepButtonTextOn[1]);
        b.setToggleState (i % 2 == 0, juce::dontSendNotification);
        b.setBounds ((int) i * 44, 0, 44, 22);
        row.addAndMakeVisible (b);
    }

    row.setSize (16 * 44, 22);
    paintEachIteration (state, row, 2.0f);

    for (auto& b : cells)
        b.setLookAndFeel (nullptr);
}

void BM_StepButtonRowOnOffAt2x (benchmark::State& state) { paintStepRow (state, "OnOff"); }
void BM_StepButtonRowSkipAt2x (benchmark::State& state) { paintStepRow (state, "Skip"); }
} // namespace

BENCHMARK (BM_StepButtonRowOnOffAt2x)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_StepButtonRowSkipAt2x)->Unit (benchmark::kMicrosecond);
