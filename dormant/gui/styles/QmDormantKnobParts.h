#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The pieces the kept rotary knob styles (QmCLAF_FxKnob3, QmCLAF_FxKnob2, QmCLAF_FxKnob,
// QmCLAF_EqKnob, QmCLAF_FlatKnob2, QmCLAF_FlatPanKnob) build their faces from. Every track
// runs from 1.2 pi to 2.8 pi (clockwise from twelve o'clock) whatever rotary range the slider
// has; a piece whose size is not positive is an empty path.
namespace QmDormantKnobParts
{
constexpr float pi = juce::MathConstants<float>::pi;
constexpr float trackStart = 1.2f * pi;
constexpr float trackEnd = 2.8f * pi;

// What one paint of a knob works from.
struct Knob
{
    const juce::Slider& slider;
    int w, h;
    float cx = 0, cy = 0, radius = 0;
    float angle = 0;    // of the value
    float position = 0; // 0..1
    bool active = false;  // enabled and named
    bool hovered = false; // mouse over or dragging, while enabled
    bool listed = false;  // one of the centre-snapping names

    Knob (const juce::Slider&, float position, float startAngle, float endAngle, const juce::StringArray& snapNames);
    float diameter() const { return 2.0f * radius; }
    juce::Colour colour (int colourId) const { return slider.findColour (colourId); }
};

juce::Path arc (const Knob&, float r, float from, float to);
// A path replaced by its own outline of a stroke width, to be filled.
juce::Path ring (const juce::Path&, float strokeWidth);
// The track ring whole, or split at twelve o'clock (1.97 pi to 2.03 pi left open).
juce::Path track (const Knob&, float r, bool split);
// From the value to twelve o'clock, nothing while the value lies from 0.48 to 0.52.
juce::Path bipolarArc (const Knob&, float r);
// From the track's start to the value.
juce::Path valueArc (const Knob&, float r);
// From the value over depth x 1.6 pi, stopped at the track's ends; nothing for depth 0.
juce::Path modArc (const Knob&, float r, double depth);
// A modulation depth from the slider's properties ("Mod1", "Mod2"); missing or not a number is 0.
double modDepth (const juce::Slider&, const juce::Identifier& name);

// A circle around the knob's centre.
juce::Path circle (const Knob&, float r);
// The thumb: a circle of radius r in a flat colour, then the same circle shrunk to 0.85 with a
// vertical gradient of `lit` (lighter at the top) when asked. Returns the shrunk circle's box.
juce::Rectangle<float> body (juce::Graphics&, const Knob&, float r, juce::Colour flat, juce::Colour lit, bool withGradient);
// The pointer: the rectangle (-width / 2, -top, width, length) turned to the value and moved
// to the centre, corners rounded; filled, and outlined when the outline is not transparent.
void pointer (juce::Graphics&, const Knob&, float width, float top, float length, float corner, juce::Colour fill,
              juce::Colour outline);
// An outline shape fitted into an area (proportions kept) and stroked.
void frame (juce::Graphics&, juce::Path shape, juce::Rectangle<float> into, float strokeWidth, juce::Colour);

// Two words at the two ends of an area, one line each, squeezed to half width at most.
void endWords (juce::Graphics&, juce::Rectangle<int> area, const juce::String& left, const juce::String& right,
               const juce::Font&, juce::Justification leftJustification = juce::Justification::centredLeft,
               juce::Justification rightJustification = juce::Justification::centredRight);
// "-" and "+" under the knob (the effect knobs' marks for centre-snapping names).
void minusPlus (juce::Graphics&, const Knob&);
// "LP", "BP" and "HP" around a knob named "Type".
void filterMarks (juce::Graphics&, const Knob&);

// The end of the two grey-bodied effect knobs (QmCLAF_FxKnob2, QmCLAF_FxKnob): while active a
// light pointer (width, top and length as factors of the diameter and radius) and, under the
// pointer, the hover frame in hoverArea; the name in the caption area (a pixel lower) unless
// it is "Type"; then the filter marks for "Type", or "-"/"+" for centre-snapping names
// when not hovered.
struct EffectKnobEnd
{
    float pointerWidth, pointerTop, pointerLength, pointerCorner;
    juce::Rectangle<float> hoverArea;
    juce::Rectangle<int> caption;
    float captionFactor;
};
void effectKnobEnd (juce::Graphics&, const Knob&, const juce::Path& frameShape, const EffectKnobEnd&);
} // namespace QmDormantKnobParts
