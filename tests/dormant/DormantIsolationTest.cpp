#include <gtest/gtest.h>

#include <juce_core/juce_core.h>

#include <cctype>
#include <cstdio>
#include <regex>
#include <set>
#include <string>

namespace
{
// The demangled symbol table of the built plug-in.
std::string pluginSymbols()
{
    const auto command = juce::String (QM_NM) + " -C \"" + QM_PLUGIN_FILE + "\"";
    std::string out;

    if (auto* pipe = popen (command.toRawUTF8(), "r"))
    {
        char chunk[4096];

        while (size_t n = std::fread (chunk, 1, sizeof chunk, pipe))
            out.append (chunk, n);

        pclose (pipe);
    }

    return out;
}

// Names the dormant folder defines: every class or struct a header declares at the top of
// a namespace, and every instance a source file instantiates ("QmSlide<double>").
std::set<std::string> dormantNames()
{
    std::set<std::string> names;
    const std::regex declaration (R"(^(?:class|struct)\s+(\w+))");
    const std::regex instance (R"(^template\s+(?:class|struct)\s+(?:\w+::)*(\w+<[^>]+>)\s*;)");

    for (const auto& entry : juce::RangedDirectoryIterator (juce::File (QM_SOURCE_DIR).getChildFile ("dormant"), true,
                                                            "*.h;*.cpp", juce::File::findFiles))
    {
        juce::StringArray lines;
        entry.getFile().readLines (lines);

        for (const auto& line : lines)
        {
            std::smatch m;
            const auto text = line.toStdString();

            if (std::regex_search (text, m, declaration) || std::regex_search (text, m, instance))
                names.insert (m[1]);
        }
    }

    return names;
}

bool isWordCharacter (char c)
{
    return std::isalnum ((unsigned char) c) || c == '_';
}

// The name as a whole word, followed by its template arguments or a member.
bool holds (const std::string& symbols, const std::string& name)
{
    for (auto at = symbols.find (name); at != std::string::npos; at = symbols.find (name, at + 1))
    {
        const auto end = at + name.size();

        if ((at == 0 || ! isWordCharacter (symbols[at - 1]))
            && (symbols.compare (end, 1, "<") == 0 || symbols.compare (end, 2, "::") == 0))
            return true;
    }

    return false;
}

TEST (DormantIsolation, pluginSymbolTableHoldsNoDormantClassOrInstance)
{
    const auto symbols = pluginSymbols();
    const auto names = dormantNames();

    // The table is there and names the live instances, so an absence below means something.
    ASSERT_TRUE (holds (symbols, "QmMod_LfoEngine<float>"));
    ASSERT_TRUE (holds (symbols, "QmSlide<float>"));
    ASSERT_TRUE (holds (symbols, "QmSwinger<double>"));

    for (const char* expected : { "QmSlide<double>", "QmSwinger<float>", "QmPelo2_ModHandler<double>", "LpLin", "QmDynSmoother" })
        ASSERT_EQ (names.count (expected), 1u) << expected;

    for (const auto& name : names)
        EXPECT_FALSE (holds (symbols, name)) << name;
}

TEST (DormantIsolation, noShippedTargetLinksTheDormantLibrary)
{
    juce::StringArray lines;
    juce::File (QM_LINK_CLOSURES).readLines (lines);
    lines.removeEmptyStrings();

    ASSERT_GE (lines.size(), 3);
    bool sawPlugin = false;

    for (const auto& line : lines)
    {
        const auto targets = juce::StringArray::fromTokens (line, " ", "");
        sawPlugin = sawPlugin || targets[0] == "QMPelorin2_VST3";
        for (const auto& t : targets)
            EXPECT_FALSE (t.startsWith ("qm_dormant")) << targets[0] << " links " << t;
    }

    EXPECT_TRUE (sawPlugin);
}
} // namespace
