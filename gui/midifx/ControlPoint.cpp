/*
 * Draws one handle of the curve and passes presses, drags and releases on to its parent, keeping
 * no drag state itself. resized prepares the shapes that paint uses, and breakFlag picks between a
 * disc and a cross.
 */
#include "gui/midifx/ControlPoint.h"

#include "gui/base/QmHoverCursor.h"

ControlPoint::ControlPoint()
{
    QmHoverCursor::set (*this, juce::MouseCursor::NoCursor);
    setBreakPointFlag (true);
}

void ControlPoint::setBreakPointFlag (bool isBreak)
{
    breakFlag = isBreak;
    setTooltip (isBreak ? "Break point, right-click > becomes a curve point" : "Curve point, right-click > delete");
    repaint();
}

juce::Point<float> ControlPoint::centre() const
{
    // In the parent's coordinates and not rounded: x = 10 with a width of 15 gives 17.5.
    return { (float) getX() + 0.5f * (float) getWidth(), (float) getY() + 0.5f * (float) getHeight() };
}

void ControlPoint::mouseDown (const juce::MouseEvent& e)
{
    // The position is converted for the parent: a press at (5, 5) on a point placed at (40, 30)
    // arrives as (45, 35). Keep the call last, as the parent may remove this point while handling
    // it.
    if (auto* parent = getParentComponent())
        parent->mouseDown (e.getEventRelativeTo (parent));
}

void ControlPoint::mouseDrag (const juce::MouseEvent& e)
{
    if (auto* parent = getParentComponent())
        parent->mouseDrag (e.getEventRelativeTo (parent));
}

void ControlPoint::mouseUp (const juce::MouseEvent& e)
{
    if (auto* parent = getParentComponent())
        parent->mouseUp (e.getEventRelativeTo (parent));
}

void ControlPoint::mouseExit (const juce::MouseEvent& e)
{
    // During a drag the point still counts as hot, so leaving it with a button held needs no
    // repaint.
    if (! isMouseOverOrDragging() || ! e.mods.isAnyMouseButtonDown())
        repaint();
}

void ControlPoint::resized()
{
    // The margin of one pixel leaves room for the outlines, half of whose width falls outside
    // drawArea. A point 2 pixels wide or smaller has an empty area and is not painted.
    drawArea = getLocalBounds().toFloat().reduced (1.0f);
    cross.clear();
    cross.startNewSubPath (drawArea.getX(), drawArea.getCentreY());
    cross.lineTo (drawArea.getRight(), drawArea.getCentreY());
    cross.startNewSubPath (drawArea.getCentreX(), drawArea.getY());
    cross.lineTo (drawArea.getCentreX(), drawArea.getBottom());
}

void ControlPoint::paint (juce::Graphics& g)
{
    if (drawArea.isEmpty())
        return;

    // Line widths follow the size but never drop below 1 pixel. At s = 10 a hot break point has a
    // white core 5 wide and a ring of 1.2, and a curve point's cross thins from 2 to 1 when hot.
    const float s = drawArea.getWidth();
    const bool hot = isMouseOverOrDragging();
    const auto ring = baseColour.brighter (0.7f).withAlpha (0.8f);

    if (breakFlag)
    {
        if (hot)
        {
            g.setColour (juce::Colours::white);
            g.fillEllipse (drawArea.reduced (0.25f * s));
            g.setColour (ring);
            g.drawEllipse (drawArea, juce::jmax (0.12f * s, 1.0f));
        }
        else
        {
            g.setColour (baseColour);
            g.fillEllipse (drawArea);
            g.setColour (baseColour.darker (1.0f));
            g.drawEllipse (drawArea, juce::jmax (0.11f * s, 1.0f));
        }

        return;
    }

    g.setColour (baseColour.brighter (4.0f).withAlpha (0.8f));
    g.strokePath (cross, juce::PathStrokeType (juce::jmax ((hot ? 0.1f : 0.2f) * s, 1.0f)));

    if (hot)
    {
        g.setColour (ring);
        g.drawEllipse (drawArea, juce::jmax (0.1f * s, 1.0f));
    }
}
