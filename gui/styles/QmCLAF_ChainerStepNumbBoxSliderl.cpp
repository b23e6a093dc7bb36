/*
 * Paints a slider as a numbered tag instead of a rotary knob. The constructor builds the tag once
 * in design units, and drawRotarySlider fits a copy of it to the slider's bounds at each paint.
 * The ground is filled first, then the number is written, and the outline goes on last.
 */
#include "gui/styles/QmCLAF_ChainerStepNumbBoxSliderl.h"

#include "gui/logic/QmNumberBoxTexts.h"
#include "gui/styles/QmStyleFont.h"

QmCLAF_ChainerStepNumbBoxSliderl::QmCLAF_ChainerStepNumbBoxSliderl()
{
    tag.startNewSubPath (0.0f, 0.0f);
    tag.lineTo (82.0f, 0.0f);
    tag.lineTo (100.0f, 30.0f);
    tag.lineTo (82.0f, 60.0f);
    tag.lineTo (0.0f, 60.0f);
    tag.lineTo (0.0f, 0.0f);
    tag.closeSubPath();
}

void QmCLAF_ChainerStepNumbBoxSliderl::drawRotarySlider (juce::Graphics& g, int, int, int, int, float, float, float,
                                                         juce::Slider& slider)
{
    const auto b = slider.getLocalBounds();
    const auto background = slider.findColour (juce::Slider::backgroundColourId);

    g.fillAll (background);

    // The outline keeps one pixel clear on each side, so a box of 2 pixels or less either way has
    // no room for it and shows its ground alone.
    if (b.getWidth() - 2 <= 0 || b.getHeight() - 2 <= 0)
        return;

    // Counting a drag as hover keeps the thick outline while the pointer is pulled outside the
    // box.
    const bool over = slider.isMouseOverOrDragging (false);
    const int t = juce::jmin (1, b.getHeight());

    auto outline = tag;
    outline.scaleToFit ((float) b.getX() + 1.0f, (float) b.getY() + 1.0f, (float) (b.getWidth() - 2),
                        (float) (b.getHeight() - 2), false);

    if (! slider.isEnabled())
    {
        g.setColour (background.darker (0.2f));
        g.strokePath (outline, juce::PathStrokeType (1.0f));
        return;
    }

    // The number sits left of the tag's point.
    const juce::Rectangle<int> textArea (b.getX(), b.getY() + t, juce::jmax (b.getWidth() - (int) (0.17f * (float) b.getWidth()), 0),
                                         b.getHeight() - t);
    // In a box of 50 by 22 the text area is 50 - 8 = 42 wide and 21 high, which gives a font of
    // 13.65 points.
    g.setColour (slider.findColour (juce::Slider::textBoxTextColourId));
    g.setFont (QmStyleFont::points ("SemiBold", 0.65f * (float) (b.getHeight() - t)));
    g.drawFittedText (QmNumberBoxTexts::chainerStep (slider.getValue()), textArea, juce::Justification::centred, 1, 0.3f);

    const auto edge = slider.findColour (juce::Slider::textBoxOutlineColourId);
    g.setColour (over ? edge.brighter (0.8f) : edge);
    g.strokePath (outline, juce::PathStrokeType (over ? 3.0f : 1.3f));
}
