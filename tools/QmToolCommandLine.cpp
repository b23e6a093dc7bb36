/*
 * Answers requests for help, words refusals and reads whole numbers strictly. answerHelp gives an
 * empty result when the tool should go on, and an exit code when it should end. refuseWithHelp
 * only lengthens the message and hands it to refuse, so both write in one form and return 2.
 */
#include "tools/QmToolCommandLine.h"

#include <algorithm>
#include <utility>

QmToolCommandLine::QmToolCommandLine (std::string toolName_, Usage usage_, ValuesOf valuesOf_)
    : toolName (std::move (toolName_)), usage (std::move (usage_)), valuesOf (std::move (valuesOf_))
{
}

bool QmToolCommandLine::asksForHelp (int argc, const char* const* argv) const
{
    // Index 0 is the program's own name. A negative count from valuesOf is taken as 0, since
    // stepping back would read the same option again without end.
    for (int i = 1; i < argc; ++i)
    {
        const std::string_view arg (argv[i]);

        if (arg == "--help" || arg == "-h")
            return true;

        // An option's values are read as values, "-h" typed as a text among them.
        if (valuesOf)
            i += std::max (0, valuesOf (arg));
    }

    return false;
}

std::optional<int> QmToolCommandLine::answerHelp (int argc, const char* const* argv, std::ostream& out) const
{
    if (! asksForHelp (argc, argv))
        return std::nullopt;

    usage (out);
    out << std::flush;
    return 0;
}

std::optional<std::string> QmToolCommandLine::firstOption (int argc, const char* const* argv, int first)
{
    for (int i = first; i < argc; ++i)
        if (argv[i][0] == '-')
            return std::string (argv[i]);

    return std::nullopt;
}

int QmToolCommandLine::refuse (std::string_view what, std::string_view nextLine, std::ostream& err) const
{
    err << toolName << ": " << what << "\n";

    if (! nextLine.empty())
        err << nextLine << "\n";

    err << std::flush;
    return 2;
}

int QmToolCommandLine::refuseWithHelp (std::string_view what, std::ostream& err) const
{
    return refuse (std::string (what) + " (--help shows the usage)", {}, err);
}

std::optional<long long> QmToolCommandLine::wholeNumber (std::string_view text, long long lo, long long hi)
{
    // Leading zeros aside, 18 digits always fit; more lie beyond any range a tool takes, and
    // might not fit.
    const auto first = text.find_first_not_of ('0');
    const auto digits = first == std::string_view::npos ? std::string_view() : text.substr (first);

    // The text itself is tested for emptiness, not digits: "000" leaves no digits either, yet is
    // the number 0. "007" leaves "7" and gives 7.
    if (text.empty() || text.find_first_not_of ("0123456789") != std::string_view::npos || digits.size() > 18)
        return std::nullopt;

    long long n = 0;

    for (const char c : digits)
        n = n * 10 + (c - '0');

    return n >= lo && n <= hi ? std::optional<long long> (n) : std::nullopt;
}
