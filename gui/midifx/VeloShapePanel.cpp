/*
 * Draws the grid behind a velocity curve and hosts the curve editor on top of it. resize_guiBounds
 * sets the inner area that both the editor's bounds and the painted grid use, so the two stay
 * aligned. Points placed in the tree from outside reach the editor through presetChanged, which
 * only shows them, or pointsLoaded, which also sends their table.
 */
#include "gui/midifx/VeloShapePanel.h"

VeloShapePanel::VeloShapePanel (juce::ValueTree curveTree, QmUndoHistory& undoManager)
    : editor (curveTree, undoManager)
{
    addAndMakeVisible (editor);
}

void VeloShapePanel::resized()
{
    resize_guiBounds();
    editor.setBounds (innerArea);
}

void VeloShapePanel::resize_guiBounds()
{
    const float w = (float) getWidth(), h = (float) getHeight();
    const int dx = juce::roundToInt (0.035f * w), dy = juce::roundToInt (0.03f * h);
    innerArea = getLocalBounds().reduced (dx, dy);
}

void VeloShapePanel::enablementChanged()
{
    // Hiding the editor leaves this component's own painting visible, which is the bare grid.
    editor.setVisible (isEnabled());
}

void VeloShapePanel::colorMapping()
{
    // The index must be handed over first, since the editor's colorMapping takes no argument.
    editor.colorIndex = colorIndex;
    editor.colorMapping();
    repaint();
}

void VeloShapePanel::presetChanged()
{
    editor.showLoadedPoints();
}

void VeloShapePanel::pointsLoaded()
{
    // The points are read directly below, so an update still queued would only repeat that work
    // later. The table is sent last, after the editor has taken over the new points.
    editor.cancelPendingUpdate();
    editor.updateControlPointsWithTree();
    editor.sendTable();
}

void VeloShapePanel::paint (juce::Graphics& g)
{
    const auto panel = theme->fxAccent[colorIndex];
    g.fillAll (panel);

    if (innerArea.isEmpty())
        return;

    const auto a = innerArea.toFloat();
    g.setColour (panel.darker (0.8f));
    g.fillRect (a);

    // Drawn as vectors in the inner area, so the grid lines up with it at any scale.
    const float qw = std::floor (0.25f * a.getWidth()), qh = std::floor (0.25f * a.getHeight());
    juce::Path coarse, fine;
    const auto addLine = [] (juce::Path& path, float x1, float y1, float x2, float y2)
    {
        path.startNewSubPath (x1, y1);
        path.lineTo (x2, y2);
    };
    coarse.addRectangle (a);
    fine.addRectangle (a);

    // Quarters are rounded down to whole pixels and the last one takes the remainder: 201 wide
    // gives lines at 50, 100 and 150 and a last quarter of 51.
    for (int i = 1; i < 4; ++i)
    {
        const float x = a.getX() + (float) i * qw, y = a.getY() + (float) i * qh;
        addLine (coarse, x, a.getY(), x, a.getBottom());
        addLine (coarse, a.getX(), y, a.getRight(), y);
    }

    for (int q = 0; q < 4; ++q)
        for (int i = 1; i < 4; ++i)
        {
            // Three lines inside each quarter: with qw 50 they lie 12.5, 25 and 37.5 past its
            // start.
            const float x = a.getX() + (float) q * qw + (float) i * qw / 4.0f;
            const float y = a.getY() + (float) q * qh + (float) i * qh / 4.0f;

            if (x < a.getRight())
                addLine (fine, x, a.getY(), x, a.getBottom());

            if (y < a.getBottom())
                addLine (fine, a.getX(), y, a.getRight(), y);
        }

    const juce::PathStrokeType stroke (0.5f, juce::PathStrokeType::beveled);
    const auto line = panel.brighter (3.5f);
    g.setColour (line.withAlpha (0.1f));
    g.strokePath (fine, stroke);
    g.setColour (line.withAlpha (0.2f));
    g.strokePath (coarse, stroke);
}
