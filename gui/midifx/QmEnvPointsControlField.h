#pragma once

#include "params/QmUndoHistory.h"
#include "gui/base/QmPelorin2_GuiBase.h"
#include "midifx/QmVeloCurve.h"
#include "gui/midifx/ControlPoint.h"

#include <functional>
#include <memory>
#include <vector>

// The velocity curve editor: a line through break and curve points from the bottom-left
// (incoming 0) to the right edge (incoming 1), height = outgoing velocity. A right click on
// the blank adds a break point, on an inner break point makes it a curve point, on a curve
// point deletes it; points are dragged with the left button (start and end points only up
// and down). Every edit is one undo step of the "velocurve" tree, which keeps the points in
// curve order, and hands the table the points give to onNewTable at once, so the effect
// plays the curve shown whether or not the editor stays open.
//
// Message thread only.
class QmEnvPointsControlField : public QmPelorin2_GuiBase,
                                public juce::ComponentListener,
                                public juce::SettableTooltipClient,
                                private juce::ValueTree::Listener
{
public:
    QmEnvPointsControlField (juce::ValueTree curveTree, QmUndoHistory& undoManager);
    ~QmEnvPointsControlField() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override {}
    void componentMovedOrResized (juce::Component&, bool wasMoved, bool wasResized) override;
    void handleAsyncUpdate() override;
    void colorMapping() override { repaint(); }
    void updateCompColor() override;

    // Rebuilds the points from the tree (at most QmVeloCurve::maxPoints).
    void updateControlPointsWithTree();
    // After a plug-in state load: shows the tree's points and sends no table (the load set it).
    void showLoadedPoints();
    // The straight line again (undoable, in the caller's transaction); the table follows.
    void createInitialPoints();
    // Places the points from their factors.
    void resize_guiBounds() override;

    // The points as factors, in the tree's (curve) order.
    std::vector<QmVeloCurve::Point> currentPoints() const;
    // Sends the table of the current points to onNewTable.
    void sendTable();

    // Receives every new table (the velocity panel hands it to the effect).
    std::function<void (const QmVeloCurve::Table&)> onNewTable;

    // Whether a change the tree reports now comes with a plug-in state load, which sets the
    // effect's table itself: the field then shows the points and sends no table.
    std::function<bool()> isLoadingPoints;

    juce::OwnedArray<ControlPoint> points;
    int pointSize = 0;
    float lineThickness = 1.0f;

    // Keeps a dragged point's centre in the editor; the start and end points on their edges.
    class MyConstrainer : public juce::ComponentBoundsConstrainer
    {
    public:
        void checkBounds (juce::Rectangle<int>& bounds, const juce::Rectangle<int>& previous,
                          const juce::Rectangle<int>& limits, bool, bool, bool, bool) override;
        int role = ControlPoint::innerPoint;
    };

private:
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override;
    void valueTreeChildAdded (juce::ValueTree&, juce::ValueTree&) override;
    void valueTreeChildRemoved (juce::ValueTree&, juce::ValueTree&, int) override;
    void valueTreeChildOrderChanged (juce::ValueTree&, int, int) override;
    void treeChangedElsewhere (const juce::ValueTree& parent);

    ControlPoint* addPoint (int index, const QmVeloCurve::Point& factors);
    void placePoint (ControlPoint& p) const;
    ControlPoint* getControlPointAtLocation (juce::Point<float> position) const;
    void addingControlCurvePoint (juce::Point<float> position);
    void changeBreakCurvePointAtLocation (ControlPoint& point);
    void updateControlPointAtLocation();
    // Indices of the points sorted by x, start first and end last.
    std::vector<int> curveOrder() const;

    juce::ValueTree curveTree;
    QmUndoHistory& undoManager;
    ControlPoint* pressedPoint = nullptr;
    int pressedIndex = -1;
    MyConstrainer constrainer;
    juce::ComponentDragger dragger;
    // A point deleted from inside its own mouse event lives until the next edit.
    std::unique_ptr<ControlPoint> retired;
    bool writing = false;
    // A state load's points wait for the update: it shows them and sends nothing.
    bool loadedPointsPending = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmEnvPointsControlField)
};
