/*
 * Draws a wave chooser button in two passes. The background pass fills the shape when the button
 * is toggled on and outlines it in both states. The text pass uses the button's text as a key:
 * "Lock" is written as a word, and other texts are looked up in the list of step wave names to
 * find the picture to stroke.
 */
#include "gui/styles/QmMod2_CLAF_SLfoButton.h"

#include "gui/styles/QmMod2Drawing.h"
#include "gui/styles/QmRoundedBox.h"
#include "gui/styles/QmStyleFont.h"

void QmMod2_CLAF_SLfoButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool highlighted, bool)
{
    const auto shape = QmRoundedBox::forConnectedEdges (button);
    const auto on = QmMod2Drawing::colour (button, juce::TextButton::buttonOnColourId);

    g.fillAll (QmMod2Drawing::colour (button, juce::TextButton::buttonColourId));
    // Without a shape the button still gets its plain background fill.
    if (shape.isEmpty())
        return;

    if (button.getToggleState())
    {
        g.setColour (on);
        g.fillPath (shape);
    }

    g.setColour (on.withAlpha (0.5f));
    g.strokePath (shape, juce::PathStrokeType (1.0f));

    // The stronger 2-pixel outline goes over the faint one and covers it.
    if (button.isEnabled() && highlighted)
    {
        g.setColour (on);
        g.strokePath (shape, juce::PathStrokeType (2.0f));
    }
}

void QmMod2_CLAF_SLfoButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    // Hover brightens the off colour only; brighter (0.0f) leaves it unchanged.
    const auto colour = button.getToggleState()
                          ? QmMod2Drawing::colour (button, juce::TextButton::textColourOnId)
                          : QmMod2Drawing::colour (button, juce::TextButton::textColourOffId).brighter (button.isMouseOver (false) ? 0.7f : 0.0f);
    const auto text = button.getButtonText();
    const auto w = button.getWidth(), h = button.getHeight();

    if (text == "Lock")
    {
        g.setFont (QmStyleFont::points ("SemiBold", 0.63f * (float) h));
        g.setColour (colour);
        g.drawFittedText (text, button.getLocalBounds(), juce::Justification::centred, 1, 0.3f);
        return;
    }

    // The bias dash is short: it gets a wider inset.
    const auto t = text == "Bias" ? (w > h ? (int) (0.41f * (float) h) : (int) (0.37f * (float) w)) : (int) (0.2f * (float) h);
    // At 40 by 20 the inset t is 4, leaving a 32 by 12 picture; for "Bias" it is 8, leaving 24 by
    // 4. A text outside the list gives index -1.
    QmMod2Drawing::strokeWave (g, wavePictures->getSLfoWavePath (LfoWavePath::stepWaveNames().indexOf (text)),
                               juce::Rectangle<int> (t, t, juce::jmax (0, w - 2 * t), juce::jmax (0, h - 2 * t)).toFloat(),
                               0.09f * (float) h, colour);
}
