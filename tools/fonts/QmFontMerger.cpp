// Joins the character subsets of a face into the one font file the editor embeds. The build
// never runs it; scripts/merge-fonts.sh runs it for every embedded face:
//     qm_font_merger <out.woff> <first subset> <more subsets...>
// The subsets are TrueType or WOFF 1 files of one face; the first one's glyphs stay as they are
// and the later ones add the characters it lacks. The result is written as WOFF 1.
#include "tools/QmToolCommandLine.h"
#include "tools/fonts/FontMerge.h"

#include <iostream>
#include <stdexcept>
#include <string>

namespace
{
void printUsage (std::ostream& out)
{
    out << "usage: qm_font_merger <out.woff> <first subset> <more subsets...>\n"
           "  joins the character subsets of one face (TrueType or WOFF 1 files) into one WOFF 1 file:\n"
           "  the first subset's glyphs stay as they are, the later ones add the characters it lacks\n";
}

bool endsWith (const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare (text.size() - end.size(), end.size(), end) == 0;
}
} // namespace

int main (int argc, char* argv[])
{
    const QmToolCommandLine commandLine ("qm_font_merger", printUsage);

    if (const auto helped = commandLine.answerHelp (argc, argv))
        return *helped;

    if (const auto option = QmToolCommandLine::firstOption (argc, argv))
        return commandLine.refuseWithHelp ("unknown option " + *option + "; it takes file names only");

    if (argc == 1)
        return commandLine.refuseWithHelp ("needs the output file and at least one subset to join");

    if (argc == 2)
        return commandLine.refuseWithHelp ("needs at least one subset to join after the output file \"" + std::string (argv[1]) + "\"");

    if (! endsWith (argv[1], ".woff"))
        return commandLine.refuse ("the output file takes a name ending in .woff, not \"" + std::string (argv[1]) + "\"");

    try
    {
        const juce::File first (juce::File::getCurrentWorkingDirectory().getChildFile (argv[2]));
        FontMerge merge (FontTables::fromFile (first));
        std::cout << first.getFileName() << ": " << merge.numCharacters() << " characters" << std::endl;

        for (int i = 3; i < argc; ++i)
        {
            const auto subset = juce::File::getCurrentWorkingDirectory().getChildFile (argv[i]);
            const auto added = merge.add (FontTables::fromFile (subset));
            std::cout << subset.getFileName() << ": " << added << " characters added" << std::endl;
        }

        auto data = merge.result().toWoff();
        const auto out = juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]);

        if (! out.replaceWithData (data.getData(), data.getSize()))
            throw std::runtime_error ("cannot write " + out.getFullPathName().toStdString());

        std::cout << out.getFileName() << ": " << merge.numCharacters() << " characters, " << merge.numGlyphs()
                  << " glyphs, " << data.getSize() << " bytes" << std::endl;
        return 0;
    }
    catch (const std::exception& e)
    {
        std::cerr << "qm_font_merger: " << e.what() << std::endl;
        return 1;
    }
}
