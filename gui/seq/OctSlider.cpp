/*
 * Shows an octave value as five cells and turns a click into a value. The layout step computes the
 * cells and insets that painting and hit testing then use. Hover is tracked apart from the value
 * and only adds an outline on top.
 */
#include "gui/seq/OctSlider.h"

#include "gui/widgets/QmMidiLearnMenu.h"

#include <cmath>

OctSlider::OctSlider() = default;

int OctSlider::cellForValue (double value)
{
    // NaN and infinity fall back to the middle cell, octave 0.
    if (! std::isfinite (value))
        return 2;

    // The fraction is cut after the shift by 2: -1.5 becomes 0.5 and cell 0, 1.7 becomes 3.7 and
    // cell 3, and 5 is held at cell 4.
    return (int) juce::jlimit (0.0, 4.0, std::trunc (juce::jlimit (-10.0, 10.0, value) + 2.0));
}

void OctSlider::resized()
{
    const auto b = getLocalBounds().toFloat();
    const float cellWidth = 0.2f * b.getWidth();
    const float h = b.getHeight();
    float x = b.getX() + 0.5f * (b.getWidth() - 5.0f * cellWidth);

    cells.clear();

    // Added without merging: neighbouring cells touch, and the list keeps their order.
    for (int c = 0; c < numCells; ++c, x += cellWidth)
        cells.addWithoutMerging ({ x, b.getY(), cellWidth, h });

    // Taken off both top and bottom: at a height of 20 the end cells lose 4 twice and are drawn 12
    // high.
    insets = { 0.2f * h, 0.1f * h, 0.0f, 0.1f * h, 0.2f * h };
}

int OctSlider::getMouseOverIndex (juce::Point<float> p) const
{
    // Tests the full cells, not the shortened bars, so a click just above an end bar still counts.
    // A shared edge belongs to the right-hand cell.
    for (int c = 0; c < cells.getNumRectangles(); ++c)
        if (cells.getRectangle (c).contains (p))
            return c;

    return -1;
}

void OctSlider::paint (juce::Graphics& g)
{
    g.fillAll (findColour (juce::Slider::backgroundColourId));
    const int chosen = cellForValue (getValue());

    for (int c = 0; c < cells.getNumRectangles(); ++c)
    {
        const auto cell = cells.getRectangle (c);
        const float inset = insets[(size_t) c];
        const auto drawn = cell.withTrimmedTop (inset).withHeight (juce::jmax (0.0f, cell.getHeight() - 2.0f * inset));

        if (c == chosen)
        {
            g.setColour (findColour (juce::Slider::thumbColourId));
            g.fillRect (drawn);
            continue;
        }

        g.setColour (findColour (juce::Slider::rotarySliderFillColourId));
        g.fillRect (drawn);
        g.setColour (findColour (juce::Slider::rotarySliderOutlineColourId));
        g.drawRect (drawn, 1.0f);
    }

    if (hover && hoverCell >= 0 && hoverCell < cells.getNumRectangles())
    {
        g.setColour (findColour (juce::Slider::thumbColourId).darker (0.5f).withAlpha (0.7f));
        g.drawRect (cells.getRectangle (hoverCell), 2.0f);
    }
}

void OctSlider::track (const juce::MouseEvent& e)
{
    hover = true;
    hoverCell = getMouseOverIndex (e.position);
    repaint();
}

void OctSlider::mouseEnter (const juce::MouseEvent& e)
{
    track (e);
}

void OctSlider::mouseMove (const juce::MouseEvent& e)
{
    track (e);
}

void OctSlider::mouseExit (const juce::MouseEvent&)
{
    hover = false;
    hoverCell = -1;
    repaint();
}

void OctSlider::mouseDown (const juce::MouseEvent& e)
{
    // A right click used up by the menu must not also choose a cell.
    if (QmMidiLearnMenu::handleRightClick (*this, e, paramId))
        return;

    const int cell = getMouseOverIndex (e.position);

    if (cell >= 0)
        setValue (juce::jmin (cell - 2, 2), juce::sendNotificationSync);
}
