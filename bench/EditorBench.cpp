#include "entry/PluginEntry.h"
#include "gui/editor/PluginEditor.h"
#include "gui/editor/QmPelo2_SeqModeMainPanel.h"
#include "gui/editor/QmPelorin2_MainPanel.h"

#include <benchmark/benchmark.h>

#include <memory>

// Closes an editor as a host does, outside the timed part.
static void closeUntimed (benchmark::State& state, Qmpelorin2AudioProcessor& processor,
                          std::unique_ptr<juce::AudioProcessorEditor>& editor)
{
    state.PauseTiming();
    processor.editorBeingDeleted (editor.get());
    editor.reset();
    state.ResumeTiming();
}

// What opening the editor costs until everything is on screen: construction of the editor
// with the panels it shows, then one complete paint of the window, at scale 1 and 2 (argument:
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

        closeUntimed (state, processor, editor);
    }
}
BENCHMARK (BM_EditorOpenToFirstPaint)->Arg (100)->Arg (200)->Unit (benchmark::kMillisecond);

// The first show of the floating modulation window in an open editor, which builds its content,
// then one paint of the editor with it (scale 1).
static void BM_ModWindowFirstShow (benchmark::State& state)
{
    Qmpelorin2AudioProcessor processor { createPluginEditor };
    processor.setScaleFactor (1.0f);

    for (auto _ : state)
    {
        state.PauseTiming();
        std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());
        auto* frame = dynamic_cast<Qmpelorin2AudioProcessorEditor&> (*editor).getMainPanel()->getSeqModeMainPanel();
        state.ResumeTiming();

        frame->openModFloatWndw (0);
        auto picture = editor->createComponentSnapshot (editor->getLocalBounds());
        benchmark::DoNotOptimize (picture.getPixelAt (0, 0));

        closeUntimed (state, processor, editor);
    }
}
BENCHMARK (BM_ModWindowFirstShow)->Unit (benchmark::kMillisecond);

// A full repaint of an open editor at scale 1 and 2 (argument: percent; 1140 x 650 and 2280 x
// 1300 pixels).
static void BM_EditorFullRepaint (benchmark::State& state)
{
    Qmpelorin2AudioProcessor processor { createPluginEditor };
    processor.setScaleFactor ((float) state.range (0) / 100.0f);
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
BENCHMARK (BM_EditorFullRepaint)->Arg (100)->Arg (200)->Unit (benchmark::kMillisecond);

namespace juce
{
// The framework's dispatch step on Linux, without the modal loops this build leaves out.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace
{
// Stands in for the editor's picture cache: every repaint that reaches the editor, from any
// child, passes through invalidate, so it records what an idle editor asks to redraw.
struct RepaintRecorder : juce::CachedComponentImage
{
    void paint (juce::Graphics&) override {}
    bool invalidateAll() override
    {
        ++requests;
        area += 1140.0 * 650.0;
        return true;
    }
    bool invalidate (const juce::Rectangle<int>& r) override
    {
        ++requests;
        area += (double) r.getWidth() * (double) r.getHeight();
        return true;
    }
    void releaseResources() override {}

    int requests = 0;
    double area = 0.0;
};
} // namespace

// An idle editor with the transport stopped (the host still calls the processor every 10 ms),
// left alone for a second per iteration: how many repaint requests reach the window per
// second and how much of the window they cover (in editor areas per second). Only the meters
// and lights that follow the engine should ask.
static void BM_EditorIdleRepaints (benchmark::State& state)
{
    Qmpelorin2AudioProcessor processor { createPluginEditor };
    processor.setScaleFactor (1.0f);
    processor.prepareToPlay (48000.0, 480);
    juce::AudioBuffer<float> audio (2, 480);
    juce::MidiBuffer midi;
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());
    editor->setVisible (true);
    auto* recorder = new RepaintRecorder();
    editor->setCachedComponentImage (recorder);

    const auto runFor = [&] (int ms)
    {
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) ms;
        auto nextBlock = juce::Time::getMillisecondCounter();
        while (juce::Time::getMillisecondCounter() < end)
        {
            if (juce::Time::getMillisecondCounter() >= nextBlock)
            {
                midi.clear();
                processor.processBlock (audio, midi);
                nextBlock += 10;
            }
            if (! juce::dispatchNextMessageOnSystemQueue (true))
                juce::Thread::sleep (1);
        }
    };

    runFor (1500); // the start-up refreshes settle
    recorder->requests = 0;
    recorder->area = 0.0;
    double seconds = 0.0;

    for (auto _ : state)
    {
        runFor (1000);
        seconds += 1.0;
    }

    state.counters["repaints_per_s"] = recorder->requests / seconds;
    state.counters["editor_areas_per_s"] = recorder->area / (1140.0 * 650.0) / seconds;
    editor->setCachedComponentImage (nullptr);
    processor.editorBeingDeleted (editor.get());
}
BENCHMARK (BM_EditorIdleRepaints)->Iterations (3)->Unit (benchmark::kMillisecond);
