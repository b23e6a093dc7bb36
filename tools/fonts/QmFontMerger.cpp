// Joins the character subsets of a face into the one font file the editor embeds. The build
// never runs it; scripts/merge-fonts.sh runs it for every embedded face:
//     qm_font_merger <out.woff> <first subset> <more subsets...>
// The subsets are TrueType or WOFF 1 files of one face; the first one's glyphs stay as they are
// and the later ones add the characters it lacks. The result is written as WOFF 1.
#include "tools/fonts/FontMerge.h"

#include <iostream>
#include <stdexcept>

int main (int argc, char* argv[])
{
    if (argc < 3)
    {
        std::cerr << "usage: qm_font_merger <out.woff> <first subset> <more subsets...>" << std::endl;
        return 2;
    }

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
