#include "entry/PluginEntry.h"
#include "gui/base/PluginEditor.h"

#include <benchmark/benchmark.h>

#include <memory>

// What opening the editor costs until everything is on screen: construction of the editor
// with all its panels, then one complete paint of the window, at scale 1 and 2 (argument:
// percent). The processor already exists, as it does in a host.
static void BM_EditorOpenToFirstPaint (benchmark::State& state)
{
    Qmpelorin2AudioProcessor processor { createPluginEditor };
    processor.setScaleFactor ((float) state.range (0) / 100.0f);

    for (auto _ : state)
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());
        auto picture = editor->createComponentSnapshot (editor->getLocalBounds());
        benchmark::DoNotOptimize (picture.getPixelAt (0, 0));

        state.PauseTiming();
        processor.editorBeingDeleted (editor.get());
        editor.reset();
        state.ResumeTiming();
    }
}
BENCHMARK (BM_EditorOpenToFirstPaint)->Arg (100)->Arg (200)->Unit (benchmark::kMillisecond);

// A full repaint of an open editor at scale 2 (2280 x 1300 pixels).
static void BM_EditorFullRepaintAt2x (benchmark::State& state)
{
    Qmpelorin2AudioProcessor processor { createPluginEditor };
    processor.setScaleFactor (2.0f);
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());
    juce::Image picture (juce::Image::ARGB, editor->getWidth(), editor->getHeight(), true);

    for (auto _ : state)
    {
        juce::Graphics g (picture);
        editor->paintEntireComponent (g, true);
    }

    benchmark::DoNotOptimize (picture.getPixelAt (0, 0));
    processor.editorBeingDeleted (editor.get());
}
BENCHMARK (BM_EditorFullRepaintAt2x)->Unit (benchmark::kMillisecond);
