#pragma once

#include "gui/base/QmPelorin2_GuiBase.h"
#include "gui/modulation/EnvControlPoint.h"
#include "modulation/QmMPE_EnvShape.h"

#include <array>
#include <memory>
#include <vector>

template <typename T> class MpeData;

// The drawing surface of a unit's multi-point envelope. The user adds a break point with a
// right click on empty space, turns a break point into a curve point with a right click on it
// and removes a curve point with another (the last point always stays), and drags points.
// The field draws the looping outline through the points over a 16 x 16 grid.
//
// The field shows the unit's envelope and writes nothing to the unit until the user changes
// it: building, laying out and painting the field, and reloading after a plug-in state load,
// only read. Every change of the points (a release, an added, turned or removed point, a
// preset or clipboard load, clear, randomise or shift) goes to the unit at once: the points
// are sampled into the 1024-value table the unit's engine plays (handed over through the data
// object; the same table at any size of the field), and the enclosing envelope editor panel
// refreshes the unit's point tree, which the plug-in state carries. While a point is dragged
// the table follows it 100 ms after it last moved. The point tree belongs to the data object
// and the processor reads and restores it from any thread, so the field writes and reads it
// only under the data object's lock.
//
// Points from a stored state, a preset file or clipboard text are cleaned on the way in (see
// QmMPE_EnvShape::readPoints): a load never leaves the field without a point.
//
// Message thread only.
class QmMPE_EnvPointsControlField : public QmPelorin2_GuiBase,
                                    public juce::ComponentListener
{
public:
    static constexpr int sampleTimer = 0;
    static constexpr int sampleDelayMs = 100;

    QmMPE_EnvPointsControlField (MpeData<float>& data, int unitIndex);
    ~QmMPE_EnvPointsControlField() override;

    // Rewrites the point tree's children from the points (and drops the tree's own
    // properties).
    void updateValueTreeState();
    // Shows the points of the unit's point tree (after a plug-in state load), writing nothing.
    void reloadFromUnit();
    // Rebuilds the points from a stored state; null does nothing.
    void loadStateFromXML (const juce::XmlElement* xml);
    // The point tree as XML with the root attribute "presetname".
    std::unique_ptr<juce::XmlElement> getXmlStateForSaveingPreset (const juce::String& presetName);
    void getStateAsString (juce::String& out, const juce::String& presetName);
    // Loads a document that is an envelope (isEnvelopeXml); false, changing nothing, otherwise.
    bool loadEnvelope (const juce::XmlElement& xml);
    // The same for text.
    bool setStateFromString (const juce::String& text);

    // True for an envelope: a root "mpe1" to "mpe4" with at least one "poinst" child.
    static bool isEnvelopeXml (const juce::XmlElement& xml);

    void clearAllPoints();
    void randomizeBreakCurvePoints();
    void shiftBreakCurvePoints (bool left);
    void addPresetNameSource (juce::Value source);

    int getNumPoints() const noexcept { return points.size(); }
    EnvControlPoint* getPointComponent (int index) const noexcept { return points[index]; }
    std::vector<QmMPE_EnvShape::Point> getPoints() const;
    const std::array<float, QmMPE_EnvShape::tableSize>& getTable() const noexcept { return table; }
    int getPointSize() const noexcept { return pointSize; }
    // The outline as last built (by a paint or a sampling).
    const juce::Path& getOutline() const noexcept { return outline; }

    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override {}
    void paint (juce::Graphics&) override;
    void resized() override;
    void timerCallback (int timerId) override;
    void updateCompColor() override;
    void resize_guiBounds() override;
    void componentMovedOrResized (juce::Component&, bool wasMoved, bool wasResized) override;

private:
    void setPoints (const std::vector<QmMPE_EnvShape::Point>& newPoints);
    EnvControlPoint& addPoint (QmMPE_EnvShape::Point p);
    void placePoint (EnvControlPoint& point) const;
    // Sorts the points by centre and rebuilds the outline from their bounds.
    void updateOutline();
    // A change of the points: repaint, and write the table and the tree now.
    void pointsChanged();
    void sampleTable();
    void writeTree();
    EnvControlPoint* pointAt (juce::Point<int> p) const;

    MpeData<float>& data;
    const int unitIndex;
    juce::OwnedArray<EnvControlPoint> points;
    std::array<float, QmMPE_EnvShape::tableSize> table {};
    juce::Path outline, mainGrid, fineGrid;
    int pointSize = 0;
    float lineThickness = 1.0f;
    juce::Colour background { 0xff202020 };
    juce::Value presetName;
    juce::Random random;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmMPE_EnvPointsControlField)
};
