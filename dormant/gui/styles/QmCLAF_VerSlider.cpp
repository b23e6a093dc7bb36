/*
 * Paints a vertical slider from back to front: ground, full track, then the level and round thumb,
 * which appear only while the slider is enabled. A slider named "balance" gets a different level
 * line and, as a last step, end marks and a small triangle near the bottom.
 */
#include "dormant/gui/styles/QmCLAF_VerSlider.h"

#include "gui/styles/QmStyleFont.h"

float QmCLAF_VerSlider::thumbY (float sliderPos, float height)
{
    // Clamps to 7 to 93 percent of the height: for a height of 100, position 3 gives 7, 98 gives
    // 93 and 50 stays.
    return sliderPos < 0.07f * height ? 0.07f * height : juce::jmin (0.93f * height, sliderPos);
}

void QmCLAF_VerSlider::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                                         float, float, juce::Slider::SliderStyle, juce::Slider& slider)
{
    const int w = slider.getWidth(), h = slider.getHeight();
    const bool balance = slider.getName() == "balance";
    g.fillAll (slider.findColour (juce::Slider::backgroundColourId));

    // The stroke width is the base measure for the thumb too: a width of 40 gives a stroke of 9.2
    // and a thumb of about 21.6 across.
    const float t = 0.23f * (float) width;
    const float cx = (float) x + (float) width / 2.0f;
    const juce::PathStrokeType stroke (t, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);

    juce::Path track;
    track.startNewSubPath (cx, (float) (y + height));
    track.lineTo (cx, (float) y);
    g.setColour (slider.findColour (juce::Slider::rotarySliderOutlineColourId));
    g.strokePath (track, stroke);

    const float ty = thumbY (sliderPos, (float) h);
    if (slider.isEnabled())
    {
        juce::Path level;
        // For ordinary sliders the level rises from the bottom of the track to the thumb, over the
        // track already stroked.
        level.startNewSubPath (balance ? (float) w / 2.0f : cx, balance ? ty : (float) (y + height));
        level.lineTo (cx, ty);
        g.setColour (slider.findColour (juce::Slider::trackColourId).withAlpha (0.7f));
        g.strokePath (level, stroke);

        const auto thumb = juce::Rectangle<float> (2.35f * t, 2.35f * t).withCentre ({ cx, ty });
        const auto thumbColour = slider.findColour (juce::Slider::thumbColourId);
        g.setColour (slider.isMouseOverOrDragging() ? thumbColour.brighter (0.5f) : thumbColour);
        g.fillEllipse (thumb);
        g.setColour (juce::Colour (0x90292929));
        g.drawEllipse (thumb, 1.0f);
    }

    if (! balance)
        return;

    const int m = (int) (0.08f * (float) w);
    const int top = (int) (0.69f * (float) h);
    // At 100 by 100 the band starts at 8, 69 and measures 84 by 30, ending one pixel above the
    // bottom; jmax stops very small sliders from giving a negative size.
    const juce::Rectangle<int> band (m, top, juce::jmax (0, w - 2 * m), juce::jmax (0, h - 1 - top));
    g.setColour (slider.findColour (juce::Slider::textBoxTextColourId).darker (0.35f));
    g.setFont (QmStyleFont::points ("Bold", 0.95f * (float) band.getHeight()));
    g.drawFittedText ("1", band, juce::Justification::centredLeft, 1, 0.3f);
    g.drawFittedText ("2", band, juce::Justification::centredRight, 1, 0.3f);

    juce::Path apex;
    const auto b = band.toFloat();
    // The tip sits at the centre of the band and the base on its bottom edge, 7 percent of the
    // slider's width wide.
    apex.addTriangle (b.getCentreX(), b.getCentreY(), 0.465f * (float) w, b.getBottom(), 0.535f * (float) w, b.getBottom());
    g.fillPath (apex);
}
