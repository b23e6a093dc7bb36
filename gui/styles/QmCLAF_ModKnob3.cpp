/*
 * Draws a knob with one of two faces, chosen on each paint by whether it is enabled and has a
 * non-empty text-value suffix. An assigned knob gets a disc, a depth pie and the suffix as its
 * number; otherwise an icon fills the same disc area. The disc and the pie's radius follow a
 * centred square, while the label and the frame follow the whole bounds. The frame comes last and
 * needs only an enabled knob under the pointer, so an unassigned one shows it too.
 */
#include "gui/styles/QmCLAF_ModKnob3.h"

#include "gui/icons/QmVorlun4Icons.h"
#include "gui/styles/QmDepthPie.h"

QmCLAF_ModKnob3::QmCLAF_ModKnob3() = default;

void QmCLAF_ModKnob3::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                                        float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider)
{
    const auto b = slider.getLocalBounds();
    auto square = b.toFloat();

    if (width != height)
    {
        // Worked out in floats so that odd sizes centre exactly: 61 by 40 gives a square of 40 at
        // x 10.5.
        const float s = (float) (width > height ? b.getHeight() : b.getWidth());
        square = { (float) b.getX() + (float) b.getWidth() / 2.0f - s / 2.0f,
                   (float) b.getY() + (float) b.getHeight() / 2.0f - s / 2.0f, s, s };
    }

    // Two per cent of the side, but at least one pixel: a square of 40 is inset by 1 to a disc of
    // 38, one of 100 by 2 to a disc of 96.
    const float inset = juce::jmax (0.02f * square.getHeight(), 1.0f);
    const juce::Rectangle<float> disc (square.getX() + inset, square.getY() + inset,
                                       juce::jmax (square.getWidth() - 2.0f * inset, 0.0f),
                                       juce::jmax (square.getHeight() - 2.0f * inset, 0.0f));

    const float radius = juce::jmin (0.49f * square.getHeight(), 0.49f * square.getWidth());
    const juce::Point<float> centre ((float) x + 0.5f * (float) width, (float) y + 0.5f * (float) height);
    const float stroke = juce::jmax (0.08f * (float) width, 1.0f);
    const bool enabled = slider.isEnabled();
    // Disabling a knob hides its source number and pie even though the suffix is still set.
    const bool assigned = slider.getTextValueSuffix().isNotEmpty() && enabled;
    const bool active = slider.isMouseOverOrDragging (false) && enabled;

    const auto track = slider.findColour (juce::Slider::trackColourId).brighter (0.05f);

    g.fillAll (slider.findColour (juce::Slider::backgroundColourId));

    if (assigned)
    {
        g.setColour (slider.findColour (juce::Slider::textBoxBackgroundColourId));
        g.fillEllipse (disc);
        g.setColour (juce::Colours::white.withAlpha (0.1f));
        g.drawEllipse (disc, 0.8f);

        g.setColour (track.withAlpha (0.9f).brighter (0.3f));
        // The pie is smaller than the disc so that a rim stays visible: a square of 40 gives 0.77
        // * 19.6, about 15.1, against a disc radius of 19.
        QmDepthPie::fill (g, centre, 0.77f * radius, sliderPos, rotaryStartAngle, rotaryEndAngle, 0.75f);

        // The label's box comes from the whole bounds, not from the square.
        const int q = (int) (0.25f * (float) b.getWidth());
        // A quarter of the width comes off all four sides, heights included: 60 by 40 leaves 30 by
        // 10. At 100 by 40 the height clamps to 0, and the check below then skips the number.
        const juce::Rectangle<int> labelArea (b.getX() + q, b.getY() + q, juce::jmax (b.getWidth() - 2 * q, 0),
                                              juce::jmax (b.getHeight() - 2 * q, 0));

        if (! labelArea.isEmpty())
        {
            g.setFont (juce::Font ("Numb", 1.0f, juce::Font::bold).withPointHeight (0.955f * (float) labelArea.getHeight()));
            g.setColour (slider.findColour (juce::Slider::textBoxTextColourId));
            g.drawFittedText (slider.getTextValueSuffix(), labelArea, juce::Justification::centred, 1, 0.3f);
        }
    }
    else
    {
        QmVorlun4Icons::svgTarget2.draw (g, disc.reduced (1.0f),
                                         slider.findColour (juce::Slider::rotarySliderOutlineColourId)
                                             .withAlpha (enabled ? 1.0f : 0.35f));
    }

    if (active && ! b.isEmpty())
    {
        // Fitted to the whole bounds with its proportions kept; the empty check above avoids
        // scaling to a size of zero.
        auto frame = knobPaths.getModFramePath();
        frame.scaleToFit ((float) b.getX(), (float) b.getY(), (float) b.getWidth(), (float) b.getHeight(), true);
        g.setColour (slider.findColour (juce::Slider::textBoxOutlineColourId).darker (0.3f));
        g.strokePath (frame, juce::PathStrokeType (stroke));
    }
}
