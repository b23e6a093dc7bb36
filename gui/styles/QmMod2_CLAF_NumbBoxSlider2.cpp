/*
 * Paints a rotary slider as a number box framed by corner brackets. The constructor builds the
 * brackets once in design units. Each paint fills the background, sets the text at a size chosen
 * by the slider's name, then stretches a copy of the brackets to the box and strokes it.
 */
#include "gui/styles/QmMod2_CLAF_NumbBoxSlider2.h"

#include "gui/logic/QmNumberBoxTexts.h"
#include "gui/styles/QmStyleFont.h"

namespace
{
// The text's point height as a share of the box's height, by the box's name.
float textHeight (const juce::String& name)
{
    // Names are matched exactly: "Start " and "Size " end in a space, and without it they would
    // get the 0.65 default.
    if (name == "Start " || name == "Size " || name == "Swing")
        return 0.68f;

    if (name == "loopSpdHz")
        return 0.7f;

    if (name == "stepratemode2")
        return 0.6f;

    return 0.65f;
}
} // namespace

QmMod2_CLAF_NumbBoxSlider2::QmMod2_CLAF_NumbBoxSlider2()
{
    brackets.startNewSubPath (0.0f, 7.0f);
    brackets.lineTo (0.0f, 0.0f);
    brackets.lineTo (7.0f, 0.0f);
    brackets.startNewSubPath (0.0f, 18.0f);
    brackets.lineTo (0.0f, 25.0f);
    brackets.lineTo (7.0f, 25.0f);
    brackets.startNewSubPath (100.0f, 7.0f);
    brackets.lineTo (100.0f, 0.0f);
    brackets.lineTo (93.0f, 0.0f);
    brackets.startNewSubPath (100.0f, 18.0f);
    brackets.lineTo (100.0f, 25.0f);
    brackets.lineTo (93.0f, 25.0f);
}

void QmMod2_CLAF_NumbBoxSlider2::drawRotarySlider (juce::Graphics& g, int, int, int, int height, float, float, float,
                                                   juce::Slider& slider)
{
    const auto b = slider.getLocalBounds();
    const auto name = slider.getName();
    // At 25 high the stroke is 2.25, or 4.05 on hover, and the text is inset by 2 pixels on either
    // side.
    const float stroke = juce::jmax (0.09f * (float) height, 1.0f);
    const bool over = slider.isMouseOverOrDragging (false);

    g.setColour (slider.findColour (juce::Slider::backgroundColourId));
    g.fillAll();

    // Point heights are whole numbers. A long text is squeezed between the side brackets
    // rather than under them.
    g.setColour (slider.findColour (juce::Slider::textBoxTextColourId));
    g.setFont (QmStyleFont::points ("SemiBold", (float) (int) (textHeight (name) * (float) b.getHeight())));
    g.drawFittedText (QmNumberBoxTexts::stepLfoBox (name, slider.getValue(), slider.getTextValueSuffix()),
                      b.reduced (juce::roundToInt (stroke), 0), juce::Justification::centred, 1, 0.3f);

    if (b.isEmpty())
        return;

    auto frame = brackets;
    // The final false lets width and height scale separately, so the brackets reach the corners of
    // a box of another shape: at 50 by 25 the horizontal arms shrink to 3.5 while the vertical
    // ones stay 7.
    frame.scaleToFit ((float) b.getX(), (float) b.getY(), (float) b.getWidth(), (float) b.getHeight(), false);
    g.setColour (slider.findColour (juce::Slider::textBoxOutlineColourId).withAlpha (over ? 1.0f : 0.4f));
    g.strokePath (frame, juce::PathStrokeType (over ? 1.8f * stroke : stroke));
}
