#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The recipe that the macro and flat knob styles share: a faint arc band over the fixed
// track, a brighter band for the value, a rectangular pointer turned to the value and a
// bracket frame on hover. Built on the stack at the start of each paint from the slider and
// the geometry its style lays out, so nothing carries over to the next knob.
struct QmFlatArcKnob
{
    // The track's ends, fixed whatever rotary range the slider has (radians, clockwise from
    // twelve o'clock).
    static constexpr float trackStart = 1.2f * juce::MathConstants<float>::pi;
    static constexpr float trackEnd = 2.8f * juce::MathConstants<float>::pi;

    QmFlatArcKnob (const juce::Slider& slider, juce::Point<float> centre, float radius, float stroke, float sliderPos,
                   float rotaryStartAngle, float rotaryEndAngle);

    // The background, then the track band in trackColourId at alpha 0.2.
    void drawBackgroundAndTrack (juce::Graphics& g) const;

    // A band from one angle to another at 0.95 x the radius, in trackColourId brightened by 0.1.
    void drawValueBand (juce::Graphics& g, float from, float to) const;

    // The pointer, from 0.73 to 0.08 x the radius out from the centre: only on an assigned knob.
    void drawPointer (juce::Graphics& g) const;

    // The 10-unit brackets fitted with kept proportions into the area.
    void drawHoverFrame (juce::Graphics& g, const juce::Path& brackets, juce::Rectangle<float> area, juce::Colour colour) const;

    const juce::Slider& slider;
    const juce::Point<float> centre;
    const float radius;
    const float stroke;
    const float valueAngle;
    const bool hovered;  // pointer over or dragging, while enabled
    const bool assigned; // enabled and not named "----"

private:
    void fillBand (juce::Graphics& g, float from, float to, juce::Colour colour) const;
};
