/*
 * Draws a modulation knob as a split ring over a filled ellipse, with the depth as a coloured
 * segment and the slider's text suffix in the middle. The track and the depth are both built by
 * the segment lambda, so they share the same square and ring thickness. The ring is centred in the
 * passed area, while the ellipse, text and hover frame are laid out from the slider's full size.
 */
#include "dormant/gui/styles/QmCLAF_ModKnob.h"

#include "gui/styles/QmStyleFont.h"
#include "gui/styles/QmStyleHabits.h"

void QmCLAF_ModKnob::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float pos,
                                       float start, float end, juce::Slider& slider)
{
    constexpr float pi = juce::MathConstants<float>::pi;
    const int w = slider.getWidth(), h = slider.getHeight();
    const float r = 0.49f * (float) juce::jmin (w, h);
    const float cx = (float) x + (float) width / 2.0f, cy = (float) y + (float) height / 2.0f;
    const juce::Rectangle<float> square (cx - r, cy - r, 2.0f * r, 2.0f * r);
    const float frameWidth = juce::jmax (0.08f * (float) width, 1.0f);

    const auto segment = [&] (float from, float to) {
        juce::Path p;
        // With no radius the path stays empty, and filling it draws nothing.
        if (r > 0.0f)
            p.addPieSegment (square, from, to, innerProportion);
        return p;
    };

    // JUCE measures these angles clockwise from the top, so pi is the bottom and 2 pi the top
    // again. The left part runs from 1.05 to 1.95 pi and the right from 2.05 to 2.95 pi, leaving
    // gaps of 0.1 pi, or 18 degrees, at top and bottom.
    auto track = segment (1.05f * pi, 1.95f * pi);
    track.addPath (segment (2.05f * pi, 2.95f * pi));

    g.fillAll (slider.findColour (juce::Slider::backgroundColourId));
    const int d = (int) (0.16f * (float) h);
    g.setColour (slider.findColour (juce::Slider::textBoxBackgroundColourId));
    g.fillEllipse ((float) d, (float) d, (float) juce::jmax (0, w - 2 * d), (float) juce::jmax (0, h - 2 * d));
    g.setColour (slider.findColour (juce::Slider::rotarySliderOutlineColourId));
    g.fillPath (track);

    if (slider.isEnabled())
    {
        // The depth grows from the top: leftwards below the middle, rightwards above it.
        const float t = (pos - 0.5f) * (end - start);
        // The segment starts 0.1 radians off the top on the side it grows towards. With a rotary
        // range of 5 radians, pos = 0.75 gives t = 1.25 and a segment from 0.1 to 1.25; pos = 0.5
        // gives equal angles and so no depth.
        const float from = pos < 0.5f ? -0.1f : pos > 0.5f ? 0.1f : 0.0f;
        const float to = pos == 0.5f ? 0.0f : t;
        g.setColour (slider.findColour (juce::Slider::trackColourId).brighter (0.05f).withAlpha (0.77f));
        g.fillPath (segment (from, to));
    }

    const int j = (int) (0.25f * (float) w);
    const juce::Rectangle<int> textArea (j, j, juce::jmax (0, w - 2 * j), juce::jmax (0, h - 2 * j));
    g.setColour (slider.findColour (juce::Slider::textBoxTextColourId));
    g.setFont (QmStyleFont::points ("Numb", 0.955f * (float) (h - 2 * j)));
    g.drawFittedText (slider.getTextValueSuffix(), textArea, juce::Justification::centred, 1, 0.3f);

    if (QmStyleHabits::showsHover (slider, slider.isMouseOverOrDragging()) && w > 0 && h > 0)
    {
        auto frame = knobPaths.getModFramePath();
        // The last argument keeps the frame's proportions, so on a slider that is not square it
        // does not stretch to fill both sides.
        frame.scaleToFit (0.0f, 0.0f, (float) w, (float) h, true);
        g.setColour (slider.findColour (juce::Slider::textBoxBackgroundColourId));
        g.strokePath (frame, juce::PathStrokeType (frameWidth));
    }
}
