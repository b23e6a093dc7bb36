#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

#include <cstdio>
#include <iostream>
#include <string>
#include <unistd.h>

namespace
{
void printHelp()
{
    std::cout << "usage: qm_bench [--benchmark_filter=REGEX] [more --benchmark_... options]\n"
                 "  runs the plug-in's benchmarks (docs/performance.md); the benchmark library's options:\n"
              << std::flush;
    benchmark::PrintDefaultHelp();
}

// The benchmark library reads its options and leaves in argv what it does not know. A value
// it cannot read it names on stderr and leaves in argv too: that message is caught, so that a
// wrong command line gives one line. Returns the line, or an empty string when every argument
// was read. --help prints the usage and ends the process (exit code 0) in here.
std::string readOptions (int& argc, char** argv)
{
    std::fflush (stderr);
    const int saved = ::dup (STDERR_FILENO);
    std::FILE* caught = std::tmpfile();

    if (saved >= 0 && caught != nullptr)
        ::dup2 (::fileno (caught), STDERR_FILENO);

    benchmark::Initialize (&argc, argv, printHelp);

    std::string message;

    if (saved >= 0 && caught != nullptr)
    {
        std::fflush (stderr);
        ::dup2 (saved, STDERR_FILENO);
        std::rewind (caught);
        char line[512] = {};

        if (std::fgets (line, sizeof (line), caught) != nullptr)
            message = line;

        while (! message.empty() && (message.back() == '\n' || message.back() == '\r'))
            message.pop_back();
    }

    if (caught != nullptr)
        std::fclose (caught);
    if (saved >= 0)
        ::close (saved);

    if (message.empty() && argc > 1)
        message = (argv[1][0] == '-' ? "unknown option " + std::string (argv[1]) : "unknown argument \"" + std::string (argv[1]) + "\"")
                + "; it takes the benchmark library's --benchmark_... options, such as --benchmark_filter=REGEX to choose "
                  "benchmarks (--help lists them)";

    return message;
}
} // namespace

// Processors need a message manager; HOME goes to a temporary folder so settings stay private,
// and takes go under it too (its cache folder) rather than into the user's runtime folder.
int main (int argc, char** argv)
{
    // A wrong command line runs no benchmark.
    if (const auto wrong = readOptions (argc, argv); ! wrong.empty())
    {
        std::cerr << "qm_bench: " << wrong << std::endl;
        return 2;
    }

    auto home = juce::File::createTempFile ("qm-bench-home");
    home.createDirectory();
    setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
    unsetenv ("XDG_RUNTIME_DIR");
    unsetenv ("XDG_CACHE_HOME");

    {
        juce::ScopedJuceInitialiser_GUI juce;
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
    }

    home.deleteRecursively();
    return 0;
}
