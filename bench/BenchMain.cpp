#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

// Processors need a message manager; HOME goes to a temporary folder so settings stay private.
int main (int argc, char** argv)
{
    auto home = juce::File::createTempFile ("qm-bench-home");
    home.createDirectory();
    setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);

    juce::ScopedJuceInitialiser_GUI juce;
    benchmark::Initialize (&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    home.deleteRecursively();
    return 0;
}
