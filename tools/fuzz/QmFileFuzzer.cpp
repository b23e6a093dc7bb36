// Damages valid files of every kind the plug-in reads and loads them through the plug-in's own
// loaders, each batch in a child process under a watchdog (see --help). Run on demand by
// scripts/fuzz-files.sh; the build only compiles it.
#include "tools/QmToolCommandLine.h"
#include "tools/fuzz/FuzzDriver.h"
#include "tools/fuzz/FuzzKind.h"
#include "tools/fuzz/FuzzLoader.h"
#include "tools/fuzz/FuzzProcess.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <fcntl.h>
#include <iostream>
#include <unistd.h>

namespace
{
// An option with a value that the main run accepts is named in four places that must agree: this
// text, valuesOf(), takes() and readOption().
void printHelp (std::ostream& out)
{
    out << "usage: qm_file_fuzzer [options]\n"
           "  --files N        damaged files in all, shared evenly by the kinds (default 10000)\n"
           "  --seed S         run seed: the same seed and output folder give the same files (default 1)\n"
           "  --out DIR        output folder (default fuzz-out): seeds, crashes, hangs, faults, summary.txt, files.tsv\n"
           "  --jobs N         child processes at once (default 3)\n"
           "  --batch N        files per child process (default 100)\n"
           "  --timeout S      seconds without an answer before a child counts as hung (default 20)\n"
           "  --kinds A,B,...  only these kinds (default all)\n"
           "  --keep N         files kept per kind of fault (default 5)\n"
           "  --settle MS      milliseconds the message loop runs after each load and save (default 3)\n"
           "  --write-only     write the damaged files into DIR/files (with files.tsv) and load none\n"
           "  --list-kinds     the kinds and what each one is\n"
           "qm_file_fuzzer --load KIND FILE [--seeds DIR] [--keep-saves] [--settle MS]\n"
           "                   load one file in this process and print what happened (--keep-saves: keep the\n"
           "                   two saves made after the load and print where)\n";
}

// Whether the watcher handed this process its pipe; decided before the framework opens
// descriptors of its own (its message queue's socket may take the same number otherwise).
bool reportsToPipe = false;

// Report lines go to the watcher's pipe when there is one, else to the standard output.
void report (const juce::String& line)
{
    // Line breaks and tabs inside a message become spaces, so that one report stays one line for a
    // reader that splits at newlines.
    const auto text = line.replaceCharacters ("\r\n\t", "   ").toStdString() + "\n";

    if (reportsToPipe)
    {
        size_t written = 0;

        // A pipe may take only part of the text at once; the loop goes on from the first byte not
        // yet written. An error drops the rest of the line.
        while (written < text.size())
        {
            const auto n = ::write (FuzzProcess::reportFd, text.data() + written, text.size() - written);

            if (n <= 0)
                break;

            written += (size_t) n;
        }
    }
    else
    {
        std::cout << text << std::flush;
    }
}

// The end line comes last, so everything between "begin 7" and "end 7 1 0.532" belongs to file 7.
// Its fields are the index, 1 for taken or 0 for refused, and the load time in milliseconds.
void reportResult (int index, const FuzzLoader::Result& result)
{
    for (const auto& message : result.messages)
        report ("message " + juce::String (index) + " " + message);

    for (const auto& fault : result.faults)
        report ("fault " + juce::String (index) + " " + fault);

    report ("end " + juce::String (index) + " " + juce::String (result.taken ? 1 : 0) + " " + juce::String (result.loadMs, 3));
}

// A home of the child's own before anything can read settings.
void privateHome (const juce::File& work)
{
    const auto home = work.getChildFile ("home-0");
    home.createDirectory();
    setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
}

// The child's main loop over a list with one file per line: index, kind and path, separated by
// tabs. Each begin line is sent before its load, so after a crash or hang the last begin without
// an end names the file that caused it.
int loadList (const juce::File& list, const juce::File& seeds, const juce::File& work, int settle)
{
    // The pipe is this process's alone: programs it starts must not hold it open.
    if (reportsToPipe)
        ::fcntl (FuzzProcess::reportFd, F_SETFD, FD_CLOEXEC);
    work.createDirectory();
    privateHome (work);

    juce::ScopedJuceInitialiser_GUI juce;
    // Declared after the framework's initialiser, so that it is destroyed before the framework
    // shuts down.
    FuzzLoader loader (work, seeds, settle);
    report ("ready 0");

    for (const auto& line : juce::StringArray::fromLines (list.loadFileAsString()))
    {
        const auto fields = juce::StringArray::fromTokens (line, "\t", {});

        // Drops lines without all three fields, an empty one included. Neither these nor lines
        // with an unknown kind produce a report.
        if (fields.size() < 3)
            continue;

        const auto* kind = findFuzzKind (fields[1]);

        if (kind == nullptr)
            continue;

        const int index = fields[0].getIntValue();
        report ("begin " + juce::String (index));
        reportResult (index, loader.load (*kind, juce::File (fields[2])));
    }

    report ("done 0");
    return 0;
}

// Writes one valid seed file per kind, then sends each through load and save and reports whether
// it came back the same. A difference shows only in the report line; the exit code stays 0.
int makeSeeds (const juce::File& seeds, const juce::File& work)
{
    if (reportsToPipe)
        ::fcntl (FuzzProcess::reportFd, F_SETFD, FD_CLOEXEC);

    work.createDirectory();
    privateHome (work);

    juce::ScopedJuceInitialiser_GUI juce;
    FuzzLoader loader (work, seeds);
    loader.writeSeeds (seeds);

    for (const auto& kind : fuzzKinds())
    {
        const auto difference = loader.roundTrip (kind, seeds.getChildFile (FuzzLoader::seedName (kind)));
        report ("roundtrip " + juce::String (kind.name) + " " + (difference.isEmpty() ? juce::String ("identical") : "differs: " + difference));
    }

    return 0;
}

// Exit code 1 means the load showed a fault. A file that is merely refused is a normal outcome and
// gives 0.
int loadOne (const FuzzKind& kind, const juce::File& file, const juce::File& seeds, bool keepWork, int settle)
{
    // createTempFile() only picks an unused path, so the folder has to be created.
    const auto work = juce::File::createTempFile ("qm-file-fuzzer");
    work.createDirectory();
    privateHome (work);
    int code = 0;

    {
        // The scope ends the loader and the framework before the work folder is deleted below.
        juce::ScopedJuceInitialiser_GUI juce;
        FuzzLoader loader (work, seeds, settle);
        const auto result = loader.load (kind, file);
        std::cout << (result.taken ? "taken" : "refused") << " in " << juce::String (result.loadMs, 2) << " ms\n";

        for (const auto& message : result.messages)
            std::cout << "message: " << message << "\n";

        for (const auto& fault : result.faults)
            std::cout << "fault: " << fault << "\n";

        code = result.faults.isEmpty() ? 0 : 1;
    }

    if (keepWork)
        std::cout << "saves kept in " << work.getChildFile ("saved").getFullPathName() << "\n";
    else
        work.deleteRecursively();

    return code;
}

// Leaves out untouched when the text is refused, so a default set beforehand survives. The upper
// limit fits an int.
bool positive (const juce::String& text, int& out)
{
    const auto n = QmToolCommandLine::wholeNumber (text.toStdString(), 1, 999999999);

    if (n.has_value())
        out = (int) *n;

    return n.has_value();
}

// How many values follow each option, the children's own included.
int valuesOf (std::string_view option)
{
    // An option missing here counts as one without values, as --write-only and --keep-saves are.
    // main() also uses the counts to step over the values that follow --load.
    static const std::map<std::string_view, int> counts {
        { "--files", 1 }, { "--seed", 1 }, { "--out", 1 }, { "--jobs", 1 }, { "--batch", 1 }, { "--timeout", 1 },
        { "--kinds", 1 }, { "--keep", 1 }, { "--settle", 1 }, { "--seeds", 1 }, { "--load", 2 },
        { "--load-list", 1 }, { "--make-seeds", 1 }, { "--work", 1 },
    };
    const auto found = counts.find (option);
    return found != counts.end() ? found->second : 0;
}

const QmToolCommandLine& commandLine()
{
    static const QmToolCommandLine line ("qm_file_fuzzer", printHelp, valuesOf);
    return line;
}

// What an option takes, as its message says; empty for an option the fuzzer does not know.
juce::String takes (const juce::String& name)
{
    // The texts complete messages such as: --jobs takes a whole number from 1 to 64, not "99". The
    // options meant for child processes are missing, so the main run refuses them as unknown.
    static const std::map<juce::String, juce::String> what {
        { "--files", "a whole number from 1 to 999999999" },
        { "--jobs", "a whole number from 1 to 64" },
        { "--batch", "a whole number from 1 to 999999999" },
        { "--timeout", "seconds, a whole number from 1 to 999999999" },
        { "--keep", "a whole number from 1 to 999999999" },
        { "--settle", "milliseconds, a whole number from 1 to 999999999" },
        { "--seed", "a whole number of up to 18 digits" },
        { "--out", "a folder" },
        { "--kinds", "kinds that --list-kinds names, separated by commas" },
    };
    const auto found = what.find (name);
    return found != what.end() ? found->second : juce::String();
}

// Reads one option's value into the options; returns what it does not take (the value, or the
// kind that --kinds names and the fuzzer does not know), nothing when it takes the value.
std::optional<juce::String> readOption (const juce::String& name, const juce::String& text, FuzzDriver::Options& options)
{
    // The result reads the other way round from a bool: nothing means success, a text is what to
    // complain about.
    const auto takenIf = [&text] (bool taken) { return taken ? std::nullopt : std::optional<juce::String> (text); };

    if (name == "--files")
        return takenIf (positive (text, options.files));
    // positive() stores the number before the limit of 64 is checked, so a refused 99 is left in
    // options.jobs. The caller gives up on any refusal, so it is not used.
    if (name == "--jobs")
        return takenIf (positive (text, options.jobs) && options.jobs <= 64);
    if (name == "--batch")
        return takenIf (positive (text, options.batch));
    if (name == "--timeout")
        return takenIf (positive (text, options.timeoutSeconds));
    if (name == "--keep")
        return takenIf (positive (text, options.keepPerFault));
    if (name == "--settle")
        return takenIf (positive (text, options.settleMs));

    if (name == "--seed")
    {
        // Unlike the counts above, a seed may be 0. Eighteen digits stay within 64 bits.
        const auto seed = QmToolCommandLine::wholeNumber (text.toStdString(), 0, 999999999999999999);
        options.seed = seed.value_or (0);
        return takenIf (seed.has_value());
    }

    if (name == "--out")
    {
        // getChildFile() also accepts an absolute path and then ignores the current folder.
        options.out = juce::File::getCurrentWorkingDirectory().getChildFile (text);
        return takenIf (text.isNotEmpty());
    }

    // Only --kinds is left at this point. Any other option added to takes() needs its own branch
    // above, or its value would be read as a list of kinds. Clearing first makes a second --kinds
    // replace the earlier one.
    options.kinds.clear();

    for (const auto& k : juce::StringArray::fromTokens (text, ",", {}))
    {
        const auto* kind = findFuzzKind (k.trim());

        if (kind == nullptr)
            return k.trim();

        options.kinds.push_back (kind);
    }

    return takenIf (! options.kinds.empty());
}

// A wrong command line: one line on stderr naming what is wrong and what it takes, exit code 2.
int refuse (const juce::String& what)
{
    return commandLine().refuse (what.toStdString());
}

} // namespace

int main (int argc, char** argv)
{
    // F_GETFD fails on a number that is not open, which makes it a test for an inherited pipe.
    reportsToPipe = ::fcntl (FuzzProcess::reportFd, F_GETFD) != -1;

    juce::StringArray args;

    for (int i = 1; i < argc; ++i)
        args.add (juce::String::fromUTF8 (argv[i]));

    // The argument after the first use of an option. It is empty when the option is absent or
    // comes last, since indexing a StringArray past its end gives an empty string.
    auto value = [&args] (const juce::String& name) { return args.indexOf (name) >= 0 ? args[args.indexOf (name) + 1] : juce::String(); };

    if (const auto helped = commandLine().answerHelp (argc, argv))
        return *helped;

    if (args.contains ("--list-kinds"))
    {
        for (const auto& kind : fuzzKinds())
            std::cout << juce::String (kind.name).paddedRight (' ', 14) << juce::String (kind.extension).paddedRight (' ', 17) << kind.about << "\n";
        return 0;
    }

    int settle = FuzzLoader::defaultSettleMs;

    // Read here for the child modes and --load, which return before the option loop; the main run
    // reads it again into its own options.
    if (args.contains ("--settle") && ! positive (value ("--settle"), settle))
        return refuse ("--settle takes " + takes ("--settle") + ", not " + value ("--settle").quoted());

    // The child modes must be handled before the option loop below, which would refuse their
    // options.
    if (args.contains ("--load-list"))
        return loadList (juce::File (value ("--load-list")), juce::File (value ("--seeds")), juce::File (value ("--work")), settle);

    if (args.contains ("--make-seeds"))
        return makeSeeds (juce::File (value ("--make-seeds")), juce::File (value ("--work")));

    if (args.contains ("--load"))
    {
        const int at = args.indexOf ("--load");
        // With --load as the last argument this looks up an empty name. The count is checked
        // before the result, so a missing file is reported first.
        const auto* kind = findFuzzKind (args[at + 1]);

        if (at + 2 >= args.size())
            return refuse ("--load needs a kind that --list-kinds names and a file");

        if (kind == nullptr)
            return refuse ("--load takes a kind that --list-kinds names, then a file, not " + args[at + 1].quoted());

        // Beside its kind and file, --load takes only what says how to load it.
        for (int i = 0; i < args.size(); ++i)
        {
            // Steps over the values of known options. With --load KIND FILE --keep-saves, i jumps
            // from 0 to 2 and the loop goes on at 3. A second --load is not at position at, so it
            // is refused.
            if (i == at || args[i] == "--seeds" || args[i] == "--settle")
                i += valuesOf (args[i].toStdString());
            else if (args[i] != "--keep-saves")
                return refuse ((args[i].startsWith ("-") ? "unknown option " + args[i] : "unknown argument " + args[i].quoted())
                               + " with --load, which takes --seeds DIR, --keep-saves and --settle MS; --help lists every option");
        }

        const auto cwd = juce::File::getCurrentWorkingDirectory();
        return loadOne (*kind, cwd.getChildFile (args[at + 2]), value ("--seeds").isEmpty() ? juce::File() : cwd.getChildFile (value ("--seeds")),
                        args.contains ("--keep-saves"), settle);
    }

    FuzzDriver::Options options;
    options.out = juce::File::getCurrentWorkingDirectory().getChildFile ("fuzz-out");

    for (int i = 0; i < args.size(); ++i)
    {
        const auto& name = args[i];

        if (name == "--write-only")
        {
            options.writeOnly = true;
            continue;
        }

        const auto what = takes (name);

        if (what.isEmpty())
            return refuse ((name.startsWith ("-") ? "unknown option " + name : "unknown argument " + name.quoted())
                           + "; --help lists every option");

        if (i + 1 >= args.size())
            return refuse (name + " needs a value: " + what);

        // Moves i onto the value, so that the loop's own step reaches the next option: --files at
        // 0, its number at 1, the next name at 2.
        const auto& text = args[++i];

        if (const auto wrong = readOption (name, text, options))
            return refuse (name + " takes " + what + ", not " + wrong->quoted());
    }

    // No --kinds means all of them. The options hold pointers into the list from fuzzKinds(), so
    // that list has to last as long as the run.
    if (options.kinds.empty())
        for (const auto& kind : fuzzKinds())
            options.kinds.push_back (&kind);

    return FuzzDriver (options).run();
}
