// What the tools share of their command lines: --help or -h asks for the usage only where an
// option may stand, never as an option's value; and a number is read as digits alone, within
// its range, whatever the text around it or its length.
#include "tools/QmToolCommandLine.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace
{
// A tool whose --text takes one value and --load two.
QmToolCommandLine toolWithValues()
{
    return QmToolCommandLine ("qm_tool", [] (std::ostream& out) { out << "usage: qm_tool [options]\n"; },
                              [] (std::string_view arg) { return arg == "--text" ? 1 : arg == "--load" ? 2 : 0; });
}

bool asksForHelp (const QmToolCommandLine& tool, std::vector<const char*> args)
{
    args.insert (args.begin(), "qm_tool");
    return tool.asksForHelp ((int) args.size(), args.data());
}
} // namespace

TEST (ToolCommandLine, helpIsAskedForWhereAnOptionMayStandNotAsAValue)
{
    struct Case
    {
        std::vector<const char*> args;
        bool asks;
    };

    const std::vector<Case> cases {
        { {}, false },
        { { "--help" }, true },
        { { "-h" }, true },
        { { "file", "--bars", "0", "--help" }, true },
        { { "--text", "-h" }, false },
        { { "--text", "--help" }, false },
        { { "--text", "-h", "-h" }, true },
        { { "--load", "kind", "-h" }, false },
        { { "--load", "kind", "file", "--help" }, true },
        { { "--helpful", "-help", "-hh", "--h" }, false },
    };

    const auto tool = toolWithValues();

    for (const auto& c : cases)
    {
        std::string line;
        for (const auto* a : c.args)
            line += std::string (" ") + a;

        EXPECT_EQ (asksForHelp (tool, c.args), c.asks) << "qm_tool" << line;
    }

    // Asked, the usage goes to the stream given with exit code 0; not asked, nothing is written.
    std::ostringstream out;
    const char* helped[] { "qm_tool", "-h" };
    const char* notHelped[] { "qm_tool", "--text", "-h" };
    EXPECT_EQ (tool.answerHelp (2, helped, out), std::optional<int> (0));
    EXPECT_EQ (out.str(), "usage: qm_tool [options]\n");
    out.str ({});
    EXPECT_EQ (tool.answerHelp (3, notHelped, out), std::nullopt);
    EXPECT_EQ (out.str(), "");
}

TEST (ToolCommandLine, wholeNumbersAreDigitsAloneWithinTheirRange)
{
    struct Case
    {
        const char* text;
        std::optional<long long> read;
    };

    const std::vector<Case> cases {
        { "1", 1 },
        { "10000", 10000 },
        { "007", 7 },
        { "000000000000000000000000000042", 42 },
        { "0", std::nullopt },
        { "10001", std::nullopt },
        { "", std::nullopt },
        { "+5", std::nullopt },
        { "-5", std::nullopt },
        { " 5", std::nullopt },
        { "5 ", std::nullopt },
        { "5x", std::nullopt },
        { "5.0", std::nullopt },
        { "1e3", std::nullopt },
        { "0x10", std::nullopt },
        { "\xd9\xa3", std::nullopt },   // an Arabic-Indic three
        // Past what a long long holds: wrapped round, it would land in the range.
        { "18446744073709551621", std::nullopt },
        { "99999999999999999999999999999", std::nullopt },
    };

    for (const auto& c : cases)
        EXPECT_EQ (QmToolCommandLine::wholeNumber (c.text, 1, 10000), c.read) << '"' << c.text << '"';

    EXPECT_EQ (QmToolCommandLine::wholeNumber ("999999999999999999", 0, 999999999999999999), 999999999999999999);
}
