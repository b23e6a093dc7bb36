#include "gui/styles/QmDefaultLookAndFeelHolder.h"
#include "gui/modulation/QmStepLfo_StepPanel.h"

#include "BenchPaint.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace
{
// The step LFO's value row as the editor lays it out (600 x 104 design units), its 16 bars at
// different levels, each with a different wave (0 to 12, then 0 to 2 again). The row repaints
// while a level is drawn or a wave painted across it, so this is the cost of one such repaint
// at twice the size (a high-density screen).
void BM_StepLfoValueRowAt2x (benchmark::State& state)
{
    QmDefaultLookAndFeelHolder defaultLook;
    QmStepLfo_StepPanel row (0);
    row.setSize (600, 104);

    for (int k = 0; k < QmStepLfo_StepPanel::numSteps; ++k)
    {
        row.getWaveSlider (k).setValue (k % 13, juce::sendNotificationSync);
        row.getStepSlider (k).setValue (0.2 + 0.8 * std::abs (std::sin (k * 0.45)), juce::dontSendNotification);
    }

    paintEachIteration (state, row, 2.0f);
}
} // namespace

BENCHMARK (BM_StepLfoValueRowAt2x)->Unit (benchmark::kMicrosecond);
