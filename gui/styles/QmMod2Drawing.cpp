/*
 * Stateless helpers that button styles call while painting: colour lookup, a body, a face and a
 * wave stroke. The body floods the whole clip, so it has to be drawn before the face or it would
 * cover it.
 */
#include "gui/styles/QmMod2Drawing.h"

#include "gui/icons/QmMod2Icons.h"
#include "gui/styles/QmStyleFont.h"

namespace QmMod2Drawing
{
juce::Colour colour (const juce::Button& button, int colourId)
{
    return button.findColour (colourId, true);
}

void drawFramedWhenHighlighted (juce::Graphics& g, const juce::Button& button, bool highlighted)
{
    g.fillAll (colour (button, juce::TextButton::buttonColourId));

    if (highlighted)
    {
        g.setColour (colour (button, juce::TextButton::buttonOnColourId));
        g.drawRect (button.getLocalBounds(), 1);
    }
}

void drawArrowOrWord (juce::Graphics& g, const juce::Button& button, juce::Colour textColour, float arrowInset,
                      const juce::String& typefaceName, float pointFactor)
{
    // The jmax calls keep a button narrower than 4 or lower than 2 pixels from getting a negative
    // size.
    const juce::Rectangle<int> r (2, 1, juce::jmax (0, button.getWidth() - 4), juce::jmax (0, button.getHeight() - 2));
    const auto text = button.getButtonText();

    if (text == "<" || text == ">")
    {
        // Cut to whole pixels: a button 20 high has r 18 high, and an arrowInset of 0.15 gives 2
        // (from 2.7), leaving the chevron 14.
        const auto d = (int) (arrowInset * (float) r.getHeight());
        const auto& arrow = text == "<" ? QmMod2Icons::arrowLeftSvgData : QmMod2Icons::arrowRightSvgData;
        arrow.draw (g, juce::Rectangle<int> (2, 1 + d, r.getWidth(), juce::jmax (0, r.getHeight() - 2 * d)).toFloat(), textColour);
        return;
    }

    g.setFont (QmStyleFont::points (typefaceName, pointFactor * (float) r.getHeight()));
    g.setColour (textColour);
    g.drawFittedText (text, r, juce::Justification::centred, 1, 0.3f);
}

void strokeWave (juce::Graphics& g, juce::Path wave, juce::Rectangle<float> area, float strokeWidth, juce::Colour waveColour)
{
    // Written as a negated test so that a NaN size is turned away too.
    if (wave.isEmpty() || ! (area.getWidth() > 0.0f && area.getHeight() > 0.0f))
        return;

    // Scaled before stroking, so strokeWidth is not scaled with the wave.
    wave.scaleToFit (area.getX(), area.getY(), area.getWidth(), area.getHeight(), true);
    g.setColour (waveColour);
    g.strokePath (wave, juce::PathStrokeType (strokeWidth));
}
} // namespace QmMod2Drawing
