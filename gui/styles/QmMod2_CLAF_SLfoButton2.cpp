/*
 * Draws a wave button with its picture on the left and an arrow mark on the right. The background
 * pass shows the toggle state and highlighting through fill and outline. The text pass splits the
 * width between the two pictures, looks the wave up by the button's text and strokes both in one
 * colour, so they brighten together on hover.
 */
#include "gui/styles/QmMod2_CLAF_SLfoButton2.h"

#include "gui/styles/QmMod2Drawing.h"
#include "gui/icons/QmMod2Icons.h"
#include "gui/styles/QmRoundedBox.h"

void QmMod2_CLAF_SLfoButton2::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool highlighted, bool)
{
    const auto shape = QmRoundedBox::forConnectedEdges (button);
    const auto on = QmMod2Drawing::colour (button, juce::TextButton::buttonOnColourId);
    const auto body = QmMod2Drawing::colour (button, juce::TextButton::buttonColourId);

    g.fillAll (body);
    if (shape.isEmpty())
        return;

    // Only the chosen wave is lit; the others are outlined on the body.
    if (button.getToggleState())
    {
        g.setColour (on.brighter (highlighted ? 0.5f : 0.0f));
        g.fillPath (shape);
    }
    else
    {
        // Even at rest the shape is 0.08 brighter than the surrounding fill, so it stands out from
        // it.
        g.setColour (body.brighter (highlighted ? 0.25f : 0.08f));
        g.fillPath (shape);
        g.setColour (on.withAlpha (0.45f));
        g.strokePath (shape, juce::PathStrokeType (1.0f));
    }

    if (button.isEnabled() && highlighted)
    {
        g.setColour (on);
        g.strokePath (shape, juce::PathStrokeType (2.0f));
    }
}

void QmMod2_CLAF_SLfoButton2::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    const auto textId = button.getToggleState() ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId;
    const auto colour = QmMod2Drawing::colour (button, textId).brighter (button.isMouseOver (false) ? 0.7f : 0.0f);
    const auto text = button.getButtonText();
    const auto w = button.getWidth(), h = button.getHeight();
    // The arrow's share is cut to a whole number and the wave gets the rest: a width of 60 gives
    // 19 and 41.
    const auto a = juce::jmin (w, (int) (0.33f * (float) w));
    const auto waveWidth = w - a;

    juce::Rectangle<int> picture;
    if (text == "Bias")
    {
        // With a 41 by 24 wave area t is 9, leaving 23 by 6.
        const auto t = waveWidth > h ? (int) (0.41f * (float) h) : (int) (0.37f * (float) waveWidth);
        picture = { t, t, juce::jmax (0, waveWidth - 2 * t), juce::jmax (0, h - 2 * t) };
    }
    else
    {
        // The same 41 by 24 area gives dx 2 and dy 6, leaving 37 by 12.
        const auto dx = (int) (0.1f * (float) h), dy = (int) (0.25f * (float) h);
        picture = { dx, dy, juce::jmax (0, waveWidth - 2 * dx), juce::jmax (0, h - 2 * dy) };
    }

    QmMod2Drawing::strokeWave (g, wavePictures->getSLfoWavePath (LfoWavePath::stepWaveNames().indexOf (text)), picture.toFloat(),
                               juce::jmax (1.0f, 0.1f * (float) h), colour);
    // The arrow starts where the wave area ends and takes 0.8 of its share, which keeps a gap at
    // the right edge.
    QmMod2Icons::xarrowSvgData.draw (g, { (float) waveWidth, 0.0f, 0.8f * (float) a, (float) h }, colour);
}
