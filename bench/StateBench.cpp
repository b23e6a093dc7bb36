/*
 * Times how long the processor takes to save and to load its whole state, using processors that
 * fillFullState has filled from a seed.
 */
#include <benchmark/benchmark.h>

#include "FullState.h"

namespace
{
juce::MemoryBlock fullState (int seed)
{
    Qmpelorin2AudioProcessor source;
    qmbench::fillFullState (source, seed);
    juce::MemoryBlock block;
    source.getStateInformation (block);
    return block;
}
} // namespace

static void saveFullState (benchmark::State& state)
{
    Qmpelorin2AudioProcessor processor;
    qmbench::fillFullState (processor, 0);

    for (auto _ : state)
    {
        // A fresh block for each pass keeps its allocation in the measured time, and no pass
        // inherits the room of the one before.
        juce::MemoryBlock block;
        processor.getStateInformation (block);
        benchmark::DoNotOptimize (block.getData());
    }
}
BENCHMARK (saveFullState)->Unit (benchmark::kMillisecond);

// Two different full states in turn, so every load changes every value.
static void loadFullState (benchmark::State& state)
{
    const juce::MemoryBlock states[] = { fullState (0), fullState (1) };
    Qmpelorin2AudioProcessor processor;
    int next = 0;

    for (auto _ : state)
    {
        const auto& block = states[next];
        processor.setStateInformation (block.getData(), (int) block.getSize());
        // Flips between 0 and 1: the loads take seed 0, seed 1, seed 0 and so on.
        next = 1 - next;
    }
}
BENCHMARK (loadFullState)->Unit (benchmark::kMillisecond);
