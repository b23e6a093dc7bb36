/*
 * Reads pictures pixel by pixel to find, count or compare colours, and paints the pictures to be
 * read. The bounds searches share one scan: the area form runs it on a clipped image and moves the
 * result back, and boundsOfColour() gives it near() as the test. Coordinates are image pixels, so
 * a picture painted at a scale is probed at scaled positions.
 */
#include "ImageProbe.h"

#include <cstring>

#include <algorithm>
#include <cstdlib>
#include <map>

namespace qmtest
{
juce::Colour mostCommonColour (const juce::Image& image, juce::Rectangle<int> area)
{
    // Clipped because getPixelAt() gives a transparent colour outside the image, which would be
    // counted too.
    const auto within = (area.isEmpty() ? image.getBounds() : area).getIntersection (image.getBounds());
    std::map<juce::uint32, int> counts;

    for (int y = within.getY(); y < within.getBottom(); ++y)
        for (int x = within.getX(); x < within.getRight(); ++x)
            ++counts[image.getPixelAt (x, y).getARGB()];

    if (counts.empty())
        return {};

    // On a tie the lowest ARGB value wins, as the map is sorted by it and max_element keeps the
    // first maximum: equal counts of 0xff000000 and 0xffffffff give black.
    return juce::Colour (std::max_element (counts.begin(), counts.end(), [] (auto& a, auto& b) { return a.second < b.second; })->first);
}

juce::Rectangle<int> boundsWhere (const juce::Image& image, const std::function<bool (juce::Colour)>& test)
{
    // Starts inside out, so the first match sets all four edges; a right edge still at -1 means
    // nothing matched.
    int left = image.getWidth(), top = image.getHeight(), right = -1, bottom = -1;

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (test (image.getPixelAt (x, y)))
            {
                left = juce::jmin (left, x);
                right = juce::jmax (right, x);
                top = juce::jmin (top, y);
                bottom = juce::jmax (bottom, y);
            }

    if (right < 0)
        return {};

    // The edges are inclusive, hence the added one: matches from x 3 to x 7 are 5 wide.
    return { left, top, right - left + 1, bottom - top + 1 };
}

juce::Rectangle<int> boundsWhere (const juce::Image& image, juce::Rectangle<int> area, const std::function<bool (juce::Colour)>& test)
{
    // Cut to the image first, so that the position added back is where the clipped image really
    // starts. A match at (2, 3) in an area at (10, 20) becomes (12, 23).
    area = area.getIntersection (image.getBounds());
    const auto found = boundsWhere (image.getClippedImage (area), test);
    return found.isEmpty() ? found : found + area.getPosition();
}

bool near (juce::Colour a, juce::Colour b, int tolerance)
{
    return std::abs ((int) a.getAlpha() - (int) b.getAlpha()) <= tolerance
        && std::abs ((int) a.getRed() - (int) b.getRed()) <= tolerance
        && std::abs ((int) a.getGreen() - (int) b.getGreen()) <= tolerance
        && std::abs ((int) a.getBlue() - (int) b.getBlue()) <= tolerance;
}

juce::Rectangle<int> boundsOfColour (const juce::Image& image, juce::Colour colour, int tolerance)
{
    return boundsWhere (image, [&] (juce::Colour c) { return near (c, colour, tolerance); });
}

juce::Rectangle<int> differingArea (const juce::Image& a, const juce::Image& b)
{
    // The first differing pixel replaces the empty area, because a union with it would stretch the
    // result to (0, 0).
    juce::Rectangle<int> area;

    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                area = area.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : area.getUnion ({ x, y, 1, 1 });

    return area;
}

bool samePixels (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds() || a.getFormat() != b.getFormat())
        return false;

    const juce::Image::BitmapData da (a, juce::Image::BitmapData::readOnly), db (b, juce::Image::BitmapData::readOnly);

    // Compared row by row over the pixels' bytes only, since a line in memory may be longer than
    // its pixels.
    for (int y = 0; y < a.getHeight(); ++y)
        if (std::memcmp (da.getLinePointer (y), db.getLinePointer (y), (size_t) (a.getWidth() * da.pixelStride)) != 0)
            return false;

    return true;
}

juce::Image paintToImage (juce::Point<int> size, float scale, const std::function<void (juce::Graphics&)>& paint)
{
    // Rounds to the nearest pixel, unlike recordPaint(), which rounds up: 33 at 1.25 is 41.25 and
    // gives 41 columns.
    juce::Image image (juce::Image::ARGB, juce::jmax (1, juce::roundToInt ((float) size.x * scale)),
                       juce::jmax (1, juce::roundToInt ((float) size.y * scale)), true);
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (scale));
    paint (g);
    return image;
}
} // namespace qmtest
