#include <benchmark/benchmark.h>

#include "params/QmParamDescriptorTable.h"
#include "params/QmParamIndex.h"
#include "plugin/MidiOutputPacer.h"
#include "plugin/PluginProcessor.h"
#include "tests/plugin/PlayingHost.h"

static void constructProcessor (benchmark::State& state)
{
    for (auto _ : state)
    {
        Qmpelorin2AudioProcessor processor;
        benchmark::DoNotOptimize (&processor);
    }
}
BENCHMARK (constructProcessor)->Unit (benchmark::kMillisecond);

// What the first processor of a process pays once for the host's view of its parameters
// (steps, switches, labels); later ones share the table.
static void buildParameterDescriptors (benchmark::State& state)
{
    const QmMidiFX_ParamProfile catalogue;

    for (auto _ : state)
    {
        QmParamDescriptorTable table (catalogue);
        benchmark::DoNotOptimize (&table);
    }
}
BENCHMARK (buildParameterDescriptors)->Unit (benchmark::kMicrosecond);

// By-index writes are meant to cost the same whatever the index.
static void writeParameterByIndex (benchmark::State& state)
{
    Qmpelorin2AudioProcessor processor;
    const int index = (int) state.range (0);
    float value = 0.0f;

    for (auto _ : state)
    {
        value = value > 0.5f ? 0.0f : 1.0f;
        processor.setValueToValueTree (index, value);
        processor.undoManager.clearUndoHistory();
    }
}
BENCHMARK (writeParameterByIndex)->Arg (QmParamIndex::seq_clkmul)->Arg (QmParamIndex::fx_tp)->Arg (QmParamIndex::miditrig_lock);

static void resetAllParameters (benchmark::State& state)
{
    Qmpelorin2AudioProcessor processor;

    for (auto _ : state)
    {
        processor.setValueToValueTree (QmParamIndex::seq_clock, 2.0f);
        processor.initializeAllParamValues();
        processor.undoManager.clearUndoHistory();
    }
}
BENCHMARK (resetAllParameters)->Unit (benchmark::kMillisecond);

static void undoOfALargeTransaction (benchmark::State& state)
{
    Qmpelorin2AudioProcessor processor;

    for (auto _ : state)
    {
        state.PauseTiming();
        processor.setNewTransaction();
        for (int i = QmParamIndex::hexa_pitch1; i < QmParamIndex::hexa_pitch1 + 500; ++i)
            processor.setValueToValueTree (i, 1.0f);
        processor.setNewTransaction();
        state.ResumeTiming();

        processor.undo();
    }
}
BENCHMARK (undoOfALargeTransaction)->Unit (benchmark::kMillisecond);

namespace
{
// Times one block of 512 samples at 48000 Hz per iteration while the host plays.
void timeBlocksWhilePlaying (benchmark::State& state, Qmpelorin2AudioProcessor& processor)
{
    constexpr int blockSize = 512;

    qmtest::PlayingHead head;
    processor.setPlayHead (&head);
    processor.prepareToPlay (qmtest::PlayingHead::sampleRate, blockSize);

    juce::AudioBuffer<float> audio (2, blockSize);
    juce::MidiBuffer midi;
    midi.ensureSize (1 << 16);

    for (auto _ : state)
    {
        midi.clear();
        processor.processBlock (audio, midi);
        benchmark::DoNotOptimize (midi.getNumEvents());
        head.samples += blockSize;
    }

    processor.setPlayHead (nullptr);
}
} // namespace

// One block while the host plays, per sequencer mode.
static void processBlockWhilePlaying (benchmark::State& state)
{
    Qmpelorin2AudioProcessor processor;
    processor.setValueToValueTree (QmParamIndex::seq_mode, (float) state.range (0));
    timeBlocksWhilePlaying (state, processor);
}
BENCHMARK (processBlockWhilePlaying)->DenseRange (0, 5)->Unit (benchmark::kMicrosecond);

// The heaviest live configuration: all ten effects in the rack, four modulation units of
// different kinds running, modulation on sequencer and effect parameters, per mode.
static void processBlockWithFullRackAndModulation (benchmark::State& state)
{
    Qmpelorin2AudioProcessor processor;
    auto set = [&processor] (const juce::String& id, float value)
    {
        processor.setValueToValueTree (processor.paramProfile.getParamIndexFromString (id), value);
    };

    const float unitTypes[] = { 0.0f, 1.0f, 2.0f, (float) state.range (1) };
    for (int u = 1; u <= 4; ++u)
    {
        set ("mod_unit" + juce::String (u) + "_onoff", 1.0f);
        set ("mod_unit" + juce::String (u) + "_type", unitTypes[u - 1]);
    }

    int source = 1;
    for (const char* id : { "seq_velo", "seq_gate", "seq_shuffle", "fx_tp", "fx_oct", "fx_harm_vel1" })
    {
        set (juce::String (id) + "_modsrc1", (float) source);
        set (juce::String (id) + "_moddep1", 0.4f);
        source = source % 4 + 1;
    }

    set ("seq_mode", (float) state.range (0));
    processor.midiFxTree.setProperty ("midifx_order", "MIDIFX:10 20 30 40 50 60 70 80 90 100", nullptr);
    processor.timerCallback (Qmpelorin2AudioProcessor::rackOrderTimer);
    processor.midiFxOrderValue.getValueSource().sendChangeMessage (true);
    processor.timerCallback (Qmpelorin2AudioProcessor::pollTimer);

    timeBlocksWhilePlaying (state, processor);
}
BENCHMARK (processBlockWithFullRackAndModulation)
    ->ArgsProduct ({ benchmark::CreateDenseRange (0, 5, 1), { 3, 4 } })
    ->Unit (benchmark::kMicrosecond);

// A block of 2200 events (1100 notes), more than a host takes: the block that goes out and the
// next, which takes what waited.
static void paceAnOverFullBlock (benchmark::State& state)
{
    MidiOutputPacer pacer;
    juce::MidiBuffer input, midi;
    midi.ensureSize (1 << 16);

    for (int i = 0; i < 1100; ++i)
    {
        input.addEvent (juce::MidiMessage::noteOn (1 + i % 16, i / 16, 0.5f), i);
        input.addEvent (juce::MidiMessage::noteOff (1 + i % 16, i / 16), 2000 + i);
    }

    for (auto _ : state)
    {
        // Copied whole, as a host's buffer arrives.
        midi.data.clearQuick();
        midi.data.addArray (input.data);
        pacer.pace (midi);
        benchmark::DoNotOptimize (midi.getNumEvents());

        midi.clear();
        pacer.pace (midi);
        benchmark::DoNotOptimize (midi.getNumEvents());
    }
}
BENCHMARK (paceAnOverFullBlock)->Unit (benchmark::kMicrosecond);
