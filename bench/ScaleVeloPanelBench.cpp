#include "entry/PluginEntry.h"
#include "gui/editor/PluginEditor.h"
#include "gui/editor/QmPelorin2_MainPanel.h"
#include "midifx/QmVeloCurve.h"
#include "gui/midifx/QmMidiFX_Scaler.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
// An editor at scale 2 with the scale, velocity and second scale effects in the rack.
struct ThreePanels
{
    Qmpelorin2AudioProcessor processor { createPluginEditor };
    std::unique_ptr<juce::AudioProcessorEditor> editor;

    ThreePanels()
    {
        processor.midiFxTree.setProperty ("midifx_order", "MIDIFX:40 50 100", nullptr);
        processor.setScaleFactor (2.0f);
        editor.reset (processor.createEditorIfNeeded());
    }

    ~ThreePanels() { processor.editorBeingDeleted (editor.get()); }

    QmMidiFxPanelBase& panel (int type)
    {
        return dynamic_cast<Qmpelorin2AudioProcessorEditor&> (*editor).getMainPanel()->getFxMainPanel().getRackContent().getPanel (type);
    }
};

void paintAt2x (juce::Component& c, juce::Image& picture)
{
    juce::Graphics g (picture);
    g.addTransform (juce::AffineTransform::scale (2.0f));
    c.paintEntireComponent (g, true);
}
} // namespace

// The table of a 32-point curve with curve and break points, as every curve edit computes it.
static void BM_VeloCurveTableOf32Points (benchmark::State& state)
{
    std::vector<QmVeloCurve::Point> points;

    for (int i = 0; i < 32; ++i)
        points.push_back ({ (float) i / 31.0f, 0.5f + 0.45f * std::sin ((float) i), i == 0 || i == 31 || i % 3 != 0 });

    for (auto _ : state)
        benchmark::DoNotOptimize (QmVeloCurve::makeTable (points));
}
BENCHMARK (BM_VeloCurveTableOf32Points)->Unit (benchmark::kMicrosecond);

// One click on the map, the map written and handed on, and the map editor repainted at 2x.
static void BM_ScaleMapClickThroughRepaintAt2x (benchmark::State& state)
{
    ThreePanels rig;
    auto& map = dynamic_cast<QmMidiFX_Scaler&> (rig.panel (3)).mapEditor;
    juce::Image picture (juce::Image::ARGB, map.getWidth() * 2, map.getHeight() * 2, true);
    const auto cell = QmScaleMap::cellBounds (map.getWidth(), map.getHeight(), 1, 2).getCentre().toFloat();
    const juce::MouseEvent click (juce::Desktop::getInstance().getMainMouseSource(), cell, {}, 1.0f, 0.0f, 0.0f, 0.0f,
                                  0.0f, &map, &map, juce::Time(), cell, juce::Time(), 1, false);

    for (auto _ : state)
    {
        map.mouseDown (click);
        paintAt2x (map, picture);
    }

    benchmark::DoNotOptimize (picture.getPixelAt (0, 0));
}
BENCHMARK (BM_ScaleMapClickThroughRepaintAt2x)->Unit (benchmark::kMicrosecond);

// A full paint of each of the three panels at 2x (3 scale, 4 velocity, 9 second scale).
static void BM_EffectPanelPaintAt2x (benchmark::State& state)
{
    ThreePanels rig;
    auto& panel = rig.panel ((int) state.range (0));
    juce::Image picture (juce::Image::ARGB, panel.getWidth() * 2, panel.getHeight() * 2, true);

    for (auto _ : state)
        paintAt2x (panel, picture);

    benchmark::DoNotOptimize (picture.getPixelAt (0, 0));
}
BENCHMARK (BM_EffectPanelPaintAt2x)->Arg (3)->Arg (4)->Arg (9)->Unit (benchmark::kMicrosecond);
