#include "SheetReference.h"

#include <cstdlib>
#include <cstring>

namespace qmtest
{
namespace
{
juce::File pictureFile (const juce::String& family)
{
    return SheetReference::folder().getChildFile (family + ".png");
}

juce::File placesFile (const juce::String& family)
{
    return SheetReference::folder().getChildFile (family + ".cells.txt");
}

bool setIn (const char* name)
{
    const juce::String value (std::getenv (name));
    return value.isNotEmpty() && value != "0" && ! value.equalsIgnoreCase ("false");
}

juce::String rectangleText (juce::Rectangle<int> r)
{
    return juce::String (r.getX()) + " " + juce::String (r.getY()) + " " + juce::String (r.getWidth()) + " "
         + juce::String (r.getHeight());
}

// A key as one line of the file: a line break in a label is written as "\n".
juce::String escaped (const juce::String& key)
{
    return key.replace ("\\", "\\\\").replace ("\n", "\\n");
}

juce::String unescaped (const juce::String& text)
{
    juce::String key;

    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
    {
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
    SheetReference reference;
    const auto file = pictureFile (family);

    if (file.existsAsFile())
        reference.picture = juce::ImageFileFormat::loadFrom (file);

    juce::StringArray lines;
    lines.addLines (placesFile (family).loadFileAsString());

    for (const auto& line : lines)
    {
        if (line.trim().isEmpty())
            continue;

        juce::StringArray numbers;
        numbers.addTokens (line.upToFirstOccurrenceOf ("\t", false, false), " ", {});

        if (numbers.size() != 8)
        {
            reference.picture = {}; // a damaged file is no reference
            return reference;
        }

        const auto n = [&] (int i) { return numbers[i].getIntValue(); };
        reference.places.push_back ({ unescaped (line.fromFirstOccurrenceOf ("\t", false, false)),
                                      { n (0), n (1), n (2), n (3) },
                                      { n (4), n (5), n (6), n (7) } });
    }

    return reference;
}

juce::String SheetReference::placesText() const
{
    juce::String text;

    for (const auto& p : places)
        text << rectangleText (p.atOne) << " " << rectangleText (p.atTwo) << "\t" << escaped (p.key) << "\n";

    return text;
}

bool SheetReference::save (const juce::String& family) const
{
    if (! folder().createDirectory())
        return false;

    // Opaque, without an alpha channel: a quarter smaller in the repository.
    juce::Image opaque (juce::Image::RGB, picture.getWidth(), picture.getHeight(), false);
    juce::Graphics (opaque).drawImageAt (picture, 0, 0);

    const auto pictureAt = pictureFile (family);
    pictureAt.deleteFile();

    if (juce::FileOutputStream out (pictureAt); ! out.openedOk() || ! juce::PNGImageFormat().writeImageToStream (opaque, out))
        return false;

    return placesFile (family).replaceWithText (placesText(), false, false, "\n");
}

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
    int left = a.getWidth(), top = a.getHeight(), right = -1, bottom = -1;

    // Rows of the same pixel format that hold the same bytes are passed at once.
    const bool sameFormat = one.pixelFormat == two.pixelFormat;

    for (int y = 0; y < a.getHeight(); ++y)
    {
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

    if (d.pixels > 0)
        d.at = juce::Rectangle<int>::leftTopRightBottom (left, top, right + 1, bottom + 1);

    return d;
}
} // namespace qmtest
