#include "entry/PluginEntry.h"
#include "gui/editor/PluginEditor.h"
#include "gui/editor/QmPelorin2_MainPanel.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
const char* const allTen = "MIDIFX:10 20 30 40 100 50 60 70 80 90";
const char* const allTenReordered = "MIDIFX:20 10 30 40 100 50 60 70 80 91";
} // namespace

// One rack edit as the user sees it: the order changes (as a drop or minimise writes it),
// the rack rebuilds its list and slots and the frame lays everything out again, with all
// ten effects in the rack.
static void BM_RackRebuildAfterOrderChange (benchmark::State& state)
{
    Qmpelorin2AudioProcessor processor { createPluginEditor };
    processor.midiFxTree.setProperty ("midifx_order", allTen, nullptr);
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());
    bool flip = false;

    for (auto _ : state)
    {
        flip = ! flip;
        processor.midiFxTree.setProperty ("midifx_order", flip ? allTenReordered : allTen, nullptr);
    }

    processor.editorBeingDeleted (editor.get());
}
BENCHMARK (BM_RackRebuildAfterOrderChange)->Unit (benchmark::kMicrosecond);

// A full paint of the rack frame (all ten effects, the recorder) at the editor's scale 2.
static void BM_RackFramePaintAt2x (benchmark::State& state)
{
    Qmpelorin2AudioProcessor processor { createPluginEditor };
    processor.midiFxTree.setProperty ("midifx_order", allTen, nullptr);
    processor.setScaleFactor (2.0f);
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());
    auto* main = dynamic_cast<Qmpelorin2AudioProcessorEditor&> (*editor).getMainPanel();
    auto& frame = main->getFxMainPanel();
    juce::Image picture (juce::Image::ARGB, frame.getWidth() * 2, frame.getHeight() * 2, true);

    for (auto _ : state)
    {
        juce::Graphics g (picture);
        g.addTransform (juce::AffineTransform::scale (2.0f));
        frame.paintEntireComponent (g, true);
    }

    benchmark::DoNotOptimize (picture.getPixelAt (0, 0));
    processor.editorBeingDeleted (editor.get());
}
BENCHMARK (BM_RackFramePaintAt2x)->Unit (benchmark::kMillisecond);
