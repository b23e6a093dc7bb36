#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

// Processors need a message manager; HOME goes to a temporary folder so settings stay private,
// and takes go under it too (its cache folder) rather than into the user's runtime folder.
int main (int argc, char** argv)
{
    auto home = juce::File::createTempFile ("qm-bench-home");
    home.createDirectory();
    setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
    unsetenv ("XDG_RUNTIME_DIR");
    unsetenv ("XDG_CACHE_HOME");

    juce::ScopedJuceInitialiser_GUI juce;
    benchmark::Initialize (&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    home.deleteRecursively();
    return 0;
}
