/*
 * Draws a vertical fader from the back forwards: rail, value line, thumb box and hover brackets.
 * The rail and the value line start at the same bottom point and share one stroke, so the value
 * covers the rail exactly up to the thumb. A disabled fader keeps its rail and thumb but loses the
 * value line and the brackets.
 */
#include "gui/styles/QmCLAF_MixLevSlider.h"

QmCLAF_MixLevSlider::QmCLAF_MixLevSlider() = default;

void QmCLAF_MixLevSlider::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos, float,
                                            float, juce::Slider::SliderStyle, juce::Slider& slider)
{
    const auto b = slider.getLocalBounds();
    const float t = juce::jlimit (2.0f, 10.0f, 0.13f * (float) width);
    const juce::PathStrokeType round (t, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
    const auto track = slider.findColour (juce::Slider::trackColourId);
    const juce::Point<float> bottom ((float) x + 0.5f * (float) width, (float) (y + height));

    g.fillAll (slider.findColour (juce::Slider::backgroundColourId));

    juce::Path rail;
    rail.startNewSubPath (bottom);
    rail.lineTo (bottom.x, (float) y);
    g.setColour (slider.findColour (juce::Slider::rotarySliderOutlineColourId));
    g.strokePath (rail, round);

    // sliderPos is already a pixel coordinate, along x for a horizontal slider and along y
    // otherwise, so it needs no scaling here.
    const auto thumbCentre = slider.isHorizontal() ? juce::Point<float> (sliderPos, (float) y + 0.5f * (float) height)
                                                   : juce::Point<float> (bottom.x, sliderPos);

    if (slider.isEnabled())
    {
        juce::Path value;
        value.startNewSubPath (bottom);
        value.lineTo (thumbCentre);
        g.setColour (track);
        g.strokePath (value, round);
    }

    const auto boxWidth = (float) juce::jmax ((int) (0.8f * (float) b.getWidth()), 0);
    const auto boxHeight = (float) juce::jmax ((int) (0.16f * (float) b.getHeight()), 0);
    // The sizes are cut to whole pixels before the inset: a fader of 50 by 110 gives a box of 40
    // by 17, and 1.36 off each side leaves 37.28 by 14.28.
    const auto box = juce::Rectangle<float> (boxWidth, boxHeight).withCentre (thumbCentre).reduced (0.08f * boxHeight);
    g.setColour (track.brighter (0.3f).withAlpha (0.5f));
    g.fillRoundedRectangle (box, 1.0f);

    if (slider.isEnabled() && slider.isMouseOverOrDragging() && ! b.isEmpty())
    {
        auto frame = knobPaths.getSliderFramePath();
        frame.scaleToFit ((float) b.getX(), (float) b.getY(), (float) b.getWidth(), (float) b.getHeight(), false);
        g.setColour (track.withAlpha (0.9f));
        g.strokePath (frame, juce::PathStrokeType (1.5f));
    }
}
