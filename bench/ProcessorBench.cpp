#include <benchmark/benchmark.h>

#include "engine/PluginProcessor.h"
#include "params/QmParamIndex.h"

static void constructProcessor (benchmark::State& state)
{
    for (auto _ : state)
    {
        Qmpelorin2AudioProcessor processor;
        benchmark::DoNotOptimize (&processor);
    }
}
BENCHMARK (constructProcessor)->Unit (benchmark::kMillisecond);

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
