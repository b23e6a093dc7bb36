/*
 * Supplies the building blocks for painting rotary knobs. Knob captures a slider's size, state and
 * pointer angle once per paint; the path helpers turn that and a radius into arcs and circles, and
 * the drawing helpers put them on screen. effectKnobEnd ties the later steps together: pointer,
 * hover frame, caption and end marks. Angles follow JUCE's arcs, clockwise in radians from twelve
 * o'clock, so 2 pi is straight up.
 */
#include "dormant/gui/styles/QmDormantKnobParts.h"

#include "gui/styles/QmStyleFont.h"
#include "gui/styles/QmStyleHabits.h"

#include <cmath>

namespace QmDormantKnobParts
{
Knob::Knob (const juce::Slider& s, float pos, float startAngle, float endAngle, const juce::StringArray& snapNames)
    : slider (s), w (s.getWidth()), h (s.getHeight())
{
    position = pos;
    // Linear between the two ends: from 1.2 pi to 2.8 pi, a pos of 0.25 gives 1.6 pi and 0.5 gives
    // 2 pi, the top.
    angle = startAngle + pos * (endAngle - startAngle);
    active = ! QmStyleHabits::isInactive (s);
    hovered = QmStyleHabits::showsHover (s, s.isMouseOverOrDragging());
    listed = snapNames.contains (s.getName());
}

juce::Path arc (const Knob& k, float r, float from, float to)
{
    juce::Path p;
    if (r > 0.0f)
        p.addCentredArc (k.cx, k.cy, r, r, 0.0f, from, to, true);
    return p;
}

// Turns a line into the closed outline of its stroke, so that callers can fill it like any other
// shape.
juce::Path ring (const juce::Path& p, float strokeWidth)
{
    juce::Path outline;
    juce::PathStrokeType (strokeWidth).createStrokedPath (outline, p);
    return outline;
}

juce::Path track (const Knob& k, float r, bool split)
{
    if (! split)
        return arc (k, r, trackStart, trackEnd);

    // The two pieces leave a gap of 0.06 pi, about 11 degrees, centred on the top.
    auto p = arc (k, r, trackStart, 1.97f * pi);
    p.addPath (arc (k, r, 2.03f * pi, trackEnd));
    return p;
}

juce::Path bipolarArc (const Knob& k, float r)
{
    // On a sweep from 1.2 pi to 2.8 pi the limits 0.48 and 0.52 fall at 1.968 pi and 2.032 pi,
    // close to the arc's fixed ends, so the arc vanishes near the middle instead of running
    // backwards across the gap.
    if (k.position < 0.48f)
        return arc (k, r, k.angle, 1.97f * pi);
    if (k.position > 0.52f)
        return arc (k, r, 2.03f * pi, k.angle);
    return {};
}

juce::Path valueArc (const Knob& k, float r)
{
    return arc (k, r, trackStart, k.angle);
}

juce::Path modArc (const Knob& k, float r, double depth)
{
    if (depth == 0.0)
        return {};
    // A depth of 0.25 moves the end 0.4 pi clockwise from the pointer and a negative one moves it
    // back; the limit keeps the arc on the track.
    const auto end = juce::jlimit (trackStart, trackEnd, k.angle + (float) depth * 1.6f * pi);
    return arc (k, r, k.angle, end);
}

double modDepth (const juce::Slider& s, const juce::Identifier& name)
{
    // A missing property reads as empty text and gives 0; text that parses to NaN or infinity is
    // also turned into 0 so that it cannot reach the arc angles.
    const auto v = s.getProperties()[name].toString().getDoubleValue();
    return std::isfinite (v) ? v : 0.0;
}

juce::Path circle (const Knob& k, float r)
{
    juce::Path p;
    if (r > 0.0f)
        p.addEllipse (k.cx - r, k.cy - r, 2.0f * r, 2.0f * r);
    return p;
}

// Returns the bounds of the inner circle, 0.85 of the radius, whether or not the gradient was
// painted: a radius of 40 gives a box 68 wide. A radius of zero or less gives an empty box.
juce::Rectangle<float> body (juce::Graphics& g, const Knob& k, float r, juce::Colour flat, juce::Colour lit,
                             bool withGradient)
{
    g.setColour (flat);
    g.fillPath (circle (k, r));

    const auto inner = circle (k, 0.85f * r);
    const auto box = inner.getBounds();
    if (withGradient && ! inner.isEmpty())
    {
        g.setGradientFill (juce::ColourGradient (lit.brighter (0.15f), box.getCentreX(), box.getY(), lit.darker (0.55f),
                                                 box.getCentreX(), box.getBottom(), false));
        g.fillPath (inner);
    }
    return box;
}

void pointer (juce::Graphics& g, const Knob& k, float width, float top, float length, float corner, juce::Colour fill,
              juce::Colour outline)
{
    if (width <= 0.0f || length <= 0.0f)
        return;

    juce::Path p;
    // Built upright around the origin, then turned and only after that moved to the knob's centre;
    // moving first would swing it around the component's corner. A top of 30 and length of 12
    // cover the distances 30 to 18 from the centre.
    p.addRoundedRectangle (-width / 2.0f, -top, width, length, corner);
    p.applyTransform (juce::AffineTransform::rotation (k.angle).translated (k.cx, k.cy));
    g.setColour (fill);
    g.fillPath (p);

    if (! outline.isTransparent())
    {
        g.setColour (outline);
        g.strokePath (p, juce::PathStrokeType (1.0f));
    }
}

// The shape is taken by value because it is rescaled here, keeping its proportions; the caller's
// path stays as it was.
void frame (juce::Graphics& g, juce::Path shape, juce::Rectangle<float> into, float strokeWidth, juce::Colour colour)
{
    if (into.isEmpty())
        return;
    shape.scaleToFit (into.getX(), into.getY(), into.getWidth(), into.getHeight(), true);
    g.setColour (colour);
    g.strokePath (shape, juce::PathStrokeType (strokeWidth));
}

// Both words share one area and are told apart by justification alone. The colour must be set
// beforehand, and the font stays set afterwards.
void endWords (juce::Graphics& g, juce::Rectangle<int> area, const juce::String& left, const juce::String& right,
               const juce::Font& font, juce::Justification leftJustification, juce::Justification rightJustification)
{
    if (area.isEmpty())
        return;
    g.setFont (font);
    g.drawFittedText (left, area, leftJustification, 1, 0.5f);
    g.drawFittedText (right, area, rightJustification, 1, 0.5f);
}

void minusPlus (juce::Graphics& g, const Knob& k)
{
    const int m = (int) (0.08f * (float) k.w);
    const int top = (int) (0.85f * (float) k.h);
    // At 100 by 100 this is a strip from 8, 85 measuring 84 by 14.
    const juce::Rectangle<int> area (m, top, juce::jmax (0, k.w - 2 * m), juce::jmax (0, (int) (0.99f * (float) k.h) - top));

    g.setColour (k.colour (juce::Slider::textBoxTextColourId).withAlpha (0.55f));
    endWords (g, area, "-", "+", QmStyleFont::points ("SemiBold", 0.96f * (float) area.getHeight()));
}

void filterMarks (juce::Graphics& g, const Knob& k)
{
    g.setColour (k.colour (juce::Slider::textBoxTextColourId).withAlpha (k.active ? 1.0f : 0.35f).darker (0.3f));

    const int y = (int) (0.15f * (float) k.h);
    const int m = (int) (0.08f * (float) k.w);
    const auto font = QmStyleFont::points ("Bold", 0.9f * (float) y);
    const juce::Rectangle<int> bottom (m, k.h - y, juce::jmax (0, k.w - 2 * m), y);

    endWords (g, bottom, "LP", "HP", font, juce::Justification::bottomLeft, juce::Justification::bottomRight);
    // Relies on the font left by endWords, which skips an empty area just as this does. At 100 by
    // 100 the strip is 15 high, and "BP" moves up from 85 to 23.
    if (! bottom.isEmpty())
        g.drawFittedText ("BP", bottom.withY ((int) (0.28f * (float) (k.h - y))), juce::Justification::centred, 1, 0.5f);
}
// A knob named "Type" gets filter marks in place of its caption, and no hover frame. Inactive
// knobs lose the pointer and the frame but keep dimmed text.
void effectKnobEnd (juce::Graphics& g, const Knob& k, const juce::Path& frameShape, const EffectKnobEnd& e)
{
    const auto name = k.slider.getName();
    const bool type = name == "Type";

    if (k.active)
    {
        pointer (g, k, e.pointerWidth * k.diameter(), e.pointerTop * k.radius, e.pointerLength * k.radius,
                 e.pointerCorner, juce::Colours::white.darker (0.1f), juce::Colour (0xff202020));
        if (k.hovered && ! type)
            frame (g, frameShape, e.hoverArea, 1.1f, juce::Colour (0xffaaaaaa));
    }

    if (type)
    {
        filterMarks (g, k);
        return;
    }

    g.setColour (k.colour (juce::Slider::textBoxTextColourId).withAlpha (k.active ? 1.0f : 0.35f));
    g.setFont (QmStyleFont::points ("SemiBold", e.captionFactor * (float) e.caption.getHeight()));
    g.drawFittedText (name, e.caption.translated (0, 1), juce::Justification::centred, 1, 0.5f);

    // The signs appear for listed names only, and give way while the knob is hovered.
    if (! k.hovered && k.listed)
        minusPlus (g, k);
}
} // namespace QmDormantKnobParts
