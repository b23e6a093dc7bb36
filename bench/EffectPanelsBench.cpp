#include "BenchPaint.h"

#include "entry/PluginEntry.h"
#include "gui/editor/PluginEditor.h"
#include "gui/editor/QmPelorin2_MainPanel.h"

#include <memory>

// A full repaint at 2x of one effect panel as the rack shows it (all ten effects in the
// rack, the panel expanded and on), by effect type: 1 transpose, 2 harmonizer, 5 note
// chance, 6 note echo, 7 MIDI controller, 8 CC.
static void BM_EffectPanelPaintAt2x (benchmark::State& state)
{
    Qmpelorin2AudioProcessor processor { createPluginEditor };
    processor.midiFxTree.setProperty ("midifx_order", "MIDIFX:10 20 30 40 100 50 60 70 80 90", nullptr);
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());
    auto* main = dynamic_cast<Qmpelorin2AudioProcessorEditor&> (*editor).getMainPanel();
    auto& panel = main->getFxMainPanel().getRackContent().getPanel ((int) state.range (0));

    paintEachIteration (state, panel, 2.0f);
    processor.editorBeingDeleted (editor.get());
}
BENCHMARK (BM_EffectPanelPaintAt2x)->Arg (1)->Arg (2)->Arg (5)->Arg (6)->Arg (7)->Arg (8)->Unit (benchmark::kMicrosecond);
