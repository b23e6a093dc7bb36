/*
 * Paints a number box in place of a rotary slider, so the position and angles are ignored and the
 * value shows only as text. One rounded path serves twice, as the filled face and as the hover
 * frame. A disabled box stops after its face.
 */
#include "gui/styles/QmCLAF_MinMaxNumbBoxSlider.h"

QmCLAF_MinMaxNumbBoxSlider::QmCLAF_MinMaxNumbBoxSlider() = default;

void QmCLAF_MinMaxNumbBoxSlider::drawRotarySlider (juce::Graphics& g, int, int, int, int, float, float, float,
                                                   juce::Slider& slider)
{
    const auto b = slider.getLocalBounds();
    const bool enabled = slider.isEnabled();
    const bool active = slider.isMouseOverOrDragging (false) && enabled;
    const auto background = slider.findColour (juce::Slider::backgroundColourId);

    juce::Path face;
    // The half-pixel offset centres the outline on pixels: a box of 40 by 20 gives a face from 0.5
    // to 39.5 and from 0.5 to 19.5.
    face.addRoundedRectangle ((float) b.getX() + 0.5f, (float) b.getY() + 0.5f, (float) juce::jmax (b.getWidth() - 1, 0),
                              (float) juce::jmax (b.getHeight() - 1, 0), 2.0f);

    g.fillAll (background);

    auto faceColour = slider.findColour (juce::Slider::textBoxOutlineColourId);
    if (active)
        faceColour = faceColour.darker (0.15f);
    if (! enabled)
        faceColour = faceColour.darker (0.5f);

    g.setColour (faceColour);
    g.fillPath (face);

    if (! enabled)
        return;

    // Keeps the text inside the face: 40 by 20 gives an area at 2, 2 of 37 by 17. The clamps stop
    // tiny boxes from giving negative sizes.
    const juce::Rectangle<int> textArea (juce::roundToInt ((float) b.getX() + 1.5f), juce::roundToInt ((float) b.getY() + 1.5f),
                                         juce::jmax (b.getWidth() - 3, 0), juce::jmax (b.getHeight() - 3, 0));

    if (! textArea.isEmpty())
    {
        g.setColour (slider.findColour (juce::Slider::textBoxTextColourId));
        // The point height replaces the height given to the constructor: a box 20 high gets 13
        // points.
        g.setFont (juce::Font ("SemiBold", (float) b.getHeight(), juce::Font::bold).withPointHeight (0.65f * (float) b.getHeight()));
        g.drawFittedText (slider.getTextFromValue (slider.getValue()), textArea, juce::Justification::centred, 1, 0.3f);
    }

    if (active)
    {
        g.setColour (background.darker (0.9f));
        g.strokePath (face, juce::PathStrokeType (1.5f));
    }
}
