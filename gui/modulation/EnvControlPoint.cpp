/*
 * Turns a draggable component into an envelope point whose position is kept as fractions of its
 * parent's size. Dragging only moves the bounds; the stored factors stay as they are until
 * updatePosFactor or setPoint is called. Right presses and releases are handed to the parent field
 * in its own coordinates, and the field may delete the point in response. The highlight is not
 * stored but asked from isActive at each paint.
 */
#include "gui/modulation/EnvControlPoint.h"

#include "gui/base/QmHoverCursor.h"

#include "gui/modulation/QmMPE_EnvPointsControlField.h"
#include "gui/widgets/QmMidiLearnMenu.h"

EnvControlPoint::EnvControlPoint (bool isBreakPoint, float x, float y) : breakFlag (isBreakPoint), xFactor (x), yFactor (y)
{
    QmHoverCursor::set (*this, juce::MouseCursor::NoCursor);
}

EnvControlPoint::~EnvControlPoint() = default;

// Stores the values only: the component is neither moved nor repainted.
void EnvControlPoint::setPoint (QmMPE_EnvShape::Point p) noexcept
{
    breakFlag = p.isBreak;
    xFactor = p.x;
    yFactor = p.y;
}

void EnvControlPoint::setColour (juce::Colour c)
{
    colour = c;
    repaint();
}

QmMPE_EnvShape::Point EnvControlPoint::factorsAt (juce::Point<float> p) const
{
    const auto* field = getParentComponent();

    // Without a parent, or with an empty one, there is nothing to divide by, so the current
    // factors are kept. In a field of 200 x 100 the position (50, 25) gives 0.25 and 0.25 before
    // limiting.
    if (field == nullptr || field->getWidth() <= 0 || field->getHeight() <= 0)
        return getPoint();

    return QmMPE_EnvShape::limited ({ breakFlag, p.x / (float) field->getWidth(), p.y / (float) field->getHeight() });
}

void EnvControlPoint::updatePosFactor (juce::Point<float> p)
{
    const auto factors = factorsAt (p);
    xFactor = factors.x;
    yFactor = factors.y;
}

QmMPE_EnvShape::Point EnvControlPoint::getPlacedPoint() const
{
    return factorsAt (getBounds().toFloat().getCentre());
}

void EnvControlPoint::updatePosFactor (const juce::MouseEvent& e)
{
    // The event's position is relative to this point, so it is converted to the field first.
    if (auto* field = getParentComponent())
        updatePosFactor (e.getEventRelativeTo (field).position);
}

bool EnvControlPoint::isActive() const
{
    // The flag keeps the highlight when the pointer leaves a point that the constrainer holds back
    // at the field's edge.
    return dragging || isMouseOver (false);
}

void EnvControlPoint::mouseEnter (const juce::MouseEvent&)
{
    repaint();
}

void EnvControlPoint::mouseExit (const juce::MouseEvent&)
{
    if (! isActive())
        repaint();
}

void EnvControlPoint::mouseDown (const juce::MouseEvent& e)
{
    if (QmMidiLearnMenu::isRightClick (e))
    {
        if (auto* field = dynamic_cast<QmMPE_EnvPointsControlField*> (getParentComponent()))
            field->mouseDown (e.getEventRelativeTo (field));

        // Returning here leaves the dragging flag unset for a right press.
        return;
    }

    dragging = true;
    dragger.startDraggingComponent (this, e);
}

void EnvControlPoint::mouseDrag (const juce::MouseEvent& e)
{
    dragger.dragComponent (this, e, &constrainer);
}

void EnvControlPoint::mouseUp (const juce::MouseEvent& e)
{
    // Cleared before the field is called, since this object may no longer exist afterwards.
    dragging = false;

    // The field may destroy this point (a right click on a curve point): nothing after.
    if (auto* field = dynamic_cast<QmMPE_EnvPointsControlField*> (getParentComponent()))
        field->mouseUp (e.getEventRelativeTo (field));
}

void EnvControlPoint::mouseDoubleClick (const juce::MouseEvent&) {}

void EnvControlPoint::resized()
{
    const auto b = getLocalBounds().toFloat();
    // One pixel is kept free all round to leave room for the outline.
    circle = { b.getX() + 1.0f, b.getY() + 1.0f, juce::jmax (0.0f, b.getWidth() - 2.0f), juce::jmax (0.0f, b.getHeight() - 2.0f) };

    cross.clear();
    cross.startNewSubPath (circle.getX(), circle.getCentreY());
    cross.lineTo (circle.getRight(), circle.getCentreY());
    cross.startNewSubPath (circle.getCentreX(), circle.getY());
    cross.lineTo (circle.getCentreX(), circle.getBottom());

    // A point of 20 x 20 keeps 12 pixels inside, so at most 8 hang out and its centre stays within
    // the field. The amounts depend on the size and are set again on each resize.
    const int keepX = juce::roundToInt (0.6 * getWidth()), keepY = juce::roundToInt (0.6 * getHeight());
    constrainer.setMinimumOnscreenAmounts (keepY, keepX, keepY, keepX);
}

void EnvControlPoint::paint (juce::Graphics& g)
{
    if (breakFlag)
        drawBreakPoint (g);
    else
        drawCurvePoint (g);
}

void EnvControlPoint::drawBreakPoint (juce::Graphics& g)
{
    const float w = circle.getWidth();

    if (! isActive())
    {
        g.setColour (colour);
        g.fillEllipse (circle);
        g.setColour (juce::Colour (outlineGrey));
        g.drawEllipse (circle, juce::jmax (0.15f * w, 1.0f));
        return;
    }

    // When active, the fill shrinks to half the width inside the ring: a circle 18 wide gets a dot
    // of 9.
    g.setColour (colour);
    g.fillEllipse (circle.getX() + w / 4.0f, circle.getY() + w / 4.0f, juce::jmax (0.0f, w / 2.0f),
                   juce::jmax (0.0f, circle.getHeight() - w / 2.0f));
    g.setColour (colour.brighter (0.7f).withAlpha (0.8f));
    g.drawEllipse (circle, juce::jmax (0.12f * w, 1.0f));
}

void EnvControlPoint::drawCurvePoint (juce::Graphics& g)
{
    const float width = juce::jmax (0.12f * circle.getWidth(), 1.0f);
    g.setColour (colour);
    g.strokePath (cross, juce::PathStrokeType (width));

    if (isActive())
    {
        g.setColour (colour.brighter (0.3f).withAlpha (0.8f));
        g.drawEllipse (circle, width);
    }
}
