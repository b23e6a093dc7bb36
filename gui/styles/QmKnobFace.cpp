/*
 * Draws a rotary knob from geometry measured once, when the object is built, out of the slider's
 * bounds and position. The drawing methods only read those measurements and look up the slider's
 * colours as they paint, so a change of size or value needs a new object. The parts are laid over
 * each other from the ground up: track, modulation arcs, discs, pointer, then text. The caption
 * comes before the end labels because the ink it covers decides where they can stand. Angles are
 * in radians, clockwise from the top.
 */
#include "gui/styles/QmKnobFace.h"

#include "gui/base/QmReadableColour.h"
#include "gui/styles/QmStyleHabits.h"
#include "gui/styles/QmStyleProps.h"
#include "gui/styles/QmTextInk.h"

#include <cmath>

// For a 60 x 67 knob at the origin without a reduced body: the shorter side gives a diameter of
// 56, the body starts at y = 2, and the centre falls at (30, 32) with a radius of 28.
QmKnobFace::QmKnobFace (const juce::Slider& s, const Shape& sh, const juce::StringArray& detentNames, int width,
                        float sliderPos, float rotaryStartAngle, float rotaryEndAngle)
    : slider (s), shape (sh), bounds (s.getLocalBounds())
{
    const int bx = bounds.getX(), by = bounds.getY(), w = bounds.getWidth(), h = bounds.getHeight();

    const int captionTop = by + (int) (shape.captionFactor * (float) h);
    // Leaves 4% of the height free below the caption: 67 high ends it at 65. With a captionFactor
    // of 0.8 it starts at 53 and is 12 high; a factor that starts it too low gives height 0, not a
    // negative one.
    const int captionBottom = by + h - (int) (0.04f * (float) h);
    caption = { bx, juce::jmin (captionTop, captionBottom), w, juce::jmax (0, captionBottom - captionTop) };

    // One pixel in on every side, so that the frame's 1.1 pixel stroke, centred on its line, stays
    // inside the bounds.
    outline = { (float) bx + 1.0f, (float) by + 1.0f, (float) juce::jmax (0, w - 2), (float) juce::jmax (0, h - 2) };

    const int d = juce::jmin (w, h);
    bodyTop = h >= w ? (float) (by + (int) (0.04f * (float) h)) : (float) by;
    innerWidth = (float) juce::jmax (0, w - 4);
    centreX = (float) bx + 2.0f + innerWidth / 2.0f;

    // A side of 4 pixels or less gives diameter 0, not a negative one. As centreY is counted from
    // the top, a reduced body leaves its spare room below.
    diameter = d - 4 > 0 ? (float) (d - 4) * (shape.reducedBody ? 0.95f : 1.0f) : 0.0f;
    radius = diameter / 2.0f;
    centreY = bodyTop + 2.0f + radius;

    pointerLength = shape.pointerLength * radius;
    pointerWidth = shape.pointerWidth * diameter;
    arcStroke = juce::jmax (1.0f, 0.043f * (float) width);
    // Linear between the two angles: from 1.2 pi to 2.8 pi, a position of 0.5 gives 2 pi, straight
    // up.
    valueAngle = (double) rotaryStartAngle + (double) sliderPos * (double) (rotaryEndAngle - rotaryStartAngle);

    // Matched by the slider's name, the same text that is drawn as the caption, so renaming a
    // slider can take its detent marker away.
    detent = detentNames.contains (s.getName());
    active = ! QmStyleHabits::isInactive (s);
    hover = QmStyleHabits::showsHover (s, s.isMouseOverOrDragging());
}

void QmKnobFace::drawTrack (juce::Graphics& g, juce::Colour colour) const
{
    juce::Path track;
    track.addCentredArc (centreX, centreY, radius, radius, 0.0f, (float) trackStart, (float) trackEnd, true);
    g.setColour (colour);
    g.strokePath (track, juce::PathStrokeType (1.0f));
}

void QmKnobFace::drawDetentMarker (juce::Graphics& g, const juce::Path& triangle, juce::Colour colour) const
{
    const juce::Rectangle<float> area ((float) bounds.getX() + 2.0f, 0.0f, innerWidth, 0.09f * diameter);

    if (area.isEmpty())
        return;

    // Scaling changes a path in place, so the caller's triangle is copied. It keeps its
    // proportions, so in a strip of 56 x 5 the height usually sets its size.
    auto marker = triangle;
    marker.scaleToFit (area.getX(), area.getY(), area.getWidth(), area.getHeight(), true);
    g.setColour (colour);
    g.fillPath (marker);
}

void QmKnobFace::drawModArcs (juce::Graphics& g) const
{
    const QmStyleProps props (slider);

    struct Arc
    {
        const char* property;
        float radiusFactor;
        int colourId;
    };

    // The two arcs lie side by side: at radius 28 they run at 25.2 and 20.7, and a stroke of 2.58
    // (width 60) leaves nearly 2 pixels between them.
    for (const auto& arc : { Arc { "Mod1", 0.9f, juce::Slider::textBoxHighlightColourId },
                             Arc { "Mod2", 0.74f, juce::Slider::trackColourId } })
    {
        const double amount = props.number (arc.property, 0.0f);

        if (amount == 0.0)
            continue;

        // The arc starts at the pointer and covers the amount's share of trackTravel, backwards
        // when negative. The limit stops it at the track's ends, so a value already at an end may
        // leave nothing to draw.
        const double end = juce::jlimit (trackStart, trackEnd, valueAngle + amount * trackTravel);

        if (end == valueAngle)
            continue;

        const float r = arc.radiusFactor * radius;
        juce::Path path;
        path.addCentredArc (centreX, centreY, r, r, 0.0f, (float) valueAngle, (float) end, true);
        g.setColour (slider.findColour (arc.colourId));
        // Butt ends stop exactly at the two angles; round or square ones would overstate the
        // amount.
        g.strokePath (path, juce::PathStrokeType (arcStroke, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
    }
}

juce::Rectangle<float> QmKnobFace::circle (float radiusFactor) const
{
    const float r = radiusFactor * radius;
    return { centreX - r, centreY - r, 2.0f * r, 2.0f * r };
}

void QmKnobFace::drawInnerDisc (juce::Graphics& g, bool withRim) const
{
    // 0.85 of the dark disc that drawCaptioned puts beneath, so a ring of it stays visible: at
    // radius 28, 17.4 against 14.8 leaves 2.6 pixels.
    const auto disc = circle (0.62f * 0.85f);
    const auto thumb = slider.findColour (juce::Slider::thumbColourId);

    g.setGradientFill (juce::ColourGradient (thumb.brighter (0.15f), disc.getCentreX(), disc.getY(),
                                             thumb.darker (0.55f), disc.getCentreX(), disc.getBottom(), false));
    g.fillEllipse (disc);

    if (withRim)
    {
        g.setColour (juce::Colours::white.withAlpha (0.1f));
        g.drawEllipse (disc, 1.0f);
    }
}

void QmKnobFace::drawBar (juce::Graphics& g, float fromRadius, juce::Colour fill) const
{
    juce::Path bar;
    // Built upright around the origin, its outer end at fromRadius and the rest reaching inwards
    // by pointerLength.
    bar.addRoundedRectangle (-pointerWidth / 2.0f, -fromRadius * radius, pointerWidth, pointerLength, 2.0f);
    // Rotation comes before the move to the centre; the other way round the bar would swing about
    // the component's origin.
    bar.applyTransform (juce::AffineTransform::rotation ((float) valueAngle).translated (centreX, centreY));

    g.setColour (fill);
    g.fillPath (bar);
    g.setColour (juce::Colour (darkEdge));
    g.strokePath (bar, juce::PathStrokeType (1.0f));
}

void QmKnobFace::drawFrame (juce::Graphics& g, juce::Path frame, bool keepProportions, juce::Colour colour) const
{
    if (outline.isEmpty())
        return;

    // The frame is taken by value because this rescales it.
    frame.scaleToFit (outline.getX(), outline.getY(), outline.getWidth(), outline.getHeight(), keepProportions);
    g.setColour (colour);
    g.strokePath (frame, juce::PathStrokeType (1.1f));
}

juce::Rectangle<float> QmKnobFace::captionBelow (float discFactor, float share, int extra) const
{
    // A height, despite its name: nine tenths of the way down to the disc's lower edge. In the 60
    // x 67 knob with discFactor 0.527 it is 42.1, and the 24.9 below it times a share of 0.5, plus
    // extra 1, puts the caption's top at 55.
    const float x = 0.9f * circle (discFactor).getBottom();
    const float bottom = (float) (bounds.getY() + bounds.getHeight());
    const int top = (int) ((float) (int) ((bottom - x) * share) + x + (float) extra);

    // Moved down, the caption keeps its height but never reaches past the knob's bottom:
    // the "Type" read-out of a 60 x 67 value knob would lose its lowest two pixels.
    const int height = juce::jlimit (0, caption.getHeight(), bounds.getBottom() - top);
    return caption.withY (top).withHeight (height).toFloat();
}

juce::Rectangle<float> QmKnobFace::inkOf (const juce::String& text, const juce::String& typefaceName,
                                          juce::Rectangle<float> area, float heightFactor, juce::Justification justification)
{
    // An empty rectangle means no ink, which drawEndLabels takes as nothing to avoid.
    if (text.isEmpty() || area.getHeight() <= 0.0f || area.getWidth() <= 0.0f)
        return {};

    return QmTextInk::inkOf (QmTextInk::fittedLine (juce::Font (typefaceName, area.getHeight() * heightFactor, juce::Font::bold),
                                                    text, area, justification, 0.5f));
}

void QmKnobFace::drawEndLabels (juce::Graphics& g, const QmCLAF_Base& style, float insetFactor, float heightFactor,
                                juce::Colour colour, juce::Rectangle<float> captionInk) const
{
    const int w = bounds.getWidth(), h = bounds.getHeight();
    const int inset = (int) (insetFactor * (float) w);
    const int top = (int) (0.73f * (float) h);
    // The labels' usual band runs from 73% to 90% of the height: 48 to 60 in a knob 67 high.
    const juce::Rectangle<float> band ((float) (bounds.getX() + inset), (float) top, (float) juce::jmax (0, w - 2 * inset),
                                       (float) juce::jmax (0, (int) (0.9f * (float) h) - top));

    // Faint as they are, the labels still read on the knob's ground.
    const auto background = slider.findColour (juce::Slider::backgroundColourId);
    // A background that is not opaque doesn't settle what lies behind the text, so the colour is
    // then kept as given.
    const auto shown = background.isOpaque() ? QmReadableColour::readableOn (colour, background) : colour;

    auto minus = band, plus = band;
    auto minusJustification = juce::Justification::left, plusJustification = juce::Justification::right;
    const auto gap = juce::jmax (1.0f, 0.05f * band.getHeight());
    const auto clearOfCaption = [&] (const char* label, juce::Justification j)
    {
        return captionInk.isEmpty() || ! inkOf (label, "Bold", band, heightFactor, j).expanded (gap).intersects (captionInk);
    };

    // If either label would touch the caption, both move, which keeps them level with each other.
    if (! clearOfCaption ("-", minusJustification) || ! clearOfCaption ("+", plusJustification))
    {
        // Beside the track's ends (1.2 pi and 2.8 pi: down and out from the centre by 0.81 and
        // 0.59 of the radius), each in the room between the end and the knob's edge, and above
        // the caption.
        const float endY = centreY + 0.81f * radius;
        const float bottom = juce::jmin (endY + 0.5f * band.getHeight(), captionInk.getY() - gap);
        const float left = (float) bounds.getX(), right = (float) bounds.getRight();
        // Clear of the track as well, which runs up and out from its end past the labels' tops.
        const float inkTop = inkOf ("+", "Bold", band.withY (bottom - band.getHeight()), heightFactor, juce::Justification::left).getY();
        // Kept between 0 and the radius, so the square root below never takes a negative number.
        const float rise = juce::jmin (radius, juce::jmax (0.0f, inkTop - centreY));
        // Half the circle's width at the height of the labels' tops, where it is wider than at the
        // track's end. With radius 28 and a rise of 16.8 that is 22.4; the added 0.5 is half the
        // track's stroke.
        const float trackX = juce::jmax (0.59f * radius, std::sqrt (radius * radius - rise * rise)) + 0.5f;
        // Continuing with centreX 30 and a gap of 1, each label gets 30 - 22.9 - 1 = 6.1 pixels.
        // One width serves both sides because the body is centred.
        const float room = juce::jmax (0.0f, centreX - trackX - gap - left);
        minus = { left, bottom - band.getHeight(), room, band.getHeight() };
        plus = { right - room, bottom - band.getHeight(), room, band.getHeight() };
        // Outside the track each label leans towards it: minus to the right of its room, plus to
        // the left.
        std::swap (minusJustification, plusJustification);
    }

    style.drawText (g, "-", "Bold", minus, heightFactor, shown, minusJustification);
    style.drawText (g, "+", "Bold", plus, heightFactor, shown, plusJustification);
}

void QmKnobFace::drawCaptioned (juce::Graphics& g, const QmCLAF_Base& style, const juce::Path& triangle,
                                const juce::Path& frame, const CaptionedLook& look, const juce::String& readout) const
{
    const auto background = slider.findColour (juce::Slider::backgroundColourId);
    const auto text = slider.findColour (juce::Slider::textBoxTextColourId);

    g.fillAll (background);
    drawTrack (g, slider.findColour (juce::Slider::rotarySliderOutlineColourId));

    if (detent && (active || look.markerWhenInactive))
        drawDetentMarker (g, triangle, text.withAlpha (0.8f));

    if (active)
        drawModArcs (g);

    // An active knob shows this disc only as a dark ring around the inner one; an inactive knob
    // has no inner disc or pointer, so it stays whole.
    g.setColour (active ? juce::Colour (darkEdge) : background.darker (0.7f));
    g.fillEllipse (circle (0.62f));

    if (active)
    {
        drawInnerDisc (g, look.discRim);
        drawBar (g, 0.57f, look.pointer);

        // The hover frame gives way while a read-out is shown.
        if (hover && readout.isEmpty())
            drawFrame (g, frame, true, text.withAlpha (0.6f));
    }

    // A caption that reads on the knob's ground, however the panel coloured it; an inactive
    // knob's stays faint.
    const auto readable = background.isOpaque() ? QmReadableColour::readableOn (text, background) : text;
    const auto captionColour = active ? readable : text.withAlpha (0.35f);

    // Stays empty when a read-out replaces the name, so the end labels then keep their usual band.
    juce::Rectangle<float> captionInk;

    if (readout.isEmpty())
    {
        const auto area = captionBelow (0.62f * 0.85f, 0.5f, 1);
        style.drawText (g, slider.getName(), "SemiBold", area, look.captionHeight, captionColour, juce::Justification::centred);
        // Takes the same typeface, area and height factor as the drawing above; change one without
        // the other and the end labels avoid the wrong place.
        captionInk = inkOf (slider.getName(), "SemiBold", area, look.captionHeight, juce::Justification::centred);
    }
    else
    {
        // The larger share sets the read-out lower than the name: top 58 instead of 55 in the 60 x
        // 67 knob.
        const auto area = captionBelow (0.62f * 0.85f, 0.65f, 0);

        if (area.getHeight() > 0.0f)
        {
            g.setColour (captionColour);
            g.setFont (juce::Font ("SemiBold", 1.0f, juce::Font::bold).withPointHeight (0.99f * area.getHeight()));
            // One line, squeezed to as little as 30% of its width before it is cut short.
            g.drawFittedText (readout, area.toNearestInt(), juce::Justification::centred, 1, 0.3f);
        }
    }

    if (detent && (active || look.endLabelsWhenInactive))
        drawEndLabels (g, style, look.endLabelInset, 0.99f, text.withAlpha (0.8f), captionInk);
}
