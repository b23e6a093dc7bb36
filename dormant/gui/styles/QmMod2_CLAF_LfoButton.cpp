/*
 * Draws a button as a filled panel with a stroked wave picture on top. The background pass works
 * out the stroke width from the button's size and keeps it in the object, and the text pass
 * strokes the picture with it. The background must therefore be drawn first for the same button,
 * above all when one instance serves buttons of different sizes.
 */
#include "dormant/gui/styles/QmMod2_CLAF_LfoButton.h"

#include "gui/styles/QmButtonFaces.h"

void QmMod2_CLAF_LfoButton::drawButtonBackground (juce::Graphics& g, juce::Button& button,
                                                  const juce::Colour& backgroundColour, bool highlighted, bool down)
{
    const int w = button.getWidth(), h = button.getHeight();
    if (w != cachedWidth || h != cachedHeight)
    {
        cachedWidth = w;
        cachedHeight = h;
        // The shorter side decides: 200 x 60 gives 0.0765 x 60 = 4.59. A side of 13 pixels or less
        // ends at the minimum of 1.
        strokeWidth = juce::jmax (0.09f * 0.85f * (float) juce::jmin (w, h), 1.0f);
    }

    g.fillAll (juce::Colours::black);

    auto base = backgroundColour.withMultipliedSaturation (button.hasKeyboardFocus (true) ? 1.3f : 1.0f)
                    .withMultipliedAlpha (button.isEnabled() ? 1.0f : 0.5f);
    if (down)
        base = base.contrasting (0.2f);
    else if (highlighted)
        base = base.contrasting (0.1f);

    const auto panel = QmButtonFaces::edgeAwareOutline (button, 4.0f);
    if (panel.isEmpty())
        return;

    g.setColour (base);
    g.fillPath (panel);
    if (highlighted)
    {
        g.setColour (button.findColour (juce::TextButton::buttonOnColourId).withAlpha (0.7f));
        g.strokePath (panel, juce::PathStrokeType (1.0f));
    }
    g.setColour (juce::Colours::black);
    g.strokePath (panel, juce::PathStrokeType (1.0f));
}

void QmMod2_CLAF_LfoButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    const auto area = QmButtonFaces::integerInsetArea (button.getLocalBounds(), 0.2f).toFloat();
    // The match is case-sensitive; an unknown text gives -1, which is raised to 0.
    const int index = juce::jmax (0, waveNames.indexOf (button.getButtonText()));

    // This is a copy, so the scaling below leaves the shared picture as it was.
    auto picture = wavePath->getWavePath (index);
    if (picture.isEmpty() || area.isEmpty())
        return;

    // Scaling comes before stroking, so the line keeps its width whatever the picture's own size.
    picture.scaleToFit (area.getX(), area.getY(), area.getWidth(), area.getHeight(), true);
    g.setColour (QmButtonFaces::captionColour (button, button.getToggleState(), 0.7f));
    g.strokePath (picture, juce::PathStrokeType (strokeWidth));
}
