/*
 * Paints an effect button in two passes. The background pass builds a face from the button, fills
 * its body with a gradient through bevel, and stores the face's bounds. The text pass hands those
 * stored bounds to the caption helper, so the background must be drawn first for the same button:
 * one instance keeps the bounds of the last button only.
 */
#include "dormant/gui/styles/QmCLAF_FxButton.h"

#include "dormant/gui/styles/QmDormantFxCaption.h"

namespace
{
// A bevelled body: a vertical gradient of the colour, a faint light edge just inside the top
// and a dark outline.
void bevel (juce::Graphics& g, const juce::Path& body, juce::Colour colour, float lightAlpha, float h)
{
    g.setGradientFill (juce::ColourGradient::vertical (colour.brighter (0.15f), 0.0f, colour.darker (0.15f), 1.3f * h));
    g.fillPath (body);

    // The light edge is scaled by a division by h, so a button one pixel high, where h is 0, goes
    // without it.
    if (h > 0.0f)
    {
        g.setColour (juce::Colours::white.withAlpha (lightAlpha));
        // The shift and squeeze keep the edge inside the dark outline: with h = 20 the factor is
        // 0.92, so y = 0 lands at 0.92 and y = 20 at 19.32.
        g.strokePath (body, juce::PathStrokeType (1.0f),
                      juce::AffineTransform::translation (0.0f, 1.0f).scaled (1.0f, (h - 1.6f) / h));
    }

    g.setColour (juce::Colours::black.withAlpha (0.8f));
    g.strokePath (body, juce::PathStrokeType (1.0f));
}
} // namespace

void QmCLAF_FxButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                            bool highlighted, bool)
{
    const QmDormantFxCaption::Face face (button);
    bounds = face.bounds;
    inner = face.inner;

    g.fillAll (juce::Colour (0xff494948));

    const auto b = face.base.getBrightness();
    // Squaring the brightness fades the edge fast on dark colours: at full alpha, brightness 1
    // gives 0.4 and 0.5 gives 0.1.
    const auto lightAlpha = 0.4f * face.base.getFloatAlpha() * b * b;
    const auto h = (float) button.getHeight() - 1.0f;

    bevel (g, face.body, face.base, lightAlpha, h);

    if (face.active && face.twoWay)
        bevel (g, QmDormantFxCaption::halfPanel (bounds, face.toggled), face.on, lightAlpha, h);

    if (face.active && highlighted)
    {
        g.setColour (face.base.brighter (0.35f).withAlpha (0.5f));
        g.fillPath (face.body);
    }
}

void QmCLAF_FxButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    QmDormantFxCaption::drawText (g, button, bounds);
}
