/*
 * Drawing parses the data, fits the outline to the area, then turns and fills it.
 */
#include "gui/icons/QmIcon.h"

juce::Path QmIcon::createPath() const
{
    juce::Path p;
    p.loadPathFromData (data, size);
    return p;
}

juce::Path QmIcon::createPath (juce::Rectangle<float> area, bool keepProportions) const
{
    // Written as a negated test so that a NaN size also gives an empty path.
    if (! (area.getWidth() > 0.0f && area.getHeight() > 0.0f))
        return {};

    auto p = createPath();
    p.scaleToFit (area.getX(), area.getY(), area.getWidth(), area.getHeight(), keepProportions);
    return p;
}

void QmIcon::draw (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour colour,
                   bool keepProportions, float rotationRadians) const
{
    auto p = createPath (area, keepProportions);
    if (p.isEmpty())
        return;

    // Turning comes after fitting, so a long icon can reach past the area.
    if (rotationRadians != 0.0f)
        p.applyTransform (juce::AffineTransform::rotation (rotationRadians, area.getCentreX(), area.getCentreY()));

    g.setColour (colour);
    g.fillPath (p);
}
