// Writes a WOFF 1 font file as the plain font file (sfnt) it packs. The build unpacks the
// embedded faces with it, so the plug-in reads them without inflating their tables in every
// new process (cmake/QmAssets.cmake):
//     qm_font_sfnt <in.woff> <out.ttf>
#include "tools/QmToolCommandLine.h"
#include "tools/fonts/FontTables.h"

#include <iostream>
#include <stdexcept>
#include <string>

int main (int argc, char* argv[])
{
    const QmToolCommandLine commandLine ("qm_font_sfnt",
                                         [] (std::ostream& out)
                                         {
                                             out << "usage: qm_font_sfnt <in.woff> <out.ttf>\n"
                                                    "Writes the font in a WOFF 1 (or plain) font file as a plain font file.\n";
                                         });

    if (const auto helped = commandLine.answerHelp (argc, argv))
        return *helped;

    if (const auto option = QmToolCommandLine::firstOption (argc, argv))
        return commandLine.refuseWithHelp ("unknown option " + *option + "; it takes file names only");

    if (argc == 1)
        return commandLine.refuseWithHelp ("needs a font file to read and a file to write");

    if (argc == 2)
        return commandLine.refuseWithHelp ("needs a file to write after the font file \"" + std::string (argv[1]) + "\"");

    if (argc > 3)
        return commandLine.refuseWithHelp ("takes a font file to read and a file to write, not also \"" + std::string (argv[3]) + "\"");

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
