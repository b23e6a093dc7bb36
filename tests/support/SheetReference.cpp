/*
 * Reads, checks, writes and compares the reference of a contact sheet, which is a picture plus a
 * text file of cell boxes. Loading stops at the first fault and hands back a reference with no
 * picture and a reason in damage, so a valid picture means both files passed every check. Saving
 * turns the places back into the text that loading parses, with keys escaped so each stays on one
 * line. It uses the same pixel comparison that tests can call to decide whether the picture file
 * needs rewriting.
 */
#include "SheetReference.h"

#include "PngCheck.h"

#include <cstdlib>
#include <cstring>
#include <map>

namespace qmtest
{
namespace
{
// The first line of a cells file: the test that writes the sheet.
constexpr const char* writerPrefix = "# written by ";

// An unset variable gives an empty string and counts as off, as do "0" and "false" in any case.
// Any other text, even "no", counts as on.
bool setIn (const char* name)
{
    const juce::String value (std::getenv (name));
    return value.isNotEmpty() && value != "0" && ! value.equalsIgnoreCase ("false");
}

// The order x, y, width, height is the one load reads back, so it is part of the file format as
// well as of the messages.
juce::String rectangleText (juce::Rectangle<int> r)
{
    return juce::String (r.getX()) + " " + juce::String (r.getY()) + " " + juce::String (r.getWidth()) + " "
         + juce::String (r.getHeight());
}

// A key as one line of the file: a line break in a label is written as "\n".
juce::String escaped (const juce::String& key)
{
    // Backslashes are doubled first. In the other order the backslash written for a line break
    // would itself be doubled and read back as a backslash and an "n".
    return key.replace ("\\", "\\\\").replace ("\n", "\\n");
}

// Undoes escaped in a single pass, because two replacements could pair the wrong characters: an
// escaped backslash followed by a plain n must come back as those two characters, not as a line
// break.
juce::String unescaped (const juce::String& text)
{
    juce::String key;

    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
    {
        // A backslash that ends the text has nothing to escape and is kept as it is.
        if (*p == '\\' && ! (p + 1).isEmpty())
        {
            ++p;
            key << (*p == 'n' ? juce::String ("\n") : juce::String::charToString (*p));
        }
        else
            key << juce::String::charToString (*p);
    }

    return key;
}
} // namespace

juce::File SheetReference::folder()
{
    return juce::File (QM_REFERENCE_SHEET_DIR);
}

bool SheetReference::redrawing()
{
    return setIn ("QM_REDRAW_REFERENCE_SHEETS");
}

bool SheetReference::underContinuousIntegration()
{
    return setIn ("CI");
}

SheetReference SheetReference::load (const juce::String& family)
{
    return load (family, folder());
}

SheetReference SheetReference::load (const juce::String& family, const juce::File& inFolder)
{
    SheetReference reference;
    const auto pictureAt = inFolder.getChildFile (family + ".png");
    const auto placesAt = inFolder.getChildFile (family + ".cells.txt");

    if (! pictureAt.existsAsFile())
    {
        // With neither file there is simply no reference and damage stays empty; a cells file
        // alone is damage.
        if (placesAt.existsAsFile())
            reference.damage = placesAt.getFileName() + " is there, but not " + pictureAt.getFileName();

        return reference;
    }

    // Drops whatever was read so far, so no caller can use half a reference. A writer already read
    // stays set.
    const auto damaged = [&reference] (const juce::String& what)
    {
        reference.picture = {};
        reference.places.clear();
        reference.damage = what;
        return reference;
    };

    // Checked before the framework decodes it: some damage (a file cut short, a byte changed)
    // takes the decoder down with the whole test process instead of failing this test.
    if (const auto damage = PngCheck::damageOf (pictureAt); damage.isNotEmpty())
        return damaged (pictureAt.getFileName() + " cannot be read as a picture (" + juce::String (pictureAt.getSize())
                        + " bytes): " + damage);

    const auto picture = juce::ImageFileFormat::loadFrom (pictureAt);

    if (! picture.isValid())
        return damaged (pictureAt.getFileName() + " cannot be read as a picture (" + juce::String (pictureAt.getSize())
                        + " bytes)");

    if (! placesAt.existsAsFile())
        return damaged ("no " + placesAt.getFileName() + " beside " + pictureAt.getFileName());

    juce::StringArray lines;
    lines.addLines (placesAt.loadFileAsString());
    // Each key with the line it first stood on, counted from 1, for the message about a repeated
    // cell.
    std::map<juce::String, int> seen;

    for (int i = 0; i < lines.size(); ++i)
    {
        const auto& line = lines[i];
        const auto where = placesAt.getFileName() + " line " + juce::String (i + 1) + ": ";

        if (line.trim().isEmpty())
            continue;

        if (line.startsWith ("#"))
        {
            // The writer counts only on the very first line of the file. A blank line above it, or
            // a first line with no name after the prefix, ends in the damage below.
            if (i == 0 && line.startsWith (writerPrefix) && line.substring ((int) std::strlen (writerPrefix)).trim().isNotEmpty())
            {
                reference.writer = line.substring ((int) std::strlen (writerPrefix)).trim();
                continue;
            }

            return damaged (where + "\"" + line + "\" where only the first line may be \"" + writerPrefix + "Suite.test\"");
        }

        if (! line.containsChar ('\t'))
            return damaged (where + "no tab between the numbers and the cell's name in \"" + line + "\"");

        // Dropping the empty tokens lets several spaces stand between two numbers.
        juce::StringArray numbers;
        numbers.addTokens (line.upToFirstOccurrenceOf ("\t", false, false), " ", {});
        numbers.removeEmptyStrings();

        if (numbers.size() != 8 && numbers.size() != 4)
            return damaged (where + juce::String (numbers.size())
                            + " numbers before the tab, not 8 (x y w h at 1x, then at 2x) or 4 (at 1x only)");

        // Checked before getIntValue, which would quietly read text such as "12x" as 12. A minus
        // sign may pass here, since the box check below turns away negative positions and sizes.
        for (const auto& n : numbers)
            if (! n.trimCharactersAtStart ("-").containsOnly ("0123456789") || n.trimCharactersAtStart ("-").isEmpty())
                return damaged (where + "\"" + n + "\" is not a whole number");

        const auto n = [&] (int k) { return numbers[k].getIntValue(); };
        const bool onlyAtOne = numbers.size() == 4;
        const juce::Rectangle<int> atOne { n (0), n (1), n (2), n (3) };
        const auto atTwo = onlyAtOne ? juce::Rectangle<int>() : juce::Rectangle<int> { n (4), n (5), n (6), n (7) };
        const auto key = unescaped (line.fromFirstOccurrenceOf ("\t", false, false));

        if (key.isEmpty())
            return damaged (where + "no cell name after the tab");

        // The 2x box is checked only when the line had eight numbers. Eight numbers with an empty
        // 2x box are refused, so an empty atTwo always means a cell drawn at 1x only, which
        // placesText relies on.
        for (const auto& [box, scale] : { std::pair { atOne, "1x" }, std::pair { atTwo, "2x" } })
            if ((scale[0] == '1' || ! onlyAtOne) && (box.isEmpty() || ! picture.getBounds().contains (box)))
                return damaged (where + "the " + scale + " box " + rectangleText (box) + " of \"" + key + "\" "
                                + (box.isEmpty() ? juce::String ("has no size") : "lies outside the picture's "
                                   + juce::String (picture.getWidth()) + " x " + juce::String (picture.getHeight()) + " pixels"));

        // emplace leaves an existing entry alone, so first still holds the earlier line.
        if (const auto [first, added] = seen.emplace (key, i + 1); ! added)
            return damaged (where + "the cell \"" + key + "\" again (first on line " + juce::String (first->second) + ")");

        reference.places.push_back ({ key, atOne, atTwo });
    }

    // Tested after the loop so that an empty cells file is caught too.
    if (reference.writer.isEmpty())
        return damaged (placesAt.getFileName() + " does not name the test that writes it (a first line \"" + writerPrefix
                        + "Suite.test\")");

    // Set last, once every line has passed.
    reference.picture = picture;
    return reference;
}

// Reads just the first line of each cells file and checks nothing else, so a reference that load
// would call damaged can still be listed. The family is the file name without its ending:
// "knobs.cells.txt" gives "knobs".
std::map<juce::String, juce::String> SheetReference::writers (const juce::File& inFolder)
{
    std::map<juce::String, juce::String> found;

    for (const auto& file : inFolder.findChildFiles (juce::File::findFiles, false, "*.cells.txt"))
    {
        juce::FileInputStream in (file);
        const auto first = in.openedOk() ? in.readNextLine() : juce::String();

        if (first.startsWith (writerPrefix))
            found[file.getFileName().upToLastOccurrenceOf (".cells.txt", false, false)]
                = first.substring ((int) std::strlen (writerPrefix)).trim();
    }

    return found;
}

// A 1x-only cell gets four numbers and others eight, for example "0 0 60 100", a tab and the key.
juce::String SheetReference::placesText() const
{
    juce::String text;

    for (const auto& p : places)
        text << rectangleText (p.atOne) << (p.atTwo.isEmpty() ? juce::String() : " " + rectangleText (p.atTwo)) << "\t"
             << escaped (p.key) << "\n";

    return text;
}

bool SheetReference::save (const juce::String& family) const
{
    return save (family, folder());
}

bool SheetReference::save (const juce::String& family, const juce::File& inFolder) const
{
    if (! inFolder.createDirectory())
        return false;

    // Opaque, without an alpha channel: a quarter smaller in the repository.
    juce::Image opaque (juce::Image::RGB, picture.getWidth(), picture.getHeight(), false);
    juce::Graphics (opaque).drawImageAt (picture, 0, 0);

    // A picture of the same pixels keeps its file: a redraw that changes only the cells file
    // (its writer) leaves the picture's bytes alone.
    const auto pictureAt = inFolder.getChildFile (family + ".png");
    // An old picture that is damaged is never decoded; it counts as none and is written anew.
    const auto old = pictureAt.existsAsFile() && PngCheck::damageOf (pictureAt).isEmpty() ? juce::ImageFileFormat::loadFrom (pictureAt)
                                                                                         : juce::Image();

    // The bounds are compared first because compare needs areas of equal size.
    if (! (old.isValid() && old.getBounds() == opaque.getBounds()
           && compare (old, old.getBounds(), opaque, opaque.getBounds()).pixels == 0))
    {
        // A FileOutputStream on an existing file appends to it, so the old picture has to go
        // first.
        pictureAt.deleteFile();

        if (juce::FileOutputStream out (pictureAt); ! out.openedOk() || ! juce::PNGImageFormat().writeImageToStream (opaque, out))
            return false;
    }

    // Written after the picture, so a failed picture leaves the old cells file in place.
    return inFolder.getChildFile (family + ".cells.txt").replaceWithText (writerPrefix + writer + "\n" + placesText(), false, false, "\n");
}

// The pointer leads into places and is good only until that vector changes.
const SheetReference::Place* SheetReference::find (const juce::String& key) const
{
    for (const auto& p : places)
        if (p.key == key)
            return &p;

    return nullptr;
}

SheetReference::Difference SheetReference::compare (const juce::Image& first, juce::Rectangle<int> a,
                                                    const juce::Image& second, juce::Rectangle<int> b,
                                                    const juce::RectangleList<int>& skipped)
{
    jassert (a.getWidth() == b.getWidth() && a.getHeight() == b.getHeight());
    jassert (first.getBounds().contains (a) && second.getBounds().contains (b));
    const juce::Image::BitmapData one (first, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData two (second, juce::Image::BitmapData::readOnly);
    Difference d;
    // The box starts inside out, so the first differing pixel sets all four edges.
    int left = a.getWidth(), top = a.getHeight(), right = -1, bottom = -1;

    // Rows of the same pixel format that hold the same bytes are passed at once.
    const bool sameFormat = one.pixelFormat == two.pixelFormat;

    for (int y = 0; y < a.getHeight(); ++y)
    {
        // Matching bytes mean matching pixels only within one format; otherwise, or when a row
        // differs, the colours are compared one by one.
        if (sameFormat
            && std::memcmp (one.getPixelPointer (a.getX(), a.getY() + y), two.getPixelPointer (b.getX(), b.getY() + y),
                            (size_t) (a.getWidth() * one.pixelStride))
                   == 0)
            continue;

        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto p = one.getPixelColour (a.getX() + x, a.getY() + y);
            const auto q = two.getPixelColour (b.getX() + x, b.getY() + y);
            const auto largest = juce::jmax (std::abs ((int) p.getRed() - (int) q.getRed()),
                                             std::abs ((int) p.getGreen() - (int) q.getGreen()),
                                             std::abs ((int) p.getBlue() - (int) q.getBlue()));

            // x and y count from the area's corner, as the skipped areas do.
            if (largest == 0 || skipped.containsPoint (juce::Point<int> (x, y)))
                continue;

            ++d.pixels;
            d.largest = juce::jmax (d.largest, largest);
            left = juce::jmin (left, x);
            top = juce::jmin (top, y);
            right = juce::jmax (right, x);
            bottom = juce::jmax (bottom, y);
        }
    }

    // right and bottom are the last differing pixels, hence the + 1: a lone pixel at (3, 5) gives
    // a box at 3, 5 of size 1 x 1. With no difference the box stays empty.
    if (d.pixels > 0)
        d.at = juce::Rectangle<int>::leftTopRightBottom (left, top, right + 1, bottom + 1);

    return d;
}
} // namespace qmtest
