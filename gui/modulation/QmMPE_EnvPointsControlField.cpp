/*
 * Keeps the envelope as child components, one per point, and turns edits into data for the unit. A
 * point stores its position as fractions of the field size, and placePoint derives its pixel
 * bounds from them; after a drag, mouseUp goes the other way. Edits end in pointsChanged, which
 * repaints, samples the table into the data object and rewrites the tree, whereas reloading from
 * the unit and resizing stop short of that. Painting sorts the points and rebuilds the outline
 * from their bounds, and a timer samples the table while a drag pauses.
 */
#include "gui/modulation/QmMPE_EnvPointsControlField.h"

#include "files/QmBoundedFileReader.h"
#include "gui/modulation/QmMod2_MpePanel.h"
#include "gui/widgets/QmMidiLearnMenu.h"
#include "modulation/MpeData.h"

namespace
{
// Points in drawing order: by the whole-number centre of their bounds.
struct CentreXElementComparator
{
    // Halving is done in whole numbers: x 10 with width 9 gives centre 14. Equal centres compare
    // as 0, and the stable sort in updateOutline then keeps their order.
    static int compareElements (const EnvControlPoint* a, const EnvControlPoint* b) noexcept
    {
        const int ca = a->getX() + a->getWidth() / 2, cb = b->getX() + b->getWidth() / 2;
        return ca < cb ? -1 : (cb < ca ? 1 : 0);
    }
};
} // namespace

QmMPE_EnvPointsControlField::QmMPE_EnvPointsControlField (MpeData<float>& d, int unit)
    : data (d), unitIndex (juce::jlimit (0, 3, unit))
{
    // The field has no size yet, so these points get their usable bounds later, in resized.
    reloadFromUnit();
}

QmMPE_EnvPointsControlField::~QmMPE_EnvPointsControlField()
{
    cancelPendingUpdate();
    stopTimer (sampleTimer);

    // Unregistered before the points are deleted, so that their destruction does not call back
    // into a field that is itself going away.
    for (auto* p : points)
        p->removeComponentListener (this);

    points.clear();
}

std::vector<QmMPE_EnvShape::Point> QmMPE_EnvPointsControlField::getPoints() const
{
    std::vector<QmMPE_EnvShape::Point> result;

    for (auto* p : points)
        result.push_back (p->getPoint());

    return result;
}

// The array owns the new point. Placing it already triggers componentMovedOrResized, which
// repaints but starts the timer only for a point being dragged.
EnvControlPoint& QmMPE_EnvPointsControlField::addPoint (QmMPE_EnvShape::Point p)
{
    auto* point = points.add (new EnvControlPoint (p.isBreak, p.x, p.y));
    addAndMakeVisible (point);
    point->setColour (baseColor);
    point->addComponentListener (this);
    placePoint (*point);
    return *point;
}

// Deletes the old point components, so pointers obtained earlier become invalid. The unit is not
// told; callers that make an edit follow up with pointsChanged.
void QmMPE_EnvPointsControlField::setPoints (const std::vector<QmMPE_EnvShape::Point>& newPoints)
{
    for (auto* p : points)
        p->removeComponentListener (this);

    points.clear();

    for (const auto& p : newPoints)
        addPoint (p);
}

void QmMPE_EnvPointsControlField::placePoint (EnvControlPoint& point) const
{
    point.setBounds (QmMPE_EnvShape::placedBounds (point.getPoint(), getWidth(), getHeight(), pointSize));
}

void QmMPE_EnvPointsControlField::pointsChanged()
{
    repaint();

    // The unit's envelope takes an edit at once: a window that switches unit or closes, an
    // editor that goes or a host that saves right after it finds it there.
    sampleTable();
    writeTree();
}

void QmMPE_EnvPointsControlField::sampleTable()
{
    // JUCE timers repeat until stopped, so this makes the drag timer fire once. It also drops a
    // pending sampling that this one replaces.
    stopTimer (sampleTimer);

    std::vector<QmMPE_EnvShape::Point> current;

    // The stored position of a dragged point is brought up to date only on release, so until then
    // the place it is shown at counts.
    for (auto* p : points)
        current.push_back (p->isDragging() ? p->getPlacedPoint() : p->getPoint());

    QmMPE_EnvShape::tableFor (current, table.data(), (int) table.size());
    data.setEnvTable (table.data(), (int) table.size());
}

void QmMPE_EnvPointsControlField::writeTree()
{
    // Inside an envelope editor panel the tree is refreshed through that panel; a field used on
    // its own rewrites the tree itself.
    if (auto* panel = findParentComponentOfClass<QmMod2_MpePanel>())
        panel->updateValueTree();
    else
        updateValueTreeState();
}

EnvControlPoint* QmMPE_EnvPointsControlField::pointAt (juce::Point<int> p) const
{
    // Where points overlap, the first in the array wins, which after a paint is the one with the
    // leftmost centre.
    for (auto* point : points)
        if (point->getBounds().contains (p))
            return point;

    return nullptr;
}

void QmMPE_EnvPointsControlField::updateValueTreeState()
{
    // The new tree is built before the lock is taken, which keeps the locked part short. Copying
    // into the existing tree, rather than replacing it, keeps other references to it valid; the
    // null argument means no undo.
    const auto fresh = MpeData<float>::pointTreeFor (getPoints(), unitIndex);
    const juce::ScopedLock sl (data.treeLock);
    data.pointTree.copyPropertiesAndChildrenFrom (fresh, nullptr);
}

void QmMPE_EnvPointsControlField::reloadFromUnit()
{
    // Works on a copy of the tree. pointsChanged is left out because it would write the table and
    // the tree back to the unit they were just read from.
    setPoints (MpeData<float>::pointsOf (data.getPointTreeCopy()));
    repaint();
}

void QmMPE_EnvPointsControlField::loadStateFromXML (const juce::XmlElement* xml)
{
    if (xml == nullptr)
        return;

    setPoints (QmMPE_EnvShape::readPoints (*xml));
    // The tree holds the cleaned points at once, so a save never carries what was refused.
    updateValueTreeState();
    pointsChanged();
}

bool QmMPE_EnvPointsControlField::isEnvelopeXml (const juce::XmlElement& xml)
{
    const auto tag = xml.getTagName();

    // "mpe3" passes, while "mpe5" and "mpe12" are refused. The child test below looks at the
    // beginning of the name only, so a suffix after "poinst" is accepted.
    if (! (tag.length() == 4 && tag.startsWith ("mpe") && tag.getLastCharacter() >= '1' && tag.getLastCharacter() <= '4'))
        return false;

    for (auto* child : xml.getChildIterator())
        if (child->getTagName().startsWith ("poinst"))
            return true;

    return false;
}

std::unique_ptr<juce::XmlElement> QmMPE_EnvPointsControlField::getXmlStateForSaveingPreset (const juce::String& name)
{
    // Rewriting the tree first makes the document hold the points as they are now. The name is set
    // on the XML alone and does not enter the unit's tree.
    updateValueTreeState();
    auto xml = data.getPointTreeCopy().createXml();

    if (xml != nullptr)
        xml->setAttribute ("presetname", name);

    return xml;
}

void QmMPE_EnvPointsControlField::getStateAsString (juce::String& out, const juce::String& name)
{
    // Without a document the caller's string stays as it was.
    if (const auto xml = getXmlStateForSaveingPreset (name))
        out = xml->toString();
}

bool QmMPE_EnvPointsControlField::setStateFromString (const juce::String& text)
{
    // Oversized text is refused before it is parsed.
    if (text.length() > QmBoundedFileReader::defaultMaxBytes)
        return false;

    const auto xml = QmBoundedFileReader::parseXml (text);
    return xml != nullptr && loadEnvelope (*xml);
}

bool QmMPE_EnvPointsControlField::loadEnvelope (const juce::XmlElement& xml)
{
    if (! isEnvelopeXml (xml))
        return false;

    loadStateFromXML (&xml);
    return true;
}

void QmMPE_EnvPointsControlField::clearAllPoints()
{
    // One point remains after clearing, which keeps the field from ever being empty here. The name
    // goes through a juce::Value, so whatever shares the source set by addPresetNameSource sees
    // "init*" too.
    setPoints ({ QmMPE_EnvShape::defaultPoint() });
    presetName = "init*";
    pointsChanged();
}

void QmMPE_EnvPointsControlField::randomizeBreakCurvePoints()
{
    random.setSeedRandomly();
    setPoints (QmMPE_EnvShape::randomPoints (random));
    pointsChanged();
}

void QmMPE_EnvPointsControlField::shiftBreakCurvePoints (bool left)
{
    for (auto* point : points)
    {
        // Changing the stored position does not move the component, hence the separate placing.
        point->setPoint (QmMPE_EnvShape::shifted (point->getPoint(), left));
        placePoint (*point);
    }

    pointsChanged();
}

void QmMPE_EnvPointsControlField::addPresetNameSource (juce::Value source)
{
    presetName.referTo (source);
}

void QmMPE_EnvPointsControlField::mouseDown (const juce::MouseEvent& e)
{
    if (! QmMidiLearnMenu::isRightClick (e))
        return;

    const auto at = e.getPosition();

    if (auto* hit = pointAt (at))
    {
        // The last point is left entirely alone: it can neither be removed nor be turned into a
        // curve point.
        if (points.size() <= 1)
            return;

        if (hit->isBreakPoint())
        {
            hit->setBreakPoint (false);
            hit->repaint();
        }
        else
        {
            // removeObject deletes the component, so hit must not be used after it.
            hit->removeComponentListener (this);
            points.removeObject (hit);
        }

        pointsChanged();
        return;
    }

    // Guards the divisions below against a field without a size.
    if (getWidth() <= 0 || getHeight() <= 0)
        return;

    // A click at (60, 25) in a field of 200 x 100 gives x 0.3 and y 0.25.
    const auto p = QmMPE_EnvShape::limited ({ true, e.position.x / (float) getWidth(), e.position.y / (float) getHeight() });
    addPoint (p);
    pointsChanged();
}

void QmMPE_EnvPointsControlField::mouseUp (const juce::MouseEvent& e)
{
    const juce::Point<int> at (juce::jlimit (0, getWidth(), e.getPosition().x), juce::jlimit (0, getHeight(), e.getPosition().y));

    // The point that was dragged takes its place, even when released over another point.
    auto* target = dynamic_cast<EnvControlPoint*> (e.originalComponent);

    // A point that belongs to another field does not count. The search by position uses the
    // limited coordinates, so a release outside the field is looked up at its edge.
    if (target == nullptr || ! points.contains (target))
        target = pointAt (at);

    if (target == nullptr)
        return;

    const auto b = target->getBounds().toFloat();
    // The bounds become the stored position before pointsChanged samples and saves, because both
    // read that position once the drag is over.
    target->updatePosFactor (b.getCentre());
    pointsChanged();
}

void QmMPE_EnvPointsControlField::updateOutline()
{
    if (points.size() > 1)
    {
        // This reorders the array itself, so a paint can change the indices of getPointComponent
        // and the order getPoints returns.
        CentreXElementComparator order;
        points.sort (order, true);
    }

    std::vector<QmMPE_EnvShape::Placed> placed;
    placed.reserve ((size_t) points.size());

    // Taking the bounds instead of the stored positions lets the outline follow a point during a
    // drag.
    for (auto* p : points)
        placed.push_back ({ p->isBreakPoint(), p->getBounds() });

    outline = QmMPE_EnvShape::buildOutline (placed, (float) getWidth(), (float) getHeight());
}

void QmMPE_EnvPointsControlField::paint (juce::Graphics& g)
{
    g.fillAll (theme->modPanelBg);
    g.fillAll (background);

    // The grid is stroked here rather than kept as a picture, so it stays sharp at any scale.
    const juce::PathStrokeType gridStroke (0.5f, juce::PathStrokeType::beveled, juce::PathStrokeType::butt);
    g.setColour (baseColor.withAlpha (0.1f));
    g.strokePath (fineGrid, gridStroke);
    g.setColour (baseColor.withAlpha (0.3f));
    g.strokePath (mainGrid, gridStroke);

    updateOutline();

    const auto lineColour = baseColor.brighter (0.1f);
    g.setColour (lineColour.withAlpha (0.2f));
    // Only the copy for filling is closed; stroking the open outline avoids a line along the
    // closing edge.
    auto filled = outline;
    filled.closeSubPath();
    g.fillPath (filled);
    g.setColour (lineColour.withAlpha (0.95f));
    g.strokePath (outline, juce::PathStrokeType (lineThickness, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}

void QmMPE_EnvPointsControlField::timerCallback (int timerId)
{
    if (timerId == sampleTimer)
        sampleTable();
}

void QmMPE_EnvPointsControlField::updateCompColor()
{
    for (auto* p : points)
        p->setColour (baseColor);

    background = theme->modPanelBg;
    repaint();
}

void QmMPE_EnvPointsControlField::resize_guiBounds()
{
    if (! storeLocalBounds())
        return;

    const auto b = guiBounds.toFloat();
    const float x = b.getX(), y = b.getY(), w = b.getWidth(), h = b.getHeight();

    // A height of 125 gives a line of 1.5; below about 83 it stays at 1 and above about 167 at 2.
    lineThickness = juce::jlimit (1.0f, 2.0f, 0.012f * h);
    pointSize = QmMPE_EnvShape::pointSizeFor (guiBounds.getHeight());

    mainGrid.clear();
    fineGrid.clear();
    mainGrid.addRectangle (x + 1.1f, y + 1.1f, juce::jmax (0.0f, w - 2.2f), juce::jmax (0.0f, h - 2.2f));

    const float cw = juce::jmax (0.0f, w / 4.0f), ch = juce::jmax (0.0f, h / 4.0f);
    const auto line = [] (juce::Path& path, float x1, float y1, float x2, float y2)
    { path.addLineSegment ({ x1, y1, x2, y2 }, 0.5f); };

    // With a width of 320 the main lines fall on 80, 160 and 240, and the fine ones on 20, 40, 60,
    // 100 and so on, leaving out the main positions. Index 0 has no main line since the frame
    // rectangle marks that edge.
    for (int i = 0; i < 4; ++i)
    {
        if (i > 0)
        {
            line (mainGrid, x + (float) i * cw, y, x + (float) i * cw, y + h);
            line (mainGrid, x, y + (float) i * ch, x + w, y + (float) i * ch);
        }

        for (int j = 1; j < 4; ++j)
        {
            line (fineGrid, x + (float) i * cw + (float) j * cw / 4.0f, y, x + (float) i * cw + (float) j * cw / 4.0f, y + h);
            line (fineGrid, x, y + (float) i * ch + (float) j * ch / 4.0f, x + w, y + (float) i * ch + (float) j * ch / 4.0f);
        }
    }
}

void QmMPE_EnvPointsControlField::resized()
{
    // Must run first, as placePoint uses the point size computed there.
    resize_guiBounds();

    for (auto* p : points)
        placePoint (*p);

    // The points and so the table stay as they are: the table does not depend on the size.
    repaint();
}

void QmMPE_EnvPointsControlField::componentMovedOrResized (juce::Component& c, bool wasMoved, bool)
{
    if (! wasMoved)
        return;

    repaint();

    // A point being dragged: the unit plays the outline the user sees a moment after it stops.
    if (auto* point = dynamic_cast<EnvControlPoint*> (&c); point != nullptr && point->isDragging())
        startTimer (sampleTimer, sampleDelayMs);
}
