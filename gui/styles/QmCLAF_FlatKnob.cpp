/*
 * Paints a small flat knob with its name below. The knob is a square fitted to the slider's
 * shorter side and placed at the top left, and QmFlatArcKnob draws its parts. The slider's name
 * steers the rest: it decides whether the arc starts at the centre, and whether a caption, hover
 * frame and marks appear.
 */
#include "gui/styles/QmCLAF_FlatKnob.h"

#include "gui/base/QmReadableColour.h"
#include "gui/styles/QmFlatArcKnob.h"
#include "gui/styles/QmStyleFont.h"

QmCLAF_FlatKnob::QmCLAF_FlatKnob() = default;

void QmCLAF_FlatKnob::drawRotarySlider (juce::Graphics& g, int, int, int width, int, float sliderPos,
                                        float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider)
{
    constexpr float pi = juce::MathConstants<float>::pi;

    const auto b = slider.getLocalBounds();
    const int s = juce::jmin (b.getWidth(), b.getHeight());
    // A slider of 50 by 60 gives s = 50, a knob 46 across, a radius of 23 and a centre at (25,
    // 25). The clamp keeps the size from going negative in tiny sliders.
    const int k = juce::jmax (s - 4, 0);
    const juce::Rectangle<float> knobArea ((float) b.getX() + 2.0f, (float) b.getY() + 2.0f, (float) k, (float) k);
    const float r = (float) k / 2.0f;
    const auto name = slider.getName();
    const bool detent = fxUnitShared->centreSnapNames.contains (name);

    const QmFlatArcKnob knob (slider, knobArea.getPosition() + juce::Point<float> (r, r), r,
                              juce::jmax (0.08f * (float) width, 1.0f), sliderPos, rotaryStartAngle, rotaryEndAngle);

    knob.drawBackgroundAndTrack (g);

    // An unassigned knob keeps its track and pointer but gets no arc. With a detent, position 0.3
    // draws up to 1.97 pi, 0.7 draws from 2.03 pi, and 0.5 draws nothing; 2 pi is twelve o'clock.
    if (knob.assigned)
    {
        // A centre-detented knob grows its arc from just short of twelve o'clock, with a dead
        // zone around the centre.
        if (! detent)
        {
            if (name != "Type")
                knob.drawValueBand (g, QmFlatArcKnob::trackStart, knob.valueAngle);
        }
        else if (sliderPos < 0.48f)
            knob.drawValueBand (g, knob.valueAngle, 1.97f * pi);
        else if (sliderPos > 0.52f)
            knob.drawValueBand (g, 2.03f * pi, knob.valueAngle);
    }

    knob.drawPointer (g);

    const auto track = slider.findColour (juce::Slider::trackColourId);
    const auto text = slider.findColour (juce::Slider::textBoxTextColourId);

    if (knob.hovered && knob.assigned && name != "Type")
        knob.drawHoverFrame (g, knobPaths.getFramePath(), knobArea, track.withAlpha (0.8f));

    if (name != "Type")
    {
        const int top = b.getY() + s - (int) (0.08f * (float) s);
        const int bottom = (int) (0.97f * (float) b.getHeight());
        // At 50 by 60 the band runs from 46 to 58. In a slider only 10 high, top is 10 and bottom
        // 9, so the clamps give an empty band at 9 instead of a negative height.
        const juce::Rectangle<int> band (b.getX(), juce::jmin (top, bottom), s, juce::jmax (bottom - top, 0));

        const auto ground = slider.findColour (juce::Slider::backgroundColourId);
        // A see-through ground does not tell what colour lies behind the text, so contrast is
        // adjusted only against an opaque one.
        g.setColour (ground.isOpaque() ? QmReadableColour::readableOn (text.darker (0.3f), ground) : text.darker (0.3f));
        g.setFont (QmStyleFont::points ("SemiBold", 0.57f * (float) band.getHeight()));
        g.drawFittedText (name, band.translated (0, 1), juce::Justification::centred, 1, 0.5f);
    }

    if (detent && ! knob.hovered)
    {
        // For a knob 46 across the marks start at 39 and are 46 + 4 - 39 = 11 high.
        const int markTop = (int) (0.85f * (float) k);
        const int m = juce::jmax (k + (int) (0.1f * (float) k) - markTop, 0);
        const juce::Rectangle<int> marks (b.getX(), markTop, b.getWidth(), m);

        g.setColour (text);
        g.setFont (QmStyleFont::points ("SemiBold", 1.1f * (float) m));
        g.drawFittedText ("-", marks, juce::Justification::centredLeft, 1, 0.5f);
        g.drawFittedText ("+", marks, juce::Justification::centredRight, 1, 0.5f);
    }
}
