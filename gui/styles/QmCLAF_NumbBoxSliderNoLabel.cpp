/*
 * Paints a number box in layers from back to front: background, value bar, text, outline. Size and
 * value are read from the slider itself, so the geometry JUCE passes in is ignored. A disabled box
 * returns before the text and outline.
 */
#include "gui/styles/QmCLAF_NumbBoxSliderNoLabel.h"

#include "gui/logic/QmNumberBoxTexts.h"
#include "gui/styles/QmStyleProps.h"

#include <cmath>

QmCLAF_NumbBoxSliderNoLabel::QmCLAF_NumbBoxSliderNoLabel() = default;

void QmCLAF_NumbBoxSliderNoLabel::drawRotarySlider (juce::Graphics& g, int, int, int, int, float, float, float,
                                                    juce::Slider& slider)
{
    const auto b = slider.getLocalBounds();
    const bool over = slider.isMouseOverOrDragging (false);
    const bool enabled = slider.isEnabled();
    // One pixel in on each side; the clamp turns a 1-pixel box into width 0 instead of -1.
    const juce::Rectangle<float> inner ((float) b.getX() + 1.0f, (float) b.getY() + 1.0f,
                                        (float) juce::jmax (b.getWidth() - 2, 0), (float) juce::jmax (b.getHeight() - 2, 0));
    const int t = juce::jmin (1, b.getHeight());
    const auto textArea = b.withTrimmedTop (t).toFloat();
    const auto background = slider.findColour (juce::Slider::backgroundColourId);
    const auto name = slider.getName();
    const auto value = (float) slider.getValue();
    // NaN and infinity become 0 for the bar only; the text below is made from the slider's own
    // value.
    const auto f = std::isfinite (value) ? value : 0.0f;

    g.fillAll (background);

    if (enabled && (name == "Pitch Rnd" || name == "Diffuse"))
    {
        g.setColour (slider.findColour (juce::Slider::trackColourId).withAlpha (0.25f));
        // The value itself is the fraction, which suits a range of 0 to 1: 0.25 in a box 102 wide
        // fills 25 of the 100 inner pixels. A negative value gives no bar.
        g.fillRect (inner.withWidth (juce::jmax (f * inner.getWidth(), 0.0f)));
    }

    if (! enabled)
    {
        g.setColour (QmStyleProps (slider).colour ("unenableboxcolor", background.darker (0.2f)));
        g.fillRect (inner);
        return;
    }

    // The argument of value_or is evaluated first, so getTextFromValue runs even when the box's
    // name supplies the text.
    const auto text = QmNumberBoxTexts::numberBox (name, slider.getValue(), slider.getTextValueSuffix())
                          .value_or (slider.getTextFromValue (slider.getValue()));

    drawText (g, text, "SemiBold", textArea, QmNumberBoxTexts::numberBoxHeight (name) * 1.08f,
              slider.findColour (juce::Slider::textBoxTextColourId), juce::Justification::centred);

    const auto outline = slider.findColour (juce::Slider::textBoxOutlineColourId);
    juce::Path frame;
    frame.addRectangle (inner);
    g.setColour (over ? outline.brighter (0.8f) : outline);
    // The stroke is centred on a path one pixel in: at 1.3 it reaches 0.65 outwards and stays
    // inside the box, at 3.0 it reaches 1.5 and the box edge cuts off the last half pixel.
    g.strokePath (frame, juce::PathStrokeType (over ? 3.0f : 1.3f));
}
