/*
 * Draws a horizontal fader from back to front: background, track, value line and thumb, the last
 * two for an enabled slider. The slider's name picks the variant: two names move the start of the
 * value line to the centre and add captions and a mark below the track. Thicknesses follow the
 * height, while the thumb's limits follow the width.
 */
#include "gui/styles/QmCLAF_HoriSlider.h"

#include "gui/styles/QmStyleFont.h"

QmCLAF_HoriSlider::QmCLAF_HoriSlider() = default;

void QmCLAF_HoriSlider::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos, float,
                                          float, juce::Slider::SliderStyle, juce::Slider& slider)
{
    const auto b = slider.getLocalBounds();
    const float w = (float) b.getWidth();
    const float t = 0.2f * (float) height;
    const float middle = (float) y + 0.5f * (float) height;
    const juce::PathStrokeType round (t, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
    const auto name = slider.getName();
    // Names are compared exactly, so renaming such a slider turns it into a plain fader without
    // captions.
    const bool centred = name == "balance" || name == "shuffle";

    g.fillAll (slider.findColour (juce::Slider::backgroundColourId));

    juce::Path track;
    track.startNewSubPath ((float) x, 0.5f * (float) height);
    track.lineTo ((float) (x + width), 0.5f * (float) height);
    g.setColour (slider.findColour (juce::Slider::rotarySliderOutlineColourId));
    g.strokePath (track, round);

    // The thumb never reaches past the ends of the track's rounded caps.
    const float thumbX = juce::jlimit (0.07f * w, 0.93f * w, sliderPos);

    if (slider.isEnabled())
    {
        juce::Path value;
        // The centred line may run to either side: at a width of 100 it starts at 50, and a thumb
        // at 30 draws it leftwards.
        value.startNewSubPath (centred ? 0.5f * w : (float) x, centred ? middle : 0.5f * (float) height);
        value.lineTo (thumbX, middle);
        g.setColour (slider.findColour (juce::Slider::trackColourId).withAlpha (0.7f));
        g.strokePath (value, round);

        // A height of 20 gives a track 4 thick and a thumb 9.4 across.
        const float d = 2.35f * t;
        const juce::Rectangle<float> thumb (thumbX - 0.5f * d, middle - 0.5f * d, d, d);
        g.setColour (slider.findColour (juce::Slider::thumbColourId).brighter (slider.isMouseOverOrDragging() ? 0.5f : 0.0f));
        g.fillEllipse (thumb);
        g.setColour (juce::Colour (0x90292929));
        g.drawEllipse (thumb, 1.0f);
    }

    if (! centred)
        return;

    const int W = b.getWidth(), H = b.getHeight();
    const int m = (int) (0.08f * (float) W);
    const int k = (int) (0.69f * (float) H);
    // A slider 100 by 40 gives m = 8 and k = 27, so the captions take 84 by 12 at (8, 27) and end
    // one pixel above the bottom.
    const juce::Rectangle<int> captions (m, juce::jmin (k, H - 1), juce::jmax (W - 2 * m, 0), juce::jmax (H - 1 - k, 0));
    const bool isBalance = name == "balance";

    // This colour also fills the mark at the end.
    g.setColour (slider.findColour (juce::Slider::textBoxTextColourId).darker (0.35f));
    g.setFont (QmStyleFont::height ("Bold", (float) captions.getHeight()).withPointHeight (0.95f * (float) captions.getHeight()));
    g.drawFittedText (isBalance ? "1" : "-", captions, juce::Justification::centredLeft, 1, 0.3f);
    g.drawFittedText (isBalance ? "2" : "+", captions, juce::Justification::centredRight, 1, 0.3f);

    juce::Path mark;
    // The mark points up: with the 100 by 40 slider its apex is at (50, 33) and its base runs from
    // 46.5 to 53.5 at y = 39.
    const auto apex = captions.toFloat().getCentre();
    mark.addTriangle (apex.x, apex.y, 0.465f * (float) W, (float) captions.getBottom(), 0.535f * (float) W,
                      (float) captions.getBottom());
    g.fillPath (mark);
}
