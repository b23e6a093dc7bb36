/*
 * Draws a knob in layers: background, disc, depth pie, source number and hover frame. The disc,
 * the number and the frame are laid out in a centred square, and so is the pie's radius, while the
 * pie's centre comes from the area passed in. The slider position and angles matter to the pie
 * alone. A disabled knob keeps its disc and number but shows neither pie nor frame.
 */
#include "gui/styles/QmCLAF_ModKnob2.h"

#include "gui/styles/QmDepthPie.h"

QmCLAF_ModKnob2::QmCLAF_ModKnob2() = default;

void QmCLAF_ModKnob2::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                                        float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider)
{
    const auto b = slider.getLocalBounds();
    auto square = b;

    if (width != height)
    {
        const int s = width > height ? b.getHeight() : b.getWidth();
        // The shorter side sets the square, centred in the bounds: 60 by 40 gives a square of 40
        // at 10, 0.
        square = { b.getX() + b.getWidth() / 2 - s / 2, b.getY() + b.getHeight() / 2 - s / 2, s, s };
    }

    // A square of 40 gives 0.8 * 19.6 = 15.68, which leaves a rim of the disc visible round the
    // pie.
    const float radius = 0.8f * juce::jmin (0.49f * (float) square.getHeight(), 0.49f * (float) square.getWidth());
    const juce::Point<float> centre ((float) x + 0.5f * (float) width, (float) y + 0.5f * (float) height);
    // The frame's line follows the full width, not the square: 60 wide gives 4.8, and small knobs
    // keep at least 1.
    const float stroke = juce::jmax (0.08f * (float) width, 1.0f);
    const bool enabled = slider.isEnabled();
    const bool active = slider.isMouseOverOrDragging (false) && enabled;

    const auto track = slider.findColour (juce::Slider::trackColourId).brighter (0.05f);
    const auto text = slider.findColour (juce::Slider::textBoxTextColourId);
    const auto textBackground = slider.findColour (juce::Slider::textBoxBackgroundColourId);

    g.fillAll (slider.findColour (juce::Slider::backgroundColourId));

    g.setColour (textBackground);
    g.fillEllipse ((float) square.getX() + 1.0f, (float) square.getY() + 1.0f,
                   (float) juce::jmax (square.getWidth() - 2, 0), (float) juce::jmax (square.getHeight() - 2, 0));

    if (enabled)
    {
        g.setColour (track.brighter (0.2f).withAlpha (0.9f));
        QmDepthPie::fill (g, centre, radius, sliderPos, rotaryStartAngle, rotaryEndAngle, 0.72f);
    }

    // A quarter of the square comes off each side: 40 leaves a label area of 20 by 20 and text of
    // 19.1 points. The number is drawn after the pie so that it stays readable over it.
    const int q = (int) (0.25f * (float) square.getWidth());
    const auto labelArea = square.reduced (q);

    if (! labelArea.isEmpty())
    {
        g.setFont (juce::Font ("Numb", 1.0f, juce::Font::bold).withPointHeight (0.955f * (float) labelArea.getHeight()));
        g.setColour (text);
        g.drawFittedText (slider.getTextValueSuffix(), labelArea, juce::Justification::centred, 1, 0.3f);
    }

    if (active && ! square.isEmpty())
    {
        auto frame = knobPaths.getModFramePath();
        // Scaled with its proportions kept, and before the stroke, so the line width stays in
        // pixels.
        frame.scaleToFit ((float) square.getX(), (float) square.getY(), (float) square.getWidth(),
                          (float) square.getHeight(), true);
        g.setColour (textBackground);
        g.strokePath (frame, juce::PathStrokeType (stroke));
    }
}
