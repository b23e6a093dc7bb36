/*
 * Paints a rotary slider in layers: track and detent marker, then the arcs, value, bar and hover
 * frame of an active knob, and last the caption with its end labels. One QmKnobFace, built anew in
 * each paint, holds the geometry and state the layers share.
 */
#include "gui/styles/QmCLAF_SeqCtrlKnob.h"

#include "gui/styles/QmKnobFace.h"

QmCLAF_SeqCtrlKnob::QmCLAF_SeqCtrlKnob() = default;

void QmCLAF_SeqCtrlKnob::drawRotarySlider (juce::Graphics& g, int, int, int width, int, float sliderPos,
                                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider)
{
    const QmKnobFace face (slider, { 0.8f, true, 0.37f, 0.09f }, fxUnitShared->centreSnapNames, width, sliderPos,
                           rotaryStartAngle, rotaryEndAngle);
    const auto text = slider.findColour (juce::Slider::textBoxTextColourId);

    face.drawTrack (g, slider.findColour (juce::Slider::rotarySliderOutlineColourId).withAlpha (face.active ? 1.0f : 0.7f));

    if (face.detent)
        face.drawDetentMarker (g, knobPaths.getTrianglePath(), text.withAlpha (0.8f));

    // An inactive knob keeps its track and a dimmed caption, and its marker and end labels if it
    // has a detent, but shows no value.
    if (face.active)
    {
        face.drawModArcs (g);

        // The value in the middle 58 % of the width, over the body's height.
        const juce::Rectangle<float> valueArea ((float) face.bounds.getX() + 2.0f + 0.21f * face.innerWidth,
                                                face.bodyTop + 2.0f, juce::jmax (0.0f, 0.58f * face.innerWidth),
                                                face.diameter);
        // For an innerWidth of 100 the value area is 58 wide with 21 on either side of it.
        drawText (g, slider.getTextFromValue (slider.getValue()), "SemiBold", valueArea, 0.33f, text,
                  juce::Justification::centred);

        if (slider.getName() != "Reset")
            face.drawBar (g, 0.9f, juce::Colour (QmKnobFace::pointerFill).withAlpha (0.6f));

        if (face.hover)
            face.drawFrame (g, knobPaths.getFramePath(), false, text.withAlpha (0.6f));
    }

    // The caption's letters are taller than its area; one that reaches below the knob (a
    // descender) moves up by as much.
    auto captionArea = face.captionBelow (0.62f, 0.5f, 1);
    // Measured with the same text, typeface, area, 1.22 factor and justification as the caption
    // drawn below. Change both together, or the shift no longer fits what is drawn.
    auto captionInk = QmKnobFace::inkOf (slider.getName(), "SemiBold", captionArea, 1.22f, juce::Justification::centred);

    if (const auto below = captionInk.getBottom() - (float) face.bounds.getBottom(); below > 0.0f)
    {
        // Area and ink move by the same amount: ink that ends 3 pixels below the knob shifts both
        // up by 3. The end labels get the ink rectangle, so it must match the caption's final
        // place.
        captionArea = captionArea.translated (0.0f, -below);
        captionInk = captionInk.translated (0.0f, -below);
    }

    drawText (g, slider.getName(), "SemiBold", captionArea, 1.22f, text.withAlpha (face.active ? 1.0f : 0.31f),
              juce::Justification::centred);

    if (face.detent)
        face.drawEndLabels (g, *this, 0.05f, 1.2f, text.withAlpha (0.8f), captionInk);
}
