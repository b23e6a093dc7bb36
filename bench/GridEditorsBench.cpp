#include "BenchPaint.h"
#include "entry/PluginEntry.h"
#include "plugin/PluginProcessor.h"
#include "gui/editor/PluginEditor.h"
#include "gui/editor/QmPelorin2_MainPanel.h"
#include "gui/seq/M5816Seq_StepActPopupWndw.h"
#include "gui/editor/QmPelo2_SeqModeMainPanel.h"

#include <memory>

namespace
{
// An open editor at scale 1 showing "M5816", with a sub-step count of every kind.
struct OpenM5816
{
    OpenM5816() : editor (processor.createEditorIfNeeded())
    {
        auto& state = processor.getValueTreeState();
        auto set = [&] (const juce::String& id, float v)
        {
            auto* p = state.getParameter (id);
            p->setValueNotifyingHost (p->convertTo0to1 (v));
        };

        set ("seq_mode", 2.0f);
        for (int s = 1; s <= 16; ++s)
        {
            set ("m5816_scount" + juce::String (s), (float) ((s - 1) % 7));
            set ("m5816_step" + juce::String (s) + "_subconnect1", (float) (s % 3 == 0));
        }

        for (int s = 0; s < 16; ++s)
            m5816().getSubStepRow().getUnit (s).calcGuiBaseStuff();
    }

    ~OpenM5816() { processor.editorBeingDeleted (editor.get()); }

    QmPelo2_M5816Panel& m5816()
    {
        auto* e = dynamic_cast<Qmpelorin2AudioProcessorEditor*> (editor.get());
        return *e->getMainPanel()->getSeqModeMainPanel()->getM5816Panel();
    }

    Qmpelorin2AudioProcessor processor { createPluginEditor };
    std::unique_ptr<juce::AudioProcessorEditor> editor;
};
} // namespace

// One full paint of the "M5816" step editor (all rows, 16 sub-step pictures) at scale 2.
static void BM_M5816PanelPaintAt2x (benchmark::State& state)
{
    OpenM5816 open;
    paintEachIteration (state, open.m5816(), 2.0f);
}
BENCHMARK (BM_M5816PanelPaintAt2x)->Unit (benchmark::kMillisecond);

// What a press on a sub-step cell costs before the box shows: the step-action window built,
// bound to its step's eight parameters, laid out with its bars, and painted once at scale 2.
static void BM_StepActWindowOpen (benchmark::State& state)
{
    OpenM5816 open;
    auto& cell = open.m5816().getSubStepRow().getUnit (6);
    juce::Image image (juce::Image::ARGB, 2 * cell.getWindowSize().getWidth(), 2 * cell.getWindowSize().getHeight(), true,
                       juce::SoftwareImageType());

    for (auto _ : state)
    {
        M5816Seq_StepActPopupWndw window (cell.colorIndex, cell);
        window.setAttachments (open.processor.getValueTreeState(), cell.stepIndex);
        window.setSize (cell.getWindowSize().getWidth(), cell.getWindowSize().getHeight());
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale (2.0f));
        window.paintEntireComponent (g, false);
        benchmark::ClobberMemory();
    }
}
BENCHMARK (BM_StepActWindowOpen)->Unit (benchmark::kMicrosecond);
