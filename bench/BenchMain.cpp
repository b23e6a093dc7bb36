#include "tools/QmToolCommandLine.h"

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <iostream>
#include <string>
#include <unistd.h>

namespace
{
void printUsage (std::ostream& out)
{
    out << "usage: qm_bench [--benchmark_filter=REGEX] [more --benchmark_... options]\n"
           "  runs the plug-in's benchmarks (docs/performance.md); the benchmark library's options:\n"
        << std::flush;
    benchmark::PrintDefaultHelp();
}

void printHelp()
{
    printUsage (std::cout);
}

const QmToolCommandLine& commandLine()
{
    static const QmToolCommandLine line ("qm_bench", printUsage);
    return line;
}

// The library answers a value it does not know for these options with its usage on stdout and
// exit code 0, as if asked for help; they are read here first, so that such a value is named.
struct Choice
{
    std::string_view option;
    std::string_view values;   // as the message says them
    std::array<std::string_view, 4> taken;
};

const std::array<Choice, 3> choices { {
    { "--benchmark_format", "console, json or csv", { "console", "json", "csv" } },
    { "--benchmark_out_format", "console, json or csv", { "console", "json", "csv" } },
    { "--benchmark_time_unit", "ns, us, ms or s", { "ns", "us", "ms", "s" } },
} };

std::string wrongChoice (int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
    {
        const std::string_view arg (argv[i]);

        for (const auto& choice : choices)
        {
            if (arg.substr (0, choice.option.size() + 1) != std::string (choice.option) + "=")
                continue;

            const auto value = arg.substr (choice.option.size() + 1);

            if (value.empty() || std::find (choice.taken.begin(), choice.taken.end(), value) == choice.taken.end())
                return std::string (choice.option) + " takes " + std::string (choice.values) + ", not \"" + std::string (value) + "\"";
        }
    }

    return {};
}

// The benchmark library reads its options and leaves in argv what it does not know. A value
// it cannot read it names on stderr and leaves in argv too: that message is caught, so that a
// wrong command line gives one line. Returns the line, or an empty string when every argument
// was read. --help and -h are answered before, as every tool answers them.
std::string readOptions (int& argc, char** argv)
{
    if (auto wrong = wrongChoice (argc, argv); ! wrong.empty())
        return wrong;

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
    if (const auto helped = commandLine().answerHelp (argc, argv))
        return *helped;

    // A wrong command line runs no benchmark.
    if (const auto wrong = readOptions (argc, argv); ! wrong.empty())
        return commandLine().refuse (wrong);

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
