/*
 * Measures what the modulation strip and three of the modulation pages cost to paint, and
 * separately what one step of their moving traces costs. The paint benchmarks build a processor,
 * bind a component to its value tree, give it a size and only then hand it to paintEachIteration.
 * The trace benchmarks stop timer 0 of their displays and make each step themselves inside the
 * timed loop.
 */
#include "BenchPaint.h"

#include "plugin/PluginProcessor.h"
#include "gui/styles/QmDefaultLookAndFeelHolder.h"
#include "gui/modulation/LfoUnitPanel.h"
#include "gui/modulation/QmMod_ProbLfoPanel.h"
#include "gui/modulation/QmMod_SahPanel.h"
#include "gui/modulation/QmPelo2_ModMainPanel.h"

#include <memory>

namespace
{
using Proc = Qmpelorin2AudioProcessor;

// The modulation strip (1140 x 146 design units) painted at 2x.
void BM_PaintModStripAt2x (benchmark::State& state)
{
    // Declared first, so it is destroyed last, after the strip and the processor.
    QmDefaultLookAndFeelHolder look;
    Proc processor;
    QmPelo2_ModMainPanel strip (processor.uiStateTree, processor.modSigState);
    strip.setAttachments (processor.getValueTreeState());
    strip.setSize (1140, 146);
    paintEachIteration (state, strip, 2.0f);
}
BENCHMARK (BM_PaintModStripAt2x)->Unit (benchmark::kMicrosecond);

// Each page (0 LFO, 1 probability LFO, 2 sample and hold) at 700 x 370, painted at 2x.
void BM_PaintModPageAt2x (benchmark::State& state)
{
    QmDefaultLookAndFeelHolder look;
    Proc processor;
    auto& apvts = processor.getValueTreeState();
    // Declared after the processor, so the page is destroyed before the unit data it was built on.
    std::unique_ptr<juce::Component> page;

    switch (state.range (0))
    {
        case 0:
        {
            auto lfo = std::make_unique<LfoUnitPanel> (processor.lfoData[0], 0);
            lfo->setAttachments (apvts, 0);
            // Moved to the base pointer only now, because the attachment call needs the concrete
            // panel type.
            page = std::move (lfo);
            break;
        }
        case 1:
        {
            auto plfo = std::make_unique<QmMod_ProbLfoPanel> (processor.probLfoData[0], 0);
            plfo->setAttachments (apvts, 0);
            // Gives the trace something to draw: 66 values cycling through 0, 1/7 and so on up to
            // 6/7.
            for (int k = 0; k < 66; ++k)
                plfo->waveDisp.createImg ((float) (k % 7) / 7.0f);
            page = std::move (plfo);
            break;
        }
        default:
        {
            auto sah = std::make_unique<QmMod_SahPanel> (processor.sahData[0], 0);
            sah->setAttachment (apvts, 0);
            page = std::move (sah);
            break;
        }
    }

    page->setSize (700, 370);
    paintEachIteration (state, *page, 2.0f);
}
BENCHMARK (BM_PaintModPageAt2x)->Arg (0)->Arg (1)->Arg (2)->Unit (benchmark::kMicrosecond);

// One 40 ms tick of the probability LFO trace (a point added, the trace rounded).
void BM_ProbLfoTraceTick (benchmark::State& state)
{
    juce::Value level (0.5);
    QmProbLFO_WaveDispPanel display (level);
    display.stopTimer (0);
    display.setSize (234, 99);
    float v = 0.0f;

    for (auto _ : state)
    {
        // The test looks at the previous value, so the ramp passes 1 once before it restarts:
        // 0.13, 0.26, up to about 1.04, then 0.
        v = v > 1.0f ? 0.0f : v + 0.13f;
        display.createImg (v);
        benchmark::DoNotOptimize (display.getTrace());
    }
}
BENCHMARK (BM_ProbLfoTraceTick)->Unit (benchmark::kMicrosecond);

// One tick of all four sample-and-hold traces (two points each, the trace rounded).
void BM_FourSahTracesTick (benchmark::State& state)
{
    Proc processor;
    std::vector<std::unique_ptr<QmSah_WaveDispPanel>> displays;

    for (int u = 0; u < 4; ++u)
    {
        displays.push_back (std::make_unique<QmSah_WaveDispPanel> (processor.sahData[(size_t) u]));
        displays.back()->stopTimer (0);
        displays.back()->setSize (280, 250);
    }

    float v = 0.0f;
    for (auto _ : state)
    {
        v = v > 1.0f ? 0.0f : v + 0.17f;
        for (auto& d : displays)
        {
            processor.sahData[0].display1 = v;
            // Called directly with the stopped timer's id, so the tick runs inside the measured
            // loop without a message loop.
            d->timerCallback (0);
        }
    }
}
BENCHMARK (BM_FourSahTracesTick)->Unit (benchmark::kMicrosecond);
} // namespace
