#include "BenchPaint.h"
#include "entry/PluginEntry.h"
#include "plugin/PluginProcessor.h"
#include "gui/editor/PluginEditor.h"
#include "gui/editor/QmPelorin2_MainPanel.h"
#include "gui/editor/QmPelo2_SeqModeMainPanel.h"

#include <memory>

namespace
{
// A processor with its editor open, as a host has it.
struct OpenEditor
{
    OpenEditor() { editor.reset (processor.createEditorIfNeeded()); }
    ~OpenEditor() { processor.editorBeingDeleted (editor.get()); }

    QmPelo2_SeqModeMainPanel& frame()
    {
        return *dynamic_cast<Qmpelorin2AudioProcessorEditor&> (*editor).getMainPanel()->getSeqModeMainPanel();
    }

    Qmpelorin2AudioProcessor processor { createPluginEditor };
    std::unique_ptr<juce::AudioProcessorEditor> editor;
};
} // namespace

// One full repaint of the sequencer frame (1140 x 417 design units) at scale 2: background,
// control panel, clock, mode and page selectors and the pages on show.
static void BM_PaintSeqFrameAt2x (benchmark::State& state)
{
    OpenEditor open;
    paintEachIteration (state, open.frame(), 2.0f);
}
BENCHMARK (BM_PaintSeqFrameAt2x)->Unit (benchmark::kMicrosecond);

// One mode switch as the mode selector reports it: mode tabs, the editor's pitch names, the
// control page and the velocity and gate choices.
static void BM_SeqModeIsChanged (benchmark::State& state)
{
    OpenEditor open;
    auto& frame = open.frame();
    int mode = 0;

    for (auto _ : state)
    {
        mode = (mode + 1) % 6;
        frame.seqModeIsChanged (mode);
    }
}
BENCHMARK (BM_SeqModeIsChanged)->Unit (benchmark::kMicrosecond);
