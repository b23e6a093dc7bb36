#include "gui/styles/QmCLAF_MacroKnob.h"

#include "gui/styles/QmFlatArcKnob.h"

QmCLAF_MacroKnob::QmCLAF_MacroKnob() = default;

void QmCLAF_MacroKnob::drawRotarySlider (juce::Graphics& g, int, int, int width, int, float sliderPos,
                                         float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider)
{
    auto b = slider.getLocalBounds();
    const int t = juce::jmin ((int) (0.3f * (float) b.getHeight()), b.getHeight());
    const auto band = b.removeFromBottom (t);
    const float r = (float) b.getHeight() / 2.0f;

    const QmFlatArcKnob knob (slider, { (float) b.getX() + (float) b.getWidth() / 2.0f, (float) b.getY() + r }, r,
                              juce::jmax (0.065f * (float) width, 1.0f), sliderPos, rotaryStartAngle, rotaryEndAngle);

    knob.drawBackgroundAndTrack (g);

    if (knob.assigned)
        knob.drawValueBand (g, QmFlatArcKnob::trackStart, knob.valueAngle);

    knob.drawPointer (g);

    if (knob.hovered && knob.assigned && slider.getName() != "Type")
        knob.drawHoverFrame (g, knobPaths.getFramePath(), b.toFloat(), juce::Colour (0xffaaaaaa));

    // The caption fills its band (its capitals reach as high as those of the macro buttons'
    // captions beside it); top-aligned, a name without descenders stays inside the knob.
    drawText (g, slider.getName(), "SemiBold", band.translated (0, 1).toFloat(), 1.1f,
              slider.findColour (juce::Slider::textBoxTextColourId).withAlpha (knob.assigned ? 1.0f : 0.35f),
              juce::Justification::centredTop);
}

int QmCLAF_MacroKnob::getSliderPopupPlacement (juce::Slider&)
{
    return juce::BubbleComponent::above;
}
