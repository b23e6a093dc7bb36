/*
 * Paints a rotary knob in layers from a value angle, hover and assignment read once at
 * construction. Track and value bands share one arc routine; colours are looked up on the slider
 * at each draw. The background fills the whole clip region, so it must be drawn before the other
 * layers.
 */
#include "gui/styles/QmFlatArcKnob.h"

#include "gui/styles/QmStyleHabits.h"

// Maps sliderPos linearly between the rotary ends: 0.25 between angles 4 and 8 gives 5.
QmFlatArcKnob::QmFlatArcKnob (const juce::Slider& s, juce::Point<float> c, float r, float sw, float sliderPos,
                              float rotaryStartAngle, float rotaryEndAngle)
    : slider (s), centre (c), radius (r), stroke (sw),
      valueAngle (rotaryStartAngle + sliderPos * (rotaryEndAngle - rotaryStartAngle)),
      hovered (QmStyleHabits::showsHover (s, s.isMouseOverOrDragging (false))),
      assigned (! QmStyleHabits::isInactive (s))
{
}

void QmFlatArcKnob::fillBand (juce::Graphics& g, float from, float to, juce::Colour colour) const
{
    // The stroke straddles this radius, reaching half its width to either side.
    const float r = 0.95f * radius;
    juce::Path arc;
    arc.addCentredArc (centre.x, centre.y, r, r, 0.0f, from, to, true);

    juce::Path band;
    juce::PathStrokeType (stroke).createStrokedPath (band, arc, {}, 1.0f);
    g.setColour (colour);
    g.fillPath (band);
}

void QmFlatArcKnob::drawBackgroundAndTrack (juce::Graphics& g) const
{
    g.fillAll (slider.findColour (juce::Slider::backgroundColourId));
    fillBand (g, trackStart, trackEnd, slider.findColour (juce::Slider::trackColourId).withAlpha (0.2f));
}

void QmFlatArcKnob::drawValueBand (juce::Graphics& g, float from, float to) const
{
    fillBand (g, from, to, slider.findColour (juce::Slider::trackColourId).brighter (0.1f));
}

void QmFlatArcKnob::drawPointer (juce::Graphics& g) const
{
    if (! assigned)
        return;

    juce::Path pointer;
    // Built around the origin pointing up (y grows downwards), so it must be rotated before moving
    // to the centre; radius 50 spans y -36.5 to -4.
    pointer.addRectangle (-0.12f * radius, -0.73f * radius, 0.24f * radius, 0.65f * radius);
    pointer.applyTransform (juce::AffineTransform::rotation (valueAngle).translated (centre));

    g.setColour (slider.findColour (juce::Slider::trackColourId));
    g.fillPath (pointer.createPathWithRoundedCorners (1.0f));
}

void QmFlatArcKnob::drawHoverFrame (juce::Graphics& g, const juce::Path& brackets, juce::Rectangle<float> area,
                                    juce::Colour colour) const
{
    if (area.isEmpty())
        return;

    auto frame = brackets;
    frame.scaleToFit (area.getX(), area.getY(), area.getWidth(), area.getHeight(), true);
    g.setColour (colour);
    g.strokePath (frame, juce::PathStrokeType (1.1f));
}
