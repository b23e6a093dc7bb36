/*
 * Paints a small knob in layers with a QmKnobFace built afresh for each paint, whose detent,
 * active and hover flags decide which layers appear. The track and the body are always drawn. An
 * active knob adds modulation arcs, a shadow, an inner disc and a pointer, and a frame on hover.
 * The detent marker and the end labels depend on the detent flag alone, so an inactive knob can
 * show them too.
 */
#include "gui/styles/QmCLAF_NoLabelKnob.h"

#include "gui/styles/QmKnobFace.h"
#include "gui/styles/QmStyleProps.h"

QmCLAF_NoLabelKnob::QmCLAF_NoLabelKnob() = default;

void QmCLAF_NoLabelKnob::drawRotarySlider (juce::Graphics& g, int, int, int width, int, float sliderPos,
                                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider)
{
    const QmKnobFace face (slider, { 0.8f, false, 0.53f, 0.115f }, fxUnitShared->centreSnapNames, width, sliderPos,
                           rotaryStartAngle, rotaryEndAngle);
    const auto outlineColour = slider.findColour (juce::Slider::rotarySliderOutlineColourId);
    const auto text = slider.findColour (juce::Slider::textBoxTextColourId);

    face.drawTrack (g, outlineColour);

    if (face.detent)
        face.drawDetentMarker (g, knobPaths.getTrianglePath(), text.withAlpha (0.8f));

    if (face.active)
        face.drawModArcs (g);

    g.setColour (face.active ? QmStyleProps (slider).colour ("thumbbgcolor", juce::Colour (defaultThumb)).withAlpha (0.5f)
                             : slider.findColour (juce::Slider::backgroundColourId).darker (0.7f));
    // This circle is wider than the shadowed disc below, 0.62 against 0.527, so its edge stays
    // visible as a ring.
    g.fillEllipse (face.circle (0.62f));

    if (face.active)
    {
        // The shadow is a fresh description every paint, sized from the inner disc.
        const auto disc = face.circle (0.62f * 0.85f);
        // A disc 40 high gets a shadow of radius 8, moved down by 6. Below a height of 5 the
        // radius would cut to 0, so it is held at 1.
        const float discHeight = disc.getHeight();
        juce::Path discOutline;
        discOutline.addEllipse (disc);
        juce::DropShadow (juce::Colours::black, juce::jmax (1, (int) (0.2f * discHeight)),
                          { 0, (int) (0.15f * discHeight) })
            .drawForPath (g, discOutline);

        // Has to follow the shadow, which would otherwise darken the disc; the pointer bar then
        // goes on top.
        face.drawInnerDisc (g, true);
        face.drawBar (g, 0.57f, juce::Colour (QmKnobFace::pointerFill).darker (0.1f));

        if (face.hover)
            face.drawFrame (g, knobPaths.getFramePath(), true, outlineColour.withAlpha (0.9f));
    }

    if (face.detent)
        face.drawEndLabels (g, *this, 0.01f, 0.99f, text.withAlpha (0.8f));
}
