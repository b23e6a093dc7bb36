#include "BenchPaint.h"

#include "plugin/PluginProcessor.h"
#include "gui/styles/QmDefaultLookAndFeelHolder.h"
#include "modulation/QmMPE_EnvShape.h"
#include "gui/modulation/QmMod2_MpePanel.h"
#include "gui/modulation/QmMod_StepLfoPanel.h"

#include <array>

namespace
{
using Proc = Qmpelorin2AudioProcessor;
using Shape = QmMPE_EnvShape;

// The closed outline of points laid out on a field of the editor's size (576 x 155).
juce::Path outlineOf (std::vector<Shape::Point> points)
{
    std::sort (points.begin(), points.end(), [] (auto& a, auto& b) { return a.x < b.x; });
    std::vector<Shape::Placed> placed;

    for (const auto& p : points)
        placed.push_back ({ p.isBreak, { (int) (576.0f * p.x) - 8, (int) (155.0f * p.y) - 8, 17, 17 } });

    auto path = Shape::buildOutline (placed, 576.0f, 155.0f);
    path.closeSubPath();
    return path;
}

// Sampling the 1024-value table: arg 0 a random envelope (2 to 11 break points and as many
// curve points at most), arg 1 the largest number of points a load keeps, all curve points.
void BM_SampleEnvelopeTable (benchmark::State& state)
{
    std::vector<Shape::Point> points;
    juce::Random random (11);

    if (state.range (0) == 0)
    {
        points = Shape::randomPoints (random);
    }
    else
    {
        for (int i = 0; i < Shape::maxPoints; ++i)
            points.push_back ({ i % 2 == 0, random.nextFloat(), random.nextFloat() });
    }

    const auto outline = outlineOf (points);
    std::array<float, Shape::tableSize> table {};

    for (auto _ : state)
    {
        Shape::sampleTable (outline, 576.0f, 155.0f, table.data(), (int) table.size());
        benchmark::DoNotOptimize (table.data());
    }
}
BENCHMARK (BM_SampleEnvelopeTable)->Arg (0)->Arg (1)->Unit (benchmark::kMicrosecond);

// Each editor at the window's page size (640 x 300), painted at 2x: arg 0 the envelope editor
// with a random envelope, arg 1 the step LFO editor with a mixed pattern.
void BM_PaintModEditorAt2x (benchmark::State& state)
{
    QmDefaultLookAndFeelHolder look;
    Proc processor;
    auto& apvts = processor.getValueTreeState();
    std::unique_ptr<juce::Component> page;

    if (state.range (0) == 0)
    {
        auto mpe = std::make_unique<QmMod2_MpePanel> (processor.mpeData[0], 0);
        mpe->setAttachment (apvts, 0);
        mpe->getEnvPanel().getField().randomizeBreakCurvePoints();
        page = std::move (mpe);
    }
    else
    {
        for (int i = 1; i <= 16; ++i)
        {
            auto* level = apvts.getParameter ("mod1_slfo_vl" + juce::String (i));
            auto* wave = apvts.getParameter ("mod1_slfo_w" + juce::String (i));
            level->setValueNotifyingHost ((float) (i % 5) / 4.0f);
            wave->setValueNotifyingHost (wave->convertTo0to1 ((float) (i % 13)));
        }

        auto slfo = std::make_unique<QmMod_StepLfoPanel> (processor.stepLfoData[0], 0);
        slfo->setAttachments (apvts, 0);
        page = std::move (slfo);
    }

    page->setSize (640, 300);
    paintEachIteration (state, *page, 2.0f);
}
BENCHMARK (BM_PaintModEditorAt2x)->Arg (0)->Arg (1)->Unit (benchmark::kMicrosecond);
} // namespace
