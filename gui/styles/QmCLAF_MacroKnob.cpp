/*
 * Splits the slider into a knob area and a caption band below it, then lets QmFlatArcKnob draw the
 * knob's parts and adds the caption last. The knob object also supplies the hover and assigned
 * states that decide on the value arc, the frame and the caption's alpha.
 */
#include "gui/styles/QmCLAF_MacroKnob.h"

#include "gui/styles/QmFlatArcKnob.h"
#include "gui/styles/QmKnobFace.h"

QmCLAF_MacroKnob::QmCLAF_MacroKnob() = default;

void QmCLAF_MacroKnob::drawRotarySlider (juce::Graphics& g, int, int, int width, int, float sliderPos,
                                         float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider)
{
    auto b = slider.getLocalBounds();
    const int t = juce::jmin ((int) (0.3f * (float) b.getHeight()), b.getHeight());
    // This call also shrinks b to the knob area: of a height of 55, the band takes 16 and leaves
    // 39, so the radius is 19.5.
    const auto band = b.removeFromBottom (t);
    const float r = (float) b.getHeight() / 2.0f;

    const QmFlatArcKnob knob (slider, { (float) b.getX() + (float) b.getWidth() / 2.0f, (float) b.getY() + r }, r,
                              juce::jmax (0.065f * (float) width, 1.0f), sliderPos, rotaryStartAngle, rotaryEndAngle);

    knob.drawBackgroundAndTrack (g);

    if (knob.assigned)
        knob.drawValueBand (g, QmFlatArcKnob::trackStart, knob.valueAngle);

    knob.drawPointer (g);

    // A knob named "Type" gets no hover frame, though it draws its value arc like the others.
    if (knob.hovered && knob.assigned && slider.getName() != "Type")
        knob.drawHoverFrame (g, knobPaths.getFramePath(), b.toFloat(), juce::Colour (0xffaaaaaa));

    // The caption fills its band (its capitals reach as high as those of the macro buttons'
    // captions beside it); letters that would reach below the knob move up by as much.
    auto captionArea = band.translated (0, 1).toFloat();
    // The typeface, scale and justification must match those of the drawText call below, or the
    // measured ink won't be what is drawn.
    const auto ink = QmKnobFace::inkOf (slider.getName(), "SemiBold", captionArea, 1.1f, juce::Justification::centredTop);

    // The full bounds are read again because b has lost the band; ink ending at 62 in a knob 60
    // high moves up by 2.
    if (const auto below = ink.getBottom() - (float) slider.getLocalBounds().getBottom(); below > 0.0f)
        captionArea = captionArea.translated (0.0f, -below);

    drawText (g, slider.getName(), "SemiBold", captionArea, 1.1f,
              slider.findColour (juce::Slider::textBoxTextColourId).withAlpha (knob.assigned ? 1.0f : 0.35f),
              juce::Justification::centredTop);
}

int QmCLAF_MacroKnob::getSliderPopupPlacement (juce::Slider&)
{
    return juce::BubbleComponent::above;
}
