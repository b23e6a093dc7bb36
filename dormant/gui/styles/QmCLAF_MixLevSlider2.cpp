/*
 * Draws a level slider in one pass: a track up the middle of the given area, the level from the
 * bottom to the thumb, the thumb itself and a hover frame. The thumb point is computed once and
 * serves both as the end of the level line and as the centre of the cap. A disabled slider shows
 * no level and no frame, and its cap takes a darkened background colour.
 */
#include "dormant/gui/styles/QmCLAF_MixLevSlider2.h"

void QmCLAF_MixLevSlider2::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                                             float, float, juce::Slider::SliderStyle style, juce::Slider& slider)
{
    const int w = slider.getWidth(), h = slider.getHeight();
    g.fillAll (slider.findColour (juce::Slider::backgroundColourId));

    // The track is 13 percent of the width, held between 2 and 12: a width of 60 gives 7.8, a
    // width of 100 gives 12.
    const float t = juce::jlimit (2.0f, 12.0f, 0.13f * (float) width);
    const float cx = (float) x + (float) width / 2.0f;
    const juce::PathStrokeType stroke (t, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
    const juce::Point<float> bottom (cx, (float) (y + height));

    juce::Path track;
    track.startNewSubPath (bottom);
    track.lineTo (cx, (float) y);
    g.setColour (slider.findColour (juce::Slider::rotarySliderOutlineColourId));
    g.strokePath (track, stroke);

    const bool horizontal = style == juce::Slider::LinearHorizontal || style == juce::Slider::LinearBar;
    // JUCE passes sliderPos as an x coordinate for horizontal styles and as a y coordinate for
    // vertical ones, so it has to go into the matching axis.
    const auto thumb = horizontal ? juce::Point<float> (sliderPos, (float) y + (float) height / 2.0f)
                                  : juce::Point<float> (cx, sliderPos);

    if (slider.isEnabled())
    {
        juce::Path level;
        level.startNewSubPath (bottom);
        level.lineTo (thumb);
        g.setColour (slider.findColour (juce::Slider::trackColourId));
        // Two pixels less than the track leaves a rim of track visible around the level; the lower
        // limit of 1 keeps the line visible when t is 2.
        g.strokePath (level, juce::PathStrokeType (juce::jmax (t - 2.0f, 1.0f), juce::PathStrokeType::curved,
                                                   juce::PathStrokeType::rounded));
    }

    // The cap is sized from the whole slider, not from the passed area, and cut to whole pixels:
    // 50 by 110 gives 40 by 17.
    const float tw = (float) (int) (0.8f * (float) w), th = (float) (int) (0.16f * (float) h);
    const auto cap = juce::Rectangle<float> (tw, th).withCentre (thumb);
    g.setColour (juce::Colour (0xff202020));
    g.fillRoundedRectangle (cap, 1.0f);
    g.setColour (slider.isEnabled() ? slider.findColour (juce::Slider::thumbColourId)
                                    : slider.findColour (juce::Slider::backgroundColourId).darker (0.2f));
    // Insetting the second fill by 1.5 pixels leaves the dark one showing as a rim.
    g.fillRoundedRectangle (cap.reduced (1.5f), 1.0f);

    if (slider.isEnabled() && slider.isMouseOverOrDragging() && w > 0 && h > 0)
    {
        auto frame = knobPaths.getSliderFramePath();
        frame.scaleToFit (0.0f, 0.0f, (float) w, (float) h, false);
        g.setColour (juce::Colour (0xffcccccc));
        g.strokePath (frame, juce::PathStrokeType (1.5f));
    }
}
