#pragma once

#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

// What every tool of the project does with its command line before anything else, so that
// they all answer alike: --help or -h prints the usage on stdout (exit code 0) wherever it
// stands, unless it is an option's value; a command line the tool cannot take is said in one
// or two lines on stderr that start with the tool's name, and the tool ends with exit code 2
// having run nothing. Each tool keeps its own options, usage and texts; this holds only what
// they share. Plain C++, so that the benchmarks use it as the tools do.
class QmToolCommandLine
{
public:
    // Writes the usage, starting with a line "usage: TOOL ...".
    using Usage = std::function<void (std::ostream&)>;
    // How many of the arguments after an option are that option's values (0 for a switch, an
    // argument that is no option, or an option the tool does not know).
    using ValuesOf = std::function<int (std::string_view argument)>;

    QmToolCommandLine (std::string toolName, Usage usage, ValuesOf valuesOf = {});

    // Whether the arguments ask for the usage: --help or -h standing where an option may.
    bool asksForHelp (int argc, const char* const* argv) const;

    // Asked for it, prints the usage on out and returns the exit code 0; otherwise nothing.
    std::optional<int> answerHelp (int argc, const char* const* argv, std::ostream& out = std::cout) const;

    // The first argument from index first on that starts with "-", for the tools that take
    // file names only; nothing when there is none.
    static std::optional<std::string> firstOption (int argc, const char* const* argv, int first = 1);

    // Says on err what is wrong, "TOOL: what", and the next line when one is given; returns
    // the exit code 2.
    int refuse (std::string_view what, std::string_view nextLine = {}, std::ostream& err = std::cerr) const;

    // The same for a message that sends the reader on to the usage: "TOOL: what (--help shows
    // the usage)".
    int refuseWithHelp (std::string_view what, std::ostream& err = std::cerr) const;

    // A whole number written in decimal digits alone (no sign, blank or other character), at
    // most 18 of them after any leading zeros, from lo to hi; nothing for any other text.
    static std::optional<long long> wholeNumber (std::string_view text, long long lo, long long hi);

private:
    std::string toolName;
    Usage usage;
    ValuesOf valuesOf;
};
