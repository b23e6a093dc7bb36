#include "plugin/PluginProcessor.h"

#include "bench/floor/QmFloorEditor.h"

// The do-nothing floor for the block benchmarks: the plug-in's own processor, with all its
// parameters, state and start-up, whose block only silences its output. Through a VST3 host
// its block costs what the framework's wrapper and the host's parameter handling cost, the
// floor that the plug-in's own block work sits on (scripts/bench-compare.sh). Its editor is
// the framework's alone (QmFloorEditor), the floor of a cold editor open.
namespace
{
class QmFloorProcessor final : public Qmpelorin2AudioProcessor
{
public:
    QmFloorProcessor()
        : Qmpelorin2AudioProcessor ([] (Qmpelorin2AudioProcessor& owner) -> juce::AudioProcessorEditor* { return new QmFloorEditor (owner); })
    {
    }

    void processBlock (juce::AudioBuffer<float>& audio, juce::MidiBuffer&) override { audio.clear(); }
};
} // namespace

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new QmFloorProcessor();
}
