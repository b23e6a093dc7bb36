/*
 * Shows a note map as a clickable grid and keeps three things in step: the map in memory, its text
 * in the value tree and the note display of an enclosing component. A click changes the map and
 * writes it out as text, while a property change made elsewhere is parsed back into the map
 * without being written again. The writing flag tells the two directions apart, because the tree
 * calls its listeners synchronously during a write. Both paths end by refreshing the note display,
 * which has no effect until the editor has its parents.
 */
#include "gui/midifx/MapEditor.h"

#include "gui/base/QmHoverCursor.h"

#include "gui/logic/QmScaleDisplay.h"
#include "gui/midifx/QmMidiFX_RackContentPanel.h"
#include "gui/midifx/QmMidiFX_Scaler.h"
#include "gui/midifx/QmMidiFX_Scaler3.h"
#include "gui/midifx/QmScaleDisplayHooks.h"
#include "midifx/MidiFxScaleData.h"

MapEditor::MapEditor (juce::ValueTree tree, MidiFxScaleData& data)
    : scaleTree (tree),
      scaleData (data)
{
    QmHoverCursor::set (*this, juce::MouseCursor::PointingHandCursor);

    // A fresh instance has no text yet: it shows the identity and writes nothing.
    if (const auto map = QmScaleMap::fromText (scaleTree[mapProperty].toString()))
        scaleMap = *map;

    scaleTree.addListener (this);
}

MapEditor::~MapEditor()
{
    // Closing the editor writes nothing: the tree already holds every edit.
    scaleTree.removeListener (this);
}

void MapEditor::parentHierarchyChanged()
{
    // Once the editor is inside the main panel, the note display learns the map.
    updateScaleTableForStepDisp();
}

//==============================================================================
bool MapEditor::loadScaleMapFromString (const juce::String& text)
{
    // Parsed into a temporary first, so a refused text leaves both scaleMap and the tree
    // untouched.
    const auto map = QmScaleMap::fromText (text);

    if (map.has_value())
    {
        scaleMap = *map;
        // While the guard lives, valueTreePropertyChanged ignores this write; the map is already
        // set and needs no second parse. The guard restores the flag when the block ends.
        const juce::ScopedValueSetter<bool> guard (writing, true);
        scaleTree.setProperty (mapProperty, text, nullptr);
    }

    repaint();
    updateScaleTableForStepDisp();
    return map.has_value();
}

void MapEditor::updateValueTree()
{
    {
        // The inner block limits the guard to the write itself, so the flag is back to its old
        // value before the display is refreshed.
        const juce::ScopedValueSetter<bool> guard (writing, true);
        scaleTree.setProperty (mapProperty, QmScaleMap::toText (scaleMap), nullptr);
    }

    updateScaleTableForStepDisp();
}

void MapEditor::setCurRoot (int root)
{
    // Out-of-range roots are clamped, not wrapped: 14 becomes 11 and -3 becomes 0.
    curRoot = juce::jlimit (0, 11, root);
    repaint();
}

void MapEditor::initialize()
{
    // The map must be set before updateValueTree, which turns whatever scaleMap holds into text.
    scaleMap = QmScaleMap::identity();
    repaint();
    updateValueTree();
}

void MapEditor::presetChanged()
{
    const auto text = scaleTree[mapProperty].toString();

    // An empty property shows the identity without storing it. Other text goes through
    // loadScaleMapFromString, where a refused one leaves the previous map on show.
    if (text.isEmpty())
    {
        scaleMap = QmScaleMap::identity();
        repaint();
        updateScaleTableForStepDisp();
        return;
    }

    loadScaleMapFromString (text);
}

void MapEditor::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    // A tree's listener also hears about changes in its child trees, hence the comparison with
    // scaleTree as well as the property name.
    if (writing || tree != scaleTree || property.toString() != mapProperty)
        return;

    // The callback runs on whichever thread set the property. The map and repaint belong to the
    // message thread, so a write from another thread is not taken up here.
    if (! juce::MessageManager::existsAndIsCurrentThread())
        return;

    // Written elsewhere (undo, a state load): show it when the effect takes it.
    if (const auto map = QmScaleMap::fromText (scaleTree[mapProperty].toString()))
    {
        scaleMap = *map;
        repaint();
        updateScaleTableForStepDisp();
    }
}

void MapEditor::updateScaleTableForStepDisp()
{
    // Null while the editor is not yet inside such a parent; parentHierarchyChanged repeats the
    // call once it is placed.
    auto* main = findParentComponentOfClass<QmScaleDisplayHooks>();

    if (main == nullptr)
        return;

    auto* rack = findParentComponentOfClass<QmMidiFX_RackContentPanel>();
    auto* panel = findParentComponentOfClass<QmMidiFX_Scaler>();
    const bool active = rack != nullptr && panel != nullptr && rack->isScaleFxActive();

    // The second scale names the notes while it plays and this one does not.
    if (! active && rack != nullptr && rack->isScale2FxActive())
    {
        // The cast gives null when panel 9 is of another type, and this editor's own display is
        // then sent after all.
        if (auto* other = dynamic_cast<QmMidiFX_Scaler3*> (&rack->getPanel (9)))
        {
            other->updateScaleTableForStepDisp();
            return;
        }
    }

    // Without an enclosing panel the root counts as 0 and the shift as off; active is false then
    // too.
    const auto display = QmScaleDisplay::forScale (scaleMap, panel != nullptr ? panel->rootKnob.valueKnob.getValue() : 0.0,
                                                   panel != nullptr && panel->shiftButton.getToggleState(), active);
    main->updateScaleStuff (display.map, { display.root, display.rootShift });
}

//==============================================================================
void MapEditor::mouseDown (const juce::MouseEvent& e)
{
    const double w = getWidth(), h = getHeight();

    // An editor too small to have cells ignores the click entirely, so nothing is written.
    if (QmScaleMap::cellBounds (w, h, 0, 0).isEmpty())
        return;

    if (const auto cell = QmScaleMap::cellAt (w, h, e.position.toDouble()))
    {
        // entry is a reference into scaleMap, so the assignment below changes the map that
        // updateValueTree then writes. With row 5 clicked in a column holding 3, the entry becomes
        // 5; a second click there drops the degree.
        auto& entry = scaleMap[(size_t) cell->column];
        entry = QmScaleMap::clicked (entry, cell->row);
        repaint();
    }

    // Also off the cells: the same text again, and the note display refreshed.
    updateValueTree();
}

juce::RectangleList<double> MapEditor::blackKeyCells() const
{
    juce::RectangleList<double> cells;
    const double w = getWidth(), h = getHeight();

    // Cells are added unmerged, so neighbouring black keys remain separate rectangles, one for
    // each cell.
    for (int c = 0; c < QmScaleMap::numColumns; ++c)
        for (int r = 0; r < QmScaleMap::numRows; ++r)
            if (QmScaleMap::isBlackKeyCell (curRoot, c, r))
                if (const auto cell = QmScaleMap::cellBounds (w, h, c, r); ! cell.isEmpty())
                    cells.addWithoutMerging (cell);

    return cells;
}

void MapEditor::paint (juce::Graphics& g)
{
    const auto panel = theme->fxAccent[colorIndex];
    const bool redMode = colorIndex == 0;
    const float w = (float) getWidth(), h = (float) getHeight();
    g.fillAll (panel);

    // Cells and grid are worked out here, on the message thread, from the map as it is.
    const auto cell = QmScaleMap::cellBounds (w, h, 0, 0).toFloat();
    juce::Path grid;
    // The frame sits 1 px inside the editor; the limits keep its size from going negative when a
    // side is under 2 px.
    grid.addRectangle (1.0f, 1.0f, juce::jmax (0.0f, w - 2.0f), juce::jmax (0.0f, h - 2.0f));

    if (! cell.isEmpty())
    {
        const float left = 1.0f, right = 1.0f + 12.0f * cell.getWidth();
        const float top = 1.0f, bottom = 1.0f + 13.0f * cell.getHeight();

        // Row 0 is at the bottom, so the top edges of rows 0 to 11 are the 12 lines between 13
        // rows. The outer edges come from the frame.
        for (int r = 0; r < 12; ++r)
        {
            const float y = QmScaleMap::cellBounds (w, h, 0, r).toFloat().getY();
            grid.addLineSegment ({ left, y, right, y }, 0.5f);
        }

        for (int c = 0; c < 11; ++c)
        {
            const float x = QmScaleMap::cellBounds (w, h, c, 0).toFloat().getRight();
            // Each segment is a strip 0.5 px wide whose outline is then stroked at 0.7 px, giving
            // a line about 1.2 px wide.
            grid.addLineSegment ({ x, top, x, bottom }, 0.5f);
        }
    }

    g.setColour (redMode ? panel.darker (0.3f) : panel.brighter (0.3f));
    g.strokePath (grid, juce::PathStrokeType (0.7f));

    if (cell.isEmpty())
        return;

    g.setColour (panel.darker (0.8f));

    for (const auto& r : blackKeyCells())
        g.fillRect (r.toFloat());

    g.setColour (panel.brighter (redMode ? 3.5f : 2.5f).darker (isEnabled() ? 0.0f : 0.43f));

    for (int c = 0; c < QmScaleMap::numColumns; ++c)
    {
        const int entry = scaleMap[(size_t) c];

        if (entry >= 0)
        {
            // A negative entry is a dropped degree and draws nothing; one above 12 is drawn in the
            // top row. The 1 px inset keeps the grid visible, so a 20 by 10 cell is filled 18 by
            // 8.
            const auto r = QmScaleMap::cellBounds (w, h, c, juce::jmin (entry, 12)).toFloat();
            g.fillRect (r.reduced (1.0f).withSize (juce::jmax (0.0f, r.getWidth() - 2.0f),
                                                   juce::jmax (0.0f, r.getHeight() - 2.0f)));
        }
    }
}
