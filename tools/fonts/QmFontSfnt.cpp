// Writes a WOFF 1 font file as the plain font file (sfnt) it packs. The build unpacks the
// embedded faces with it, so the plug-in reads them without inflating their tables in every
// new process (cmake/QmAssets.cmake):
//     qm_font_sfnt <in.woff> <out.ttf>
#include "tools/fonts/FontTables.h"

#include <iostream>
#include <stdexcept>
#include <string>

int main (int argc, char* argv[])
{
    const std::string usage = "usage: qm_font_sfnt <in.woff> <out.ttf>";

    if (argc == 2 && std::string (argv[1]) == "--help")
    {
        std::cout << usage << "\nWrites the font in a WOFF 1 (or plain) font file as a plain font file." << std::endl;
        return 0;
    }

    if (argc != 3)
    {
        std::cerr << "qm_font_sfnt takes a font file to read and a file to write, not " << (argc - 1) << " arguments; " << usage << std::endl;
        return 2;
    }

    try
    {
        const auto in = juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]);
        const auto out = juce::File::getCurrentWorkingDirectory().getChildFile (argv[2]);
        auto data = FontTables::fromFile (in).toSfnt();

        if (! out.replaceWithData (data.getData(), data.getSize()))
            throw std::runtime_error ("cannot write " + out.getFullPathName().toStdString());

        return 0;
    }
    catch (const std::exception& e)
    {
        std::cerr << "qm_font_sfnt: " << argv[1] << ": " << e.what() << std::endl;
        return 1;
    }
}
