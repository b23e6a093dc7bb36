#pragma once

#include "gui/styles/QmCLAF_Base.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The geometry and the shared pieces of the parameter knob styles (QmCLAF_FxKnobFlat,
// QmCLAF_FxKnob4, QmCLAF_SeqCtrlKnob, QmCLAF_NoLabelKnob): a ring track from 1.2 pi to
// 2.8 pi, up to two modulation arcs around the value, a thumb disc, a pointer bar, a centre
// marker and "-"/"+" labels for centre-detented names, a hover frame and a caption below.
//
// A style builds one on the stack at the start of drawRotarySlider: everything depends on
// the slider being drawn (its local bounds, name, state and the properties "Mod1"/"Mod2"),
// so nothing carries over to the next control.
struct QmKnobFace
{
    // What the four styles set differently.
    struct Shape
    {
        float captionFactor = 0.8f;  // caption top, as a fraction of the height
        bool reducedBody = true;     // body diameter 5 % under the available size
        float pointerLength = 0.53f; // x radius
        float pointerWidth = 0.115f; // x diameter
    };

    // The track's ends, fixed whatever rotary range the slider has (radians, clockwise from
    // twelve o'clock).
    static constexpr double trackStart = 1.2 * juce::MathConstants<double>::pi;
    static constexpr double trackEnd = 2.8 * juce::MathConstants<double>::pi;
    static constexpr double trackTravel = trackEnd - trackStart;

    // Colours that do not come from the slider: the bars' fill, and the dark tone of an
    // active thumb ring and of the bars' outline.
    static constexpr juce::uint32 pointerFill = 0xffeaeae1;
    static constexpr juce::uint32 darkEdge = 0xff2d2d1f;

    QmKnobFace (const juce::Slider& slider, const Shape& shape, const juce::StringArray& detentNames, int width,
                float sliderPos, float rotaryStartAngle, float rotaryEndAngle);

    // The track ring, a 1-pixel stroke.
    void drawTrack (juce::Graphics& g, juce::Colour colour) const;

    // The small downward triangle above twelve o'clock.
    void drawDetentMarker (juce::Graphics& g, const juce::Path& triangle, juce::Colour colour) const;

    // Arc 1 ("Mod1", textBoxHighlightColourId, 0.9 x radius), then arc 2 ("Mod2", trackColourId,
    // 0.74 x radius): from the value angle, amount x the travel, stopped at the track's ends.
    void drawModArcs (juce::Graphics& g) const;

    // The circle around the centre with radiusFactor x radius.
    juce::Rectangle<float> circle (float radiusFactor) const;

    // The inner disc (0.85 of the 0.62 thumb): a vertical gradient of thumbColourId, optionally
    // with a faint white rim.
    void drawInnerDisc (juce::Graphics& g, bool withRim) const;

    // A bar turned to the value angle: from `fromRadius` x radius out from the centre, length
    // pointerLength, width pointerWidth, corners rounded by 2, outlined in darkEdge.
    void drawBar (juce::Graphics& g, float fromRadius, juce::Colour fill) const;

    // One of the knob outline paths around the knob: fitted with kept proportions, or
    // stretched over the whole outline rectangle.
    void drawFrame (juce::Graphics& g, juce::Path frame, bool keepProportions, juce::Colour colour) const;

    // The caption rectangle moved down under the thumb: its top at `share` of the way from
    // 0.9 x the bottom of the circle `discFactor` to the knob's bottom, plus `extra` pixels;
    // cut at the knob's bottom.
    juce::Rectangle<float> captionBelow (float discFactor, float share, int extra) const;

    // "-" at the left and "+" at the right of the end-label band; where they would touch the
    // caption (a long caption on a narrow knob), beside the track's two ends instead.
    void drawEndLabels (juce::Graphics& g, const QmCLAF_Base& style, float insetFactor, float heightFactor,
                        juce::Colour colour, juce::Rectangle<float> captionInk = {}) const;

    // Where the glyphs of a text lie as QmCLAF_Base::drawText lays it out (bold, one line,
    // squeezed to half its width at most).
    static juce::Rectangle<float> inkOf (const juce::String& text, const juce::String& typefaceName,
                                         juce::Rectangle<float> area, float heightFactor, juce::Justification);

    // The two captioned styles (QmCLAF_FxKnob4, QmCLAF_FxKnobFlat) differ only in these.
    struct CaptionedLook
    {
        bool markerWhenInactive;   // centre marker also on an inactive knob
        bool endLabelsWhenInactive;
        bool discRim;              // faint rim around the inner disc
        juce::Colour pointer;
        float captionHeight;       // drawText height factor
        float endLabelInset;       // x width, on each side
    };

    // The whole captioned knob: background, track, marker, arcs, thumb, inner disc, pointer,
    // hover frame, caption and end labels. A non-empty readout replaces the caption by a
    // larger read-out line lower down, without hover frame.
    void drawCaptioned (juce::Graphics& g, const QmCLAF_Base& style, const juce::Path& triangle,
                        const juce::Path& frame, const CaptionedLook& look, const juce::String& readout) const;

    const juce::Slider& slider;
    const Shape shape;

    juce::Rectangle<int> bounds;     // the slider's local bounds
    juce::Rectangle<int> caption;    // T
    juce::Rectangle<float> outline;  // bounds reduced by 1
    float bodyTop = 0.0f;            // yb
    float innerWidth = 0.0f;
    float centreX = 0.0f, centreY = 0.0f;
    float diameter = 0.0f, radius = 0.0f;
    float pointerLength = 0.0f, pointerWidth = 0.0f;
    float arcStroke = 1.0f;
    double valueAngle = 0.0;

    bool detent = false; // the name is one of the centre-detented names
    bool active = false; // enabled and named
    bool hover = false;  // mouse over or dragging, while enabled
};
