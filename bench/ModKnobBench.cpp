#include <benchmark/benchmark.h>

#include "gui/editor/PluginEditor.h"
#include "gui/widgets/QmModulatableKnob.h"
#include "plugin/PluginProcessor.h"

#include <memory>
#include <vector>

namespace
{
// The identifiers of parameters with two modulation slots, in catalogue order.
juce::StringArray twoSlotParameters (Qmpelorin2AudioProcessor& processor, int count)
{
    juce::StringArray ids;

    for (auto* p : processor.getParameters())
        if (auto* withId = dynamic_cast<juce::AudioProcessorParameterWithID*> (p))
            if (withId->paramID.endsWith ("_modsrc2") && ids.size() < count)
                ids.add (withId->paramID.dropLastCharacters (8));

    return ids;
}

// One bound 60 x 100 knob with both arcs (a unit and a macro source), painted with its three
// children by the software renderer at the editor scale given (1x, 2x), as a repaint does.
void BM_PaintBoundModKnobBothArcs (benchmark::State& state)
{
    Qmpelorin2AudioProcessor processor;
    Qmpelorin2AudioProcessorEditor editor (processor);
    QmModulatableKnob knob;
    knob.valueKnob.setName ("TP");
    knob.setBounds (0, 0, 60, 100);
    knob.setAttachments (processor.getValueTreeState(), "fx_tp");
    knob.setAllVals ({ 3.0, 2.0, 0.6, 7.0, -0.4 });

    const int scale = (int) state.range (0);
    juce::Image image (juce::Image::ARGB, 60 * scale, 100 * scale, true, juce::SoftwareImageType());
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale ((float) scale));

    for (auto _ : state)
    {
        knob.paintEntireComponent (g, true);
        benchmark::ClobberMemory();
    }
}

// A panel's worth of knobs built, laid out and bound to their parameters and companions, with
// the editor open (styles and themes already exist), then destroyed.
void BM_BuildAndBind100Knobs (benchmark::State& state)
{
    Qmpelorin2AudioProcessor processor;
    Qmpelorin2AudioProcessorEditor editor (processor);
    auto& tree = processor.getValueTreeState();
    const auto ids = twoSlotParameters (processor, 100);

    for (auto _ : state)
    {
        juce::Component panel;
        std::vector<std::unique_ptr<QmModulatableKnob>> knobs;

        for (int i = 0; i < ids.size(); ++i)
        {
            auto& knob = *knobs.emplace_back (std::make_unique<QmModulatableKnob>());
            panel.addAndMakeVisible (knob);
            knob.setBounds ((i % 10) * 60, (i / 10) * 100, 60, 100);
            knob.setAttachments (tree, ids[i]);
        }

        benchmark::DoNotOptimize (knobs.data());
    }

    state.counters["knobs"] = (double) ids.size();
}
} // namespace

BENCHMARK (BM_PaintBoundModKnobBothArcs)->Arg (1)->Arg (2)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_BuildAndBind100Knobs)->Unit (benchmark::kMillisecond);
