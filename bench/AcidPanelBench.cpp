#include "BenchPaint.h"
#include "entry/PluginEntry.h"
#include "plugin/PluginProcessor.h"
#include "gui/editor/PluginEditor.h"
#include "gui/editor/QmPelorin2_MainPanel.h"
#include "gui/editor/QmPelo2_SeqModeMainPanel.h"

#include <memory>

namespace
{
// An open editor at scale 1 and its "Acid" step editor, bound to the processor.
struct OpenAcid
{
    OpenAcid() : editor (processor.createEditorIfNeeded()) {}
    ~OpenAcid() { processor.editorBeingDeleted (editor.get()); }

    QmPelo2_AcidPanel& acid()
    {
        auto* e = dynamic_cast<Qmpelorin2AudioProcessorEditor*> (editor.get());
        return *e->getMainPanel()->getSeqModeMainPanel()->getAcidPanel();
    }

    Qmpelorin2AudioProcessor processor { createPluginEditor };
    std::unique_ptr<juce::AudioProcessorEditor> editor;
};
} // namespace

// One full paint of the "Acid" step editor (all rows, 16 columns) at scale 2.
static void BM_AcidPanelPaintAt2x (benchmark::State& state)
{
    OpenAcid open;
    paintEachIteration (state, open.acid(), 2.0f);
}
BENCHMARK (BM_AcidPanelPaintAt2x)->Unit (benchmark::kMillisecond);

// One step shift of every "Acid" row: 16 steps of pitch with both slots, octave, accent, slide,
// on/off, lock and probability written back through their parameters.
static void BM_AcidStepShift (benchmark::State& state)
{
    OpenAcid open;
    int direction = 0;

    for (auto _ : state)
    {
        open.acid().stepShift (direction);
        direction = 1 - direction;
    }
}
BENCHMARK (BM_AcidStepShift)->Unit (benchmark::kMicrosecond);
