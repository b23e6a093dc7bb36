/*
 * Shows a slider as a row of cells and sets its value from the cell pressed. resized() works out
 * the cells and insets that painting and hit testing share, so before the first layout there is
 * nothing to draw or hit. The mouse handlers keep the hovered cell, and paint() outlines it over
 * the rest.
 */
#include "dormant/gui/widgets/M5816OctSlider.h"

#include <cmath>

int M5816OctSlider::getMouseOverIndex (juce::Point<float> p) const
{
    for (int i = 0; i < numCells; ++i)
        if (cells[(size_t) i].contains (p))
            return i;
    return -1;
}

int M5816OctSlider::getCurOct() const
{
    const auto v = getValue() + 2.0;
    // The finite test comes before the conversion, because a NaN or infinity has no int value;
    // such values select cell 0. A value of 0.9 becomes 2.9 and selects cell 2.
    return std::isfinite (v) ? juce::jlimit (0, numCells - 1, (int) v) : 0;
}

juce::Rectangle<float> M5816OctSlider::getDrawnCell (int i) const
{
    const auto c = cells[(size_t) i];
    const auto inset = insets[(size_t) i];
    // A cell of 20 x 50 with an inset of 10 is drawn 19 x 30. The lower limits keep a very small
    // slider from giving negative sizes.
    return { c.getX() + 0.5f, c.getY() + inset, juce::jmax (0.0f, c.getWidth() - 1.0f),
             juce::jmax (0.0f, c.getHeight() - 2.0f * inset) };
}

void M5816OctSlider::paint (juce::Graphics& g)
{
    g.fillAll (findColour (juce::Slider::backgroundColourId));

    const int selected = getCurOct();
    for (int i = 0; i < numCells; ++i)
    {
        const auto r = getDrawnCell (i);
        if (i == selected)
        {
            g.setColour (findColour (juce::Slider::thumbColourId));
            g.fillRect (r);
            continue;
        }
        g.setColour (findColour (juce::Slider::rotarySliderFillColourId));
        g.fillRect (r);
        g.setColour (findColour (juce::Slider::rotarySliderOutlineColourId));
        g.drawRect (r, 1.0f);
    }

    // Drawn after the loop so that neighbouring cells cannot cover it, and around the full cell
    // rather than the inset one.
    if (isHovered && hoverIndex >= 0)
    {
        g.setColour (findColour (juce::Slider::thumbColourId).darker (0.5f).withAlpha (0.7f));
        g.drawRect (cells[(size_t) hoverIndex], 2.0f);
    }
}

void M5816OctSlider::resized()
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    const auto d = 0.2f * w;
    const auto x0 = (w - 5.0f * d) * 0.5f;

    for (int i = 0; i < numCells; ++i)
        cells[(size_t) i] = { x0 + (float) i * d, 0.0f, d, h };

    // At a height of 50 the insets are 10, 5, 0, 5 and 10, leaving cells 30, 40, 50, 40 and 30
    // high.
    insets = { 0.2f * h, 0.1f * h, 0.0f, 0.1f * h, 0.2f * h };
}

void M5816OctSlider::mouseDown (const juce::MouseEvent& e)
{
    const int i = getMouseOverIndex (e.position);
    // Cell 0 sets -2 and cell 4 sets 2; a press outside the cells changes nothing. The base
    // mouseDown is not called, so no slider drag begins, and listeners hear of the change before
    // setValue returns.
    if (i >= 0)
        setValue (juce::jmin (2.0, (double) (i - 2)), juce::sendNotificationSync);
}

void M5816OctSlider::mouseEnter (const juce::MouseEvent& e)
{
    isHovered = true;
    hoverIndex = getMouseOverIndex (e.position);
    repaint();
}

void M5816OctSlider::mouseMove (const juce::MouseEvent& e)
{
    isHovered = true;
    // Entering is reported once, so moves must update the index as the pointer crosses cells.
    hoverIndex = getMouseOverIndex (e.position);
    repaint();
}

void M5816OctSlider::mouseExit (const juce::MouseEvent&)
{
    isHovered = false;
    hoverIndex = -1;
    repaint();
}
