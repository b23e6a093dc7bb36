/*
 * Counts the pixels of two equally large pictures that differ clearly in red, green or blue, and
 * gives them as a share of the whole.
 */
#include "SameLayout.h"

#include <cstdlib>

namespace qmtest::SameLayout
{
double differingShare (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds())
        return 1.0;

    const juce::Image::BitmapData pa (a, juce::Image::BitmapData::readOnly), pb (b, juce::Image::BitmapData::readOnly);
    juce::int64 differing = 0;

    for (int y = 0; y < a.getHeight(); ++y)
    {
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto ca = pa.getPixelColour (x, y), cb = pb.getPixelColour (x, y);

            // A difference of exactly 24 still matches: 100 against 124 passes, 100 against 125
            // counts. One channel is enough, and alpha is not compared.
            if (std::abs (ca.getRed() - cb.getRed()) > channelTolerance
                || std::abs (ca.getGreen() - cb.getGreen()) > channelTolerance
                || std::abs (ca.getBlue() - cb.getBlue()) > channelTolerance)
                ++differing;
        }
    }

    return (double) differing / (double) juce::jmax (1, a.getWidth() * a.getHeight());
}
} // namespace qmtest::SameLayout
