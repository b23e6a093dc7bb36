#include "BenchPaint.h"
#include "entry/PluginEntry.h"
#include "gui/editor/PluginEditor.h"
#include "plugin/PluginProcessor.h"

#include <memory>

// One full repaint of the "Midi Input Map" window at scale 2 on a 1140 x 650 editor: title bar,
// the 128-key keyboard, octave names, the two brackets, the trigger leader and the boxes.
static void BM_PaintMidiMapWindowAt2x (benchmark::State& state)
{
    Qmpelorin2AudioProcessor processor { createPluginEditor };
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());
    auto& e = dynamic_cast<Qmpelorin2AudioProcessorEditor&> (*editor);
    e.openMidiMapWndw();

    paintEachIteration (state, e.getMidiMapWindow(), 2.0f);

    processor.editorBeingDeleted (editor.get());
}
BENCHMARK (BM_PaintMidiMapWindowAt2x)->Unit (benchmark::kMicrosecond);
