/*
 * Shows the children of a ValueTree as draggable points and draws the curve through them. The
 * points and the children run in parallel by index, so an edit changes both at the same position,
 * in one undo action, and then sends a new table. While an edit writes, the flag "writing" keeps
 * the field's own tree listener quiet. Changes made elsewhere, such as an undo, arrive through
 * that listener and are gathered into one asynchronous rebuild from the tree.
 */
#include "gui/midifx/QmEnvPointsControlField.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace
{
const juce::Identifier xId ("xfactor"), yId ("yfactor"), breakId ("breakflag");
} // namespace


// The ValueTree is a shared handle, so edits land in the caller's tree. The undo history is held
// by reference and must outlive the field.
QmEnvPointsControlField::QmEnvPointsControlField (juce::ValueTree tree, QmUndoHistory& undo)
    : curveTree (tree),
      undoManager (undo)
{
    setTooltip ("Right-click a blank space, adding a control point.  Right-click a control point, break > curve > delete");

    // The curve's tree holds its points from the processor's start and after every load:
    // showing it writes nothing.
    updateControlPointsWithTree();
    curveTree.addListener (this);
}

QmEnvPointsControlField::~QmEnvPointsControlField()
{
    // Goes first, so that no further change can trigger an update while the rest is taken down.
    curveTree.removeListener (this);

    // A change that arrived just before closing still reaches the effect.
    if (isUpdatePending())
    {
        cancelPendingUpdate();

        // The components may still show the state before the pending change, so this table is read
        // from the tree instead of from currentPoints().
        if (onNewTable && ! loadedPointsPending)
            onNewTable (QmVeloCurve::makeTable (QmVeloCurve::readPoints (curveTree)));
    }

    for (auto* p : points)
        p->removeComponentListener (this);

    points.clear();
}

//==============================================================================
ControlPoint* QmEnvPointsControlField::addPoint (int index, const QmVeloCurve::Point& factors)
{
    // The caller picks an index that matches the point's child in the tree. The listener is added
    // before placePoint(), so placing the point already repaints the line when it moves.
    auto* p = points.insert (index, new ControlPoint());
    p->xFactor = factors.x;
    p->yFactor = factors.y;
    p->setBreakPointFlag (factors.isBreak);
    addAndMakeVisible (p);
    p->addComponentListener (this);
    placePoint (*p);
    return p;
}

void QmEnvPointsControlField::updateControlPointsWithTree()
{
    // The components are about to be deleted. Clearing the pressed point ends a drag in progress:
    // the mouseDrag and mouseUp that still follow find null and write nothing.
    pressedPoint = nullptr;
    pressedIndex = -1;

    for (auto* p : points)
        p->removeComponentListener (this);

    points.clear();
    const auto read = QmVeloCurve::readPoints (curveTree);

    for (size_t i = 0; i < read.size(); ++i)
        addPoint ((int) i, read[i]);

    if (! points.isEmpty())
        points.getFirst()->pointRole = ControlPoint::startPoint;

    // A lone point stays the start point; only from two points on is there an end point.
    if (points.size() > 1)
        points.getLast()->pointRole = ControlPoint::endPoint;

    resize_guiBounds();
    repaint();
}

void QmEnvPointsControlField::createInitialPoints()
{
    // Part of the action that asks for it (the header's "Initialize", a rack preset).
    {
        const QmUndoHistory::ScopedAction action (undoManager);
        const juce::ScopedValueSetter<bool> guard (writing, true);
        QmVeloCurve::setInitialPoints (curveTree, &undoManager);
    }

    // The tree listener ignored the write above, so the rebuild and the table have to be started
    // here by hand.
    updateControlPointsWithTree();
    sendTable();
}

std::vector<QmVeloCurve::Point> QmEnvPointsControlField::currentPoints() const
{
    std::vector<QmVeloCurve::Point> result;
    result.reserve ((size_t) points.size());

    for (const auto* p : points)
        result.push_back ({ p->xFactor, p->yFactor, p->isBreakPoint() });

    return result;
}

// Reads the components' factors, not the tree, so an edit must have updated those before it calls
// this.
void QmEnvPointsControlField::sendTable()
{
    if (onNewTable)
        onNewTable (QmVeloCurve::makeTable (currentPoints()));
}

// Sorts by the centres on screen, so the order is already right during a drag, before any factor
// is written. Equal x keeps the index order. The two partitions then force index 0 to the front
// and the last index to the back. With centres at x 0, 210, 60 and 200 the sort gives 0, 2, 3, 1
// and the second partition makes it 0, 2, 1, 3.
std::vector<int> QmEnvPointsControlField::curveOrder() const
{
    const int n = points.size();
    std::vector<int> order ((size_t) n);
    std::iota (order.begin(), order.end(), 0);
    std::stable_sort (order.begin(), order.end(),
                      [this] (int a, int b) { return points[a]->centre().x < points[b]->centre().x; });
    std::stable_partition (order.begin(), order.end(), [] (int i) { return i == 0; });
    std::stable_partition (order.begin(), order.end(), [n] (int i) { return i != n - 1; });
    return order;
}

//==============================================================================
void QmEnvPointsControlField::resized()
{
    resize_guiBounds();
}

void QmEnvPointsControlField::resize_guiBounds()
{
    pointSize = (int) (0.105 * getHeight());
    lineThickness = juce::jmax (0.017f * (float) getHeight(), 1.0f);

    for (auto* p : points)
        placePoint (*p);
}

// Centres the point on its factors, cut to whole units. At width 300 and size 10, factor 1 gives x
// = 295, so half of the point hangs over the edge. The bounds come from the stored factors each
// time, so repeated resizing adds up no rounding.
void QmEnvPointsControlField::placePoint (ControlPoint& p) const
{
    p.setBounds ((int) ((float) getWidth() * p.xFactor) - pointSize / 2,
                 (int) ((float) getHeight() * p.yFactor) - pointSize / 2, pointSize, pointSize);
}

void QmEnvPointsControlField::updateCompColor()
{
    for (auto* p : points)
    {
        p->baseColour = baseColor;
        p->repaint();
    }

    repaint();
}

void QmEnvPointsControlField::paint (juce::Graphics& g)
{
    if (points.isEmpty())
        return;

    const auto order = curveOrder();
    juce::Path line;
    line.preallocateSpace (2000);
    line.startNewSubPath (points[order.front()]->centre());

    for (size_t k = 0; k < order.size(); ++k)
    {
        const auto* p = points[order[k]];
        const auto c = p->centre();

        // The last point also ends in a straight line when it is a curve point, since there is no
        // next point to bend towards.
        if (p->isBreakPoint() || k + 1 == order.size())
        {
            line.lineTo (c);
            continue;
        }

        const auto* next = points[order[k + 1]];
        // A curve point is the control point of its segment and is not touched by the line.
        // Between two curve points the segment ends halfway, for example at x = 60 for points at
        // 40 and 80; the next segment starts there in the same direction, which makes the join
        // smooth. Before a break point the segment ends on that point.
        const auto end = next->isBreakPoint() ? next->centre() : (c + next->centre()) * 0.5f;
        line.quadraticTo (c, end);
    }

    g.setColour (theme->fxAccent[colorIndex].brighter (0.8f));
    g.strokePath (line.createPathWithRoundedCorners (4.0f), juce::PathStrokeType (lineThickness));
}

// Makes the line follow a point while it is dragged, as paint() works from the components'
// centres.
void QmEnvPointsControlField::componentMovedOrResized (juce::Component&, bool wasMoved, bool)
{
    if (wasMoved)
        repaint();
}

//==============================================================================
ControlPoint* QmEnvPointsControlField::getControlPointAtLocation (juce::Point<float> position) const
{
    // Where points overlap, the one with the lowest index wins. The right and bottom edges do not
    // count as inside.
    for (auto* p : points)
    {
        const auto b = p->getBounds().toFloat();

        if (position.x >= b.getX() && position.y >= b.getY() && position.x < b.getRight() && position.y < b.getBottom())
            return p;
    }

    return nullptr;
}

void QmEnvPointsControlField::mouseDown (const juce::MouseEvent& e)
{
    if (e.mods.isRightButtonDown() || juce::ModifierKeys::currentModifiers.isRightButtonDown())
    {
        // A right press drops a drag in progress, so the next mouseUp writes nothing.
        pressedPoint = nullptr;

        if (auto* p = getControlPointAtLocation (e.position))
        {
            if (points.size() >= 2)
                changeBreakCurvePointAtLocation (*p);
        }
        else
        {
            addingControlCurvePoint (e.position);
        }

        repaint();
        return;
    }

    pressedPoint = getControlPointAtLocation (e.position);
    pressedIndex = points.indexOf (pressedPoint);

    if (pressedPoint != nullptr)
    {
        // The constrainer is shared by all points, so it needs the role of the pressed one before
        // the drag begins.
        constrainer.role = pressedPoint->pointRole;
        dragger.startDraggingComponent (pressedPoint, e.getEventRelativeTo (pressedPoint));
    }
}

// Moves only the component. Factors and tree wait for mouseUp, which makes a whole drag a single
// undo step.
void QmEnvPointsControlField::mouseDrag (const juce::MouseEvent& e)
{
    if (pressedPoint != nullptr && ! e.mods.isRightButtonDown())
        dragger.dragComponent (pressedPoint, e.getEventRelativeTo (pressedPoint), &constrainer);
}

void QmEnvPointsControlField::mouseUp (const juce::MouseEvent&)
{
    updateControlPointAtLocation();
    pressedPoint = nullptr;
    pressedIndex = -1;
}

void QmEnvPointsControlField::addingControlCurvePoint (juce::Point<float> position)
{
    // Besides the limit on points this keeps out an empty field, whose width or height could not
    // turn a position into factors.
    if (points.size() >= QmVeloCurve::maxPoints || getWidth() <= 0 || getHeight() <= 0)
        return;

    const auto factors = QmVeloCurve::positionToFactors (position, (float) getWidth(), (float) getHeight(), true);

    std::vector<QmVeloCurve::Point> inOrder;

    for (const int i : curveOrder())
        inOrder.push_back ({ points[i]->xFactor, points[i]->yFactor, points[i]->isBreakPoint() });

    // The index is limited to the number of children so that the child and the component, added
    // below with the same index, end up at the same position.
    const int index = juce::jmin (QmVeloCurve::insertIndex (inOrder, factors.x), curveTree.getNumChildren());

    {
        const QmUndoHistory::ScopedAction action (undoManager);
        const juce::ScopedValueSetter<bool> guard (writing, true);
        curveTree.addChild (QmVeloCurve::pointChild (factors, "point1"), index, &undoManager);
    }

    addPoint (index, factors);
    sendTable();
}

void QmEnvPointsControlField::changeBreakCurvePointAtLocation (ControlPoint& point)
{
    // Start and end points keep their kind and cannot be deleted.
    if (point.pointRole != ControlPoint::innerPoint)
        return;

    const int index = points.indexOf (&point);
    const bool hasChild = index >= 0 && index < curveTree.getNumChildren();

    {
        const QmUndoHistory::ScopedAction action (undoManager);
        const juce::ScopedValueSetter<bool> guard (writing, true);

        if (point.isBreakPoint())
        {
            point.setBreakPointFlag (false);

            if (hasChild)
                curveTree.getChild (index).setProperty (breakId, 0, &undoManager);
        }
        else
        {
            // The point is inside its own mouse event: it is taken out now and deleted later.
            point.removeComponentListener (this);
            removeChildComponent (&point);
            points.removeObject (&point, false);
            // removeObject() above was told not to delete, so ownership passes to "retired". The
            // reset frees the point retired before this one; this one lives until the next
            // deletion or the end of the field.
            retired.reset (&point);

            if (hasChild)
                curveTree.removeChild (index, &undoManager);
        }
    }

    sendTable();
}

void QmEnvPointsControlField::updateControlPointAtLocation()
{
    // Without a valid pressed point there is nothing to write, as after a rebuild or a right
    // press.
    if (pressedPoint == nullptr || ! points.contains (pressedPoint))
        return;

    auto& p = *pressedPoint;
    // The whole-unit centre: a point held against an edge reads exactly 0 or 1 there.
    const auto f = QmVeloCurve::positionToFactors (p.getBounds().getCentre().toFloat(), (float) getWidth(),
                                                   (float) getHeight(), p.isBreakPoint());
    p.xFactor = f.x;
    p.yFactor = f.y;

    if (pressedIndex >= 0 && pressedIndex < curveTree.getNumChildren())
    {
        {
            // Groups the three properties and a possible move of the child, so that one undo takes
            // back the whole release.
            const QmUndoHistory::ScopedAction action (undoManager);
            const juce::ScopedValueSetter<bool> guard (writing, true);
            auto child = curveTree.getChild (pressedIndex);
            child.setProperty (xId, (double) f.x, &undoManager)
                .setProperty (yId, (double) f.y, &undoManager)
                .setProperty (breakId, p.isBreakPoint() ? 1 : 0, &undoManager);

            // An inner point keeps its child in curve order; start and end never move.
            if (p.pointRole == ControlPoint::innerPoint)
            {
                std::vector<QmVeloCurve::Point> inOrder;

                for (const int i : curveOrder())
                    inOrder.push_back ({ points[i]->xFactor, points[i]->yFactor, points[i]->isBreakPoint() });

                // The target must be valid in both lists: with 5 components and 4 children it is
                // kept within 0 to 3.
                const int target = juce::jlimit (0, juce::jmin (points.size(), curveTree.getNumChildren()) - 1,
                                                 QmVeloCurve::releaseIndex (inOrder, pressedIndex, f.x, false, false));

                if (target != pressedIndex)
                {
                    // Child and component move by the same pair of indices; otherwise later edits
                    // would write to the wrong child.
                    curveTree.moveChild (pressedIndex, target, &undoManager);
                    points.move (pressedIndex, target);
                }
            }
        }
    }

    placePoint (p);
    sendTable();
    repaint();
}

//==============================================================================
void QmEnvPointsControlField::MyConstrainer::checkBounds (juce::Rectangle<int>& bounds, const juce::Rectangle<int>&,
                                                          const juce::Rectangle<int>& limits, bool, bool, bool, bool)
{
    if (bounds.getWidth() <= 0 || bounds.getHeight() <= 0)
        return;

    // The limits apply to the centre, so the top-left corner may lie half a point outside. Points
    // are square, which lets half the height serve for x as well. With a field 200 wide and h = 5,
    // an inner point's x runs from -5 to 195, the start point stays at -5 and the end point at
    // 195.
    const int h = bounds.getHeight() / 2;
    const int y = juce::jlimit (limits.getY() - h, limits.getY() + limits.getHeight() - h, bounds.getY());
    int x = bounds.getX();

    if (role == ControlPoint::startPoint)
        x = limits.getX() - h;
    else if (role == ControlPoint::endPoint)
        x = juce::jmax (limits.getX(), limits.getX() + limits.getWidth() - h);
    else
        x = juce::jlimit (limits.getX() - h, limits.getX() + limits.getWidth() - h, x);

    bounds.setPosition (x, y);
}

//==============================================================================
void QmEnvPointsControlField::treeChangedElsewhere (const juce::ValueTree& parent)
{
    if (writing || parent != curveTree)
        return;

    // Asked now and remembered, because the load may be over by the time the update runs.
    if (isLoadingPoints != nullptr && isLoadingPoints())
        loadedPointsPending = true;

    // Several changes in a row, such as the properties restored by one undo, lead to a single
    // rebuild.
    triggerAsyncUpdate();
}

void QmEnvPointsControlField::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier&)
{
    // Properties of the curve itself ("tablestr") are the state's, not points.
    if (tree != curveTree)
        treeChangedElsewhere (tree.getParent());
}

void QmEnvPointsControlField::valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree&)
{
    treeChangedElsewhere (parent);
}

void QmEnvPointsControlField::valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree&, int)
{
    treeChangedElsewhere (parent);
}

void QmEnvPointsControlField::valueTreeChildOrderChanged (juce::ValueTree& parent, int, int)
{
    treeChangedElsewhere (parent);
}

void QmEnvPointsControlField::showLoadedPoints()
{
    // A pending update would rebuild the points again and, with the flag cleared below, also send
    // a table.
    cancelPendingUpdate();
    loadedPointsPending = false;
    updateControlPointsWithTree();
}

void QmEnvPointsControlField::handleAsyncUpdate()
{
    updateControlPointsWithTree();

    // Reads and clears the flag in one step, so only this update stays silent and the next change
    // sends its table again.
    if (! std::exchange (loadedPointsPending, false))
        sendTable();
}
