#include "BenchPaint.h"
#include "entry/PluginEntry.h"
#include "plugin/PluginProcessor.h"
#include "gui/editor/PluginEditor.h"
#include "gui/editor/QmPelorin2_MainPanel.h"
#include "gui/editor/QmPelo2_SeqModeMainPanel.h"

#include <memory>

namespace
{
// An open editor at scale 1 with its sequencer frame, bound to the processor.
struct OpenFrame
{
    OpenFrame() : editor (processor.createEditorIfNeeded()) {}
    ~OpenFrame() { processor.editorBeingDeleted (editor.get()); }

    QmPelo2_SeqModeMainPanel& frame()
    {
        auto* e = dynamic_cast<Qmpelorin2AudioProcessorEditor*> (editor.get());
        return *e->getMainPanel()->getSeqModeMainPanel();
    }

    Qmpelorin2AudioProcessor processor { createPluginEditor };
    std::unique_ptr<juce::AudioProcessorEditor> editor;
};
} // namespace

// The Euclid rings rebuilt at 2x (four rings of 16, 8, 12 and 8 points), as after a pattern,
// size or colour change.
static void BM_EuclidRingsRebuildAt2x (benchmark::State& state)
{
    OpenFrame open;
    auto& rings = open.frame().getEuclidPanel()->getDisplay();
    rings.setSize (266, 262); // its size in the editor at the design scale
    juce::Image image (juce::Image::ARGB, 2 * rings.getWidth(), 2 * rings.getHeight(), true, juce::SoftwareImageType());

    for (auto _ : state)
    {
        juce::Graphics g (image);
        rings.renderRings (g, 2.0f);
        benchmark::ClobberMemory();
    }
}
BENCHMARK (BM_EuclidRingsRebuildAt2x)->Unit (benchmark::kMicrosecond);

// One step of the Euclid display at 2x: the cached rings copied and four marks drawn.
static void BM_EuclidStepMarkAt2x (benchmark::State& state)
{
    OpenFrame open;
    auto& rings = open.frame().getEuclidPanel()->getDisplay();
    rings.setSize (266, 262);
    rings.createMarkedPicture (0, 2.0f);
    int step = 0;

    for (auto _ : state)
    {
        rings.createMarkedPicture (++step & 15, 2.0f);
        benchmark::ClobberMemory();
    }
}
BENCHMARK (BM_EuclidStepMarkAt2x)->Unit (benchmark::kMicrosecond);

// The Hexa hexagon picture (lines, seven cells, numbered circles) rebuilt at 2x.
static void BM_HexaPictureAt2x (benchmark::State& state)
{
    OpenFrame open;
    auto& hexagon = open.frame().getHexaPanel()->getHexagon();
    hexagon.setSize (264, 264);
    juce::Image image (juce::Image::ARGB, 2 * hexagon.getWidth(), 2 * hexagon.getHeight(), true, juce::SoftwareImageType());

    for (auto _ : state)
    {
        juce::Graphics g (image);
        hexagon.renderHexagon (g, 2.0f);
        benchmark::ClobberMemory();
    }
}
BENCHMARK (BM_HexaPictureAt2x)->Unit (benchmark::kMicrosecond);
