/*
 * Paints a rotary slider in layers, so that later ones lie on top: modulation arcs, scale ticks,
 * pointer and caption. The geometry hangs on one centre and one ring radius, both taken from the
 * slider's width, and one value angle serves the pointer and the start of both arcs. An inactive
 * slider skips the arcs and the pointer.
 */
#include "gui/styles/QmCLAF_HexaKnob.h"

#include "gui/styles/QmStyleHabits.h"
#include "gui/styles/QmStyleProps.h"

QmCLAF_HexaKnob::QmCLAF_HexaKnob() = default;

void QmCLAF_HexaKnob::drawRotarySlider (juce::Graphics& g, int, int, int width, int, float sliderPos,
                                        float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider)
{
    constexpr double pi = juce::MathConstants<double>::pi;

    const auto b = slider.getLocalBounds();
    const QmStyleProps props (slider);

    // The ring sits in the top square of a taller knob.
    const float ring = 0.485f * (float) b.getWidth();
    // Both coordinates use the width: a knob 40 wide and 60 high has its centre at (20, 20) and a
    // ring of 19.4, which leaves the lower part free.
    const juce::Point<float> centre ((float) b.getX() + 0.5f * (float) b.getWidth(), (float) b.getY() + 0.5f * (float) b.getWidth());
    const float tickLength = juce::jmax (0.05f * ring, 1.0f);
    const float pointerLength = 0.33f * ring;
    const float pointerWidth = 0.14f * ring;
    const float arcStroke = juce::jmax (0.043f * (float) width, 1.0f);
    // Angles run clockwise from the top: from 1.2 pi to 2.8 pi, a position of 0.5 gives 2 pi,
    // straight up.
    const float valueAngle = rotaryStartAngle + sliderPos * (rotaryEndAngle - rotaryStartAngle);

    const bool hovered = QmStyleHabits::showsHover (slider, slider.isMouseOverOrDragging (false));
    const bool assigned = ! QmStyleHabits::isInactive (slider);

    if (assigned)
    {
        // The property holds the depth; the radius is a share of the ring. With a ring of 19.4 the
        // radii are 15.7 and 12.8, so strokes about 1.7 wide stay apart.
        struct Arc
        {
            const char* property;
            float radiusFactor;
            int colourId;
        };

        for (const auto& arc : { Arc { "Mod1", 0.81f, juce::Slider::textBoxHighlightColourId },
                                 Arc { "Mod2", 0.66f, juce::Slider::trackColourId } })
        {
            const double depth = props.number (arc.property, 0.0f);

            // Without this skip, a value angle outside the limits would still get an arc, from the
            // pointer to the nearer limit.
            if (depth == 0.0)
                continue;

            // From a value angle of 2 pi, a depth of 0.25 ends at 2.4 pi, while 0.5 would reach
            // 2.8 pi and stops at 2.55 pi. A negative depth runs the other way.
            const double end = juce::jlimit (modArcLowest * pi, modArcHighest * pi, depth * 1.6 * pi + (double) valueAngle);
            const float r = arc.radiusFactor * ring;

            juce::Path path;
            path.addCentredArc (centre.x, centre.y, r, r, 0.0f, valueAngle, (float) end, true);
            juce::Path band;
            juce::PathStrokeType (arcStroke).createStrokedPath (band, path, {}, 1.0f);
            g.setColour (slider.findColour (arc.colourId));
            g.fillPath (band);
        }
    }

    const juce::Colour defaultTick (0xffeaeae1);
    juce::Path ticks;

    for (int j = 0; j <= 12; ++j)
    {
        // The factor is close to 1/12, so tick 0 lies on the start angle, tick 6 in the middle and
        // tick 12 practically on the end angle.
        const auto angle = (float) ((double) rotaryStartAngle + j * 0.0833333 * (double) (rotaryEndAngle - rotaryStartAngle));
        juce::Path tick;
        tick.addRectangle (-0.1f * pointerWidth, -ring, 0.6f * pointerWidth, tickLength);
        // The tick is built around the origin, so it must be rotated before it is moved to the
        // centre.
        ticks.addPath (tick, juce::AffineTransform::rotation (angle).translated (centre));
    }

    g.setColour (props.colour (hovered ? "scaleColor2" : "scaleColor1", defaultTick));
    g.fillPath (ticks);

    if (assigned)
    {
        juce::Path pointer;
        pointer.addRoundedRectangle (-0.5f * pointerWidth, -ring, pointerWidth, pointerLength, 2.0f);
        pointer.applyTransform (juce::AffineTransform::rotation (valueAngle).translated (centre));

        g.setColour (defaultTick);
        g.fillPath (pointer);
        g.setColour (juce::Colour (0xff2d2d1f));
        g.strokePath (pointer, juce::PathStrokeType (1.0f));
    }

    if (props.has ("Pitch"))
    {
        // A knob 40 wide and 60 high gets a text area 20 wide and 30 high at (10, 30).
        const int t = juce::jmin ((int) (0.5f * (float) b.getHeight()), b.getHeight());
        const int q = (int) (0.25f * (float) b.getWidth());
        const juce::Rectangle<float> area ((float) (b.getX() + q), (float) (b.getBottom() - t),
                                           (float) juce::jmax (b.getWidth() - 2 * q, 0), (float) juce::jmax (t, 0));

        drawText (g, props.text ("Pitch", {}), "SemiBold", area, 0.9f,
                  slider.findColour (juce::Slider::textBoxTextColourId).withAlpha (assigned ? 1.0f : 0.35f),
                  juce::Justification::centred);
    }
}
