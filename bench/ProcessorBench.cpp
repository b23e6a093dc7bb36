#include <benchmark/benchmark.h>

#include "engine/PluginProcessor.h"

static void constructProcessor (benchmark::State& state)
{
    for (auto _ : state)
    {
        Qmpelorin2AudioProcessor processor;
        benchmark::DoNotOptimize (&processor);
    }
}
BENCHMARK (constructProcessor)->Unit (benchmark::kMillisecond);
