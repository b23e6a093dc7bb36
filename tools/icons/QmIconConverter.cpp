// Turns the icon drawings into the two icon sets under gui/icons/: each drawing is fitted to
// its box, its outlines put the right way round (solid parts clockwise, cut-outs the other
// way) and written in the framework's binary path format. The build never runs it; run it
// after changing a drawing:
//     qm_icon_converter <source root>
// Once, to take the glyph outlines from Debian's fonts-fork-awesome:
//     qm_icon_converter --extract-glyphs /usr/share/fonts/svg/fork-awesome/forkawesome-webfont.svg <source root>
// A file whose content comes out the same is left untouched, so the build recompiles only
// what a changed drawing reaches.
#include <juce_gui_basics/juce_gui_basics.h>

#include "tools/QmToolCommandLine.h"
#include "tools/icons/IconArtwork.h"

#include <iostream>

namespace
{
struct IconName
{
    const char* name;
    const char* artwork;
};

// In the order the sets list them; the first set holds the data of every shared artwork.
const std::vector<IconName> vorlun4Icons {
    { "tickSvgData2", "tick" }, { "svgFul", "enlarge" }, { "svgMin", "shrink" }, { "svgStepRec", "stepRecord" },
    { "tickSvgData", "tick" }, { "svgSwatch", "stopwatch" }, { "svgKey", "pianoKeys" }, { "svgWave", "pulseLine" },
    { "svgCamera", "camera" }, { "svgTarget2", "targetPlus" }, { "svgBottom", "dottedSquare" },
    { "svgCenter", "arrowsToCentre" }, { "svgQuestion", "question" }, { "svgEqual", "equals" },
    { "svgLeftArrow", "tallChevronLeft" }, { "svgRightArrow", "tallChevronRight" }, { "svgReload", "reload" },
    { "svgMute", "mute" }, { "svgSkip", "skip" }, { "svgClose", "closeCross" }, { "svgConnect2", "plugApart" },
    { "svgConnect", "plugIn" }, { "svgPopup", "television" }, { "svgSlide", "uTurn" }, { "svgBikkuri", "exclamation" },
    { "svgTape", "cassette" }, { "svgUnlink", "brokenLink" }, { "svgPingPong", "pingPong" }, { "svgSc2", "plugIn" },
    { "svgOrderArrowRight", "tallChevronRight" }, { "svgOrderArrowLeft", "tallChevronLeft" },
    { "eraserSvgData", "eraser" }, { "diceSvgData", "dice" }, { "panelHideSvgData", "triangleRight" },
    { "panelShowSvgData", "triangleDown" }, { "ddArrowSvgData", "moveArrows" }, { "svgSc", "plugApart" },
    { "svgSat", "fuelPump" }, { "svgExp", "squared" }, { "svgPhi", "slashedRing" }, { "svgMetronome", "metronome" },
    { "menuSvgData", "roundBars" }, { "redoSvgData", "redo" }, { "undoSvgData", "undo" },
    { "arrowRightSvgData", "boldChevronRight" }, { "arrowLeftSvgData", "boldChevronLeft" }, { "infoSvgData", "info" },
    { "onoffSvgData", "power" }, { "lockCloseSvg", "lockClosed" }, { "lockOpenSvg", "lockOpen" },
    { "svgMidiFile", "midiFile" },
};

const std::vector<IconName> mod2Icons {
    { "xarrowSvgData", "moveArrows" }, { "arrowRightSvgData", "thinChevronRight" }, { "arrowLeftSvgData", "thinChevronLeft" },
    { "menuSvgData", "squareBars" }, { "unLockSvgData", "lockOpenKeyhole" }, { "lockSvgData", "lockClosedKeyhole" },
    { "onoffSvgData", "power" }, { "svgSat", "fuelPump" }, { "svgExp", "squared" }, { "svgPhi", "slashedRing" },
    { "svgMetronome", "metronome" },
};

const char* const glyphFileName = "assets/icons/ForkAwesomeGlyphs.svg";
// A file every checkout has beside the sets this tool writes.
const char* const checkoutMark = "gui/icons/QmIcon.h";

const char* const usage =
    "usage: qm_icon_converter <source root>\n"
    "         writes the icon sets gui/icons/QmVorlun4Icons.* and gui/icons/QmMod2Icons.* from the drawings in\n"
    "         tools/icons/ and the glyph outlines in assets/icons/ForkAwesomeGlyphs.svg; a file whose content\n"
    "         comes out the same is left untouched\n"
    "       qm_icon_converter --extract-glyphs <forkawesome-webfont.svg> <source root>\n"
    "         takes the glyph outlines the drawings use from the font's SVG file into assets/icons/\n"
    "       qm_icon_converter --help\n";

int fail (const juce::String& message)
{
    std::cerr << "qm_icon_converter: " << message << std::endl;
    return 1;
}

// Writes the text (with the line endings the files have always had) unless the file holds it
// already; says which it did.
bool writeIfChanged (const juce::File& root, const juce::File& file, const juce::String& text)
{
    const auto name = file.getRelativePathFrom (root);
    const juce::TemporaryFile fresh (file);

    if (! fresh.getFile().replaceWithText (text))
        return false;

    if (file.existsAsFile() && file.hasIdenticalContentTo (fresh.getFile()))
    {
        std::cout << name << ": unchanged\n";
        return true;
    }

    if (! fresh.overwriteTargetFileWithTemporary())
        return false;

    std::cout << name << ": written\n";
    return true;
}

// The source root must be a checkout; otherwise the sets would land in a folder of their own.
bool isCheckout (const juce::File& root)
{
    return root.getChildFile (checkoutMark).existsAsFile();
}

juce::String notACheckout (const juce::File& root)
{
    return "no checkout at " + root.getFullPathName() + ": " + root.getChildFile (checkoutMark).getFullPathName()
           + " not found (run it from the checkout as qm_icon_converter ., or give the checkout's folder)";
}

std::vector<IconContour> contoursOf (const juce::Path& path)
{
    std::vector<IconContour> out;
    juce::Path::Iterator it (path);
    while (it.next())
    {
        using E = juce::Path::Iterator::PathElementType;
        switch (it.elementType)
        {
            case E::startNewSubPath: out.emplace_back (juce::Point<float> (it.x1, it.y1)); break;
            case E::lineTo: out.back().lineTo ({ it.x1, it.y1 }); break;
            case E::quadraticTo: out.back().quadraticTo ({ it.x1, it.y1 }, { it.x2, it.y2 }); break;
            case E::cubicTo: out.back().cubicTo ({ it.x1, it.y1 }, { it.x2, it.y2 }, { it.x3, it.y3 }); break;
            case E::closePath: break;
        }
    }
    return out;
}

juce::Path pathOf (const IconContour& c)
{
    juce::Path p;
    c.appendTo (p);
    return p;
}

// Positive when the outline runs clockwise on screen (y grows downwards).
float signedArea (const IconContour& c)
{
    const auto path = pathOf (c);
    juce::PathFlatteningIterator it (path, {}, 0.01f);
    double sum = 0.0;
    while (it.next())
        sum += (double) it.x1 * it.y2 - (double) it.x2 * it.y1;
    return (float) sum;
}

// How many other outlines enclose this one, judged on a few points of its edge.
int depthOf (size_t index, const std::vector<IconContour>& all)
{
    std::vector<juce::Point<float>> samples;
    const auto path = pathOf (all[index]);
    juce::PathFlatteningIterator it (path, {}, 0.05f);
    while (it.next())
        samples.push_back ({ it.x1, it.y1 });

    int depth = 0;
    for (size_t j = 0; j < all.size(); ++j)
    {
        if (j == index)
            continue;
        const auto other = pathOf (all[j]);
        int inside = 0, count = 0;
        for (size_t k = 0; k < samples.size(); k += juce::jmax ((size_t) 1, samples.size() / 9), ++count)
            inside += other.contains (samples[k]) ? 1 : 0;
        if (inside * 2 > count)
            ++depth;
    }
    return depth;
}

struct Finished
{
    juce::MemoryBlock data;
    std::map<juce::String, juce::Point<float>> probes;
};

Finished finish (const juce::String& key, const IconArtwork::Drawing& drawing, std::vector<IconContour> contours)
{
    juce::Path raw;
    for (const auto& c : contours)
        c.appendTo (raw);

    const auto bounds = raw.getBounds();
    const float width = drawing.ratio >= 1.0f ? 100.0f : 100.0f * drawing.ratio;
    const float height = drawing.ratio >= 1.0f ? 100.0f / drawing.ratio : 100.0f;
    const auto fit = juce::AffineTransform::translation (-bounds.getX(), -bounds.getY())
                         .scaled (width / bounds.getWidth(), height / bounds.getHeight());

    const float natural = bounds.getWidth() / bounds.getHeight();
    std::cout << key << ": drawn ratio " << natural << ", box ratio " << drawing.ratio << " ("
              << juce::String (100.0f * (natural / drawing.ratio - 1.0f), 2) << " %), " << contours.size() << " outlines\n";

    for (auto& c : contours)
        c = c.transformed (fit);

    juce::Path path;
    path.setUsingNonZeroWinding (true);
    for (size_t i = 0; i < contours.size(); ++i)
    {
        const bool hole = depthOf (i, contours) % 2 == 1;
        const bool clockwise = signedArea (contours[i]) > 0.0f;
        (hole == clockwise ? contours[i].reversed() : contours[i]).appendTo (path);
    }

    Finished f;
    juce::MemoryOutputStream out (f.data, false);
    path.writePathToStream (out);
    out.writeByte (0);
    out.writeByte (0);
    out.flush();

    for (const auto& [name, point] : drawing.probes)
        f.probes[name] = point.transformedBy (fit);
    return f;
}

juce::String byteLines (const juce::MemoryBlock& data)
{
    juce::String s;
    const auto* bytes = static_cast<const unsigned char*> (data.getData());
    for (size_t i = 0; i < data.getSize(); ++i)
    {
        if (i % 16 == 0)
            s << (i == 0 ? "    " : "\n    ");
        s << juce::String::formatted ("0x%02x,", bytes[i]);
        if (i % 16 != 15 && i + 1 < data.getSize())
            s << " ";
    }
    return s;
}

juce::String floatText (float v)
{
    return juce::String (v, 4) + "f";
}

const char* const generatedNote =
    "// Generated by qm_icon_converter (tools/icons) from the drawings in tools/icons/IconArtwork.cpp\n"
    "// and the glyph outlines in assets/icons: change those and run the converter, never this file.\n";

bool writeSet (const juce::File& root, const juce::String& setName, const std::vector<IconName>& icons,
               const std::map<juce::String, Finished>& finished, const std::set<juce::String>& foreign,
               const juce::String& foreignSet)
{
    std::vector<juce::String> own;
    for (const auto& icon : icons)
        if (foreign.count (icon.artwork) == 0 && std::find (own.begin(), own.end(), juce::String (icon.artwork)) == own.end())
            own.push_back (icon.artwork);

    juce::String h;
    h << "#pragma once\n\n" << generatedNote << "\n#include \"gui/icons/QmIcon.h\"\n";
    if (foreignSet.isNotEmpty())
        h << "#include \"gui/icons/" << foreignSet << ".h\"\n";
    h << "\nnamespace " << setName << "\n{\nnamespace artwork\n{\n";
    for (const auto& a : own)
        h << "extern const unsigned char " << a << "[" << (int) finished.at (a).data.getSize() << "];\n";
    h << "} // namespace artwork\n\n";

    for (const auto& icon : icons)
    {
        if (foreign.count (icon.artwork) != 0)
            h << "inline constexpr QmIcon " << icon.name << " { " << foreignSet << "::artwork::" << icon.artwork
              << ", sizeof (" << foreignSet << "::artwork::" << icon.artwork << ") };\n";
        else
            h << "inline constexpr QmIcon " << icon.name << " { artwork::" << icon.artwork << ", sizeof (artwork::" << icon.artwork << ") };\n";
    }

    juce::String probes;
    for (const auto& icon : icons)
        if (foreign.count (icon.artwork) == 0)
            for (const auto& [name, point] : finished.at (icon.artwork).probes)
                probes << "inline constexpr juce::Point<float> " << icon.name << name << " { " << floatText (point.x) << ", " << floatText (point.y) << " };\n";
    if (probes.isNotEmpty())
        h << "\n// Points in the icons' own units: one inside a cut-out, one on the solid part around it.\n" << probes;
    h << "} // namespace " << setName << "\n";

    juce::String cpp;
    cpp << generatedNote << "#include \"gui/icons/" << setName << ".h\"\n\nnamespace " << setName << "::artwork\n{\n";
    for (size_t i = 0; i < own.size(); ++i)
        cpp << (i == 0 ? "" : "\n") << "const unsigned char " << own[i] << "[" << (int) finished.at (own[i]).data.getSize() << "] {\n"
            << byteLines (finished.at (own[i]).data) << "\n};\n";
    cpp << "} // namespace " << setName << "::artwork\n";

    const auto folder = root.getChildFile ("gui/icons");
    return writeIfChanged (root, folder.getChildFile (setName + ".h"), h) && writeIfChanged (root, folder.getChildFile (setName + ".cpp"), cpp);
}

int extractGlyphs (const juce::File& font, const juce::File& root)
{
    if (! isCheckout (root))
        return fail (notACheckout (root));

    auto xml = juce::XmlDocument::parse (font);
    if (xml == nullptr)
        return fail ("cannot read " + font.getFullPathName());

    std::map<juce::String, juce::String> outlines;
    for (const auto& [key, drawing] : IconArtwork::all())
        if (drawing.glyph.isNotEmpty())
            outlines[drawing.glyph] = {};

    std::function<void (const juce::XmlElement&)> walk = [&] (const juce::XmlElement& e)
    {
        if (e.hasTagName ("glyph") && outlines.count (e.getStringAttribute ("glyph-name")) != 0)
            outlines[e.getStringAttribute ("glyph-name")] = e.getStringAttribute ("d");
        for (auto* child : e.getChildIterator())
            walk (*child);
    };
    walk (*xml);

    juce::String s;
    s << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<!-- Glyph outlines from the Fork Awesome font (Debian package fonts-fork-awesome),\n"
         "     licensed under the SIL Open Font License 1.1: see ForkAwesome-LICENSE.txt beside this file.\n"
         "     Copyright 2012-2018 Dave Gandy, 2018 Fork Awesome. Font units, y pointing up. -->\n"
         "<svg xmlns=\"http://www.w3.org/2000/svg\">\n";
    for (const auto& [name, d] : outlines)
    {
        if (d.isEmpty())
            return fail ("no glyph named " + name);
        s << "  <path id=\"" << name << "\" d=\"" << d.replace ("\n", " ") << "\"/>\n";
    }
    s << "</svg>\n";

    return writeIfChanged (root, root.getChildFile (glyphFileName), s) ? 0 : fail ("cannot write " + root.getChildFile (glyphFileName).getFullPathName());
}

int convert (const juce::File& root)
{
    if (! isCheckout (root))
        return fail (notACheckout (root));

    const auto glyphFile = root.getChildFile (glyphFileName);
    auto xml = juce::XmlDocument::parse (glyphFile);

    if (xml == nullptr)
        return fail ("cannot read the glyph outlines at " + glyphFile.getFullPathName());

    std::map<juce::String, juce::String> glyphs;
    for (auto* e : xml->getChildWithTagNameIterator ("path"))
        glyphs[e->getStringAttribute ("id")] = e->getStringAttribute ("d");

    std::map<juce::String, Finished> finished;
    for (const auto& [key, drawing] : IconArtwork::all())
    {
        std::vector<IconContour> contours;
        if (drawing.glyph.isNotEmpty())
        {
            if (glyphs.count (drawing.glyph) == 0)
                return fail ("no outline for the glyph " + drawing.glyph + " in " + glyphFile.getFullPathName());
            auto outline = juce::Drawable::parseSVGPath (glyphs[drawing.glyph]);
            outline.applyTransform (juce::AffineTransform::verticalFlip (0.0f).followedBy (drawing.glyphTransform));
            contours = contoursOf (outline);
        }
        else
        {
            contours = drawing.draw();
        }
        finished[key] = finish (key, drawing, contours);
    }

    std::set<juce::String> first;
    for (const auto& icon : vorlun4Icons)
        first.insert (icon.artwork);

    if (! writeSet (root, "QmVorlun4Icons", vorlun4Icons, finished, {}, {})
        || ! writeSet (root, "QmMod2Icons", mod2Icons, finished, first, "QmVorlun4Icons"))
        return fail ("cannot write the icon sets");
    return 0;
}
} // namespace

int main (int argc, char** argv)
{
    const QmToolCommandLine commandLine ("qm_icon_converter", [] (std::ostream& out) { out << usage; },
                                         [] (std::string_view arg) { return arg == "--extract-glyphs" ? 2 : 0; });

    if (const auto helped = commandLine.answerHelp (argc, argv))
        return *helped;

    const bool extract = argc > 1 && std::string (argv[1]) == "--extract-glyphs";

    if (const auto option = QmToolCommandLine::firstOption (argc, argv, extract ? 2 : 1))
        return commandLine.refuseWithHelp ("unknown option " + *option + "; it takes the source root, or --extract-glyphs first");

    if (argc == 1)
        return commandLine.refuseWithHelp ("needs the source root, the checkout's folder: qm_icon_converter . run from the checkout");

    if (extract && argc < 4)
        return commandLine.refuseWithHelp ("--extract-glyphs needs the font's SVG file and the source root");

    if (extract && argc > 4)
        return commandLine.refuseWithHelp ("--extract-glyphs takes the font's SVG file and the source root, not also \""
                                           + std::string (argv[4]) + "\"");

    if (! extract && argc > 2)
        return commandLine.refuseWithHelp ("takes one source root, not also \"" + std::string (argv[2]) + "\"");

    juce::ScopedJuceInitialiser_GUI juce;
    const auto cwd = juce::File::getCurrentWorkingDirectory();

    if (extract)
        return extractGlyphs (cwd.getChildFile (argv[2]), cwd.getChildFile (argv[3]));

    return convert (cwd.getChildFile (argv[1]));
}
