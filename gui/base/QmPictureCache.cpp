/*
 * Keeps a rendered picture and redraws it through the builder only when its size, scale or
 * validity changes; draw leads through prepare to blit.
 */
#include "gui/base/QmPictureCache.h"

#include <cmath>

QmPictureCache::QmPictureCache (Builder builder) : build (std::move (builder)) {}

float QmPictureCache::pixelScaleOf (juce::Graphics& g)
{
    const float s = g.getInternalContext().getPhysicalPixelScaleFactor();
    return std::isfinite (s) && s > 0.0f ? s : 1.0f;
}

bool QmPictureCache::prepare (juce::Rectangle<int> size, float newScale)
{
    // Only width and height are compared, so moving the area does not rebuild the picture.
    if (valid && size.getWidth() == builtSize.getWidth() && size.getHeight() == builtSize.getHeight() && newScale == scale)
        return false;

    scale = newScale;
    builtSize = size;
    // Rounding up avoids losing a partial pixel (101 at scale 1.5 gives 152), and the minimum of 1
    // keeps the image valid for an empty size.
    const int w = juce::jmax (1, (int) std::ceil ((float) size.getWidth() * scale));
    const int h = juce::jmax (1, (int) std::ceil ((float) size.getHeight() * scale));
    image = juce::Image (juce::Image::ARGB, w, h, true);

    {
        // The inner scope ends the drawing context before the image is used.
        juce::Graphics g (image);
        build (g, scale);
    }

    valid = true;
    return true;
}

void QmPictureCache::draw (juce::Graphics& g, juce::Rectangle<int> area)
{
    if (area.isEmpty())
        return;

    prepare (area, pixelScaleOf (g));
    blit (g, image, area);
}

void QmPictureCache::blit (juce::Graphics& g, const juce::Image& picture, juce::Rectangle<int> area)
{
    if (picture.isValid() && ! area.isEmpty())
        g.drawImage (picture, area.toFloat(), juce::RectanglePlacement::stretchToFit);
}
