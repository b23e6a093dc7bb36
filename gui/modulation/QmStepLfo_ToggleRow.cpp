/*
 * Turns a press and drag over 16 cells into one painting gesture, and carries the cells' states to
 * and from the parameters and the row's tree. mouseDown chooses the state, mouseDrag spreads it
 * and mouseUp ends the gesture, with currentCell and paintState as the memory between those calls.
 * Changes go through setToggleState with a notification, which is how the attachments learn of
 * them. Derived rows supply the tree names, the default state and the look.
 */
#include "gui/modulation/QmStepLfo_ToggleRow.h"

#include "gui/base/QmParamAttach.h"
#include "gui/modulation/QmStepLfo_EditorHooks.h"
#include "gui/modulation/QmStepLfo_TreeValue.h"
#include "gui/modulation/QmStepLfo_Window.h"

QmStepLfo_ToggleRow::QmStepLfo_ToggleRow (TreeNames treeNames, const juce::String& tooltip)
    : names (std::move (treeNames))
{
    // Needs names, which the initialiser list has already set. Being called from a constructor, it
    // runs this class's version even if a derived row overrides it.
    initializeVtState();

    for (auto& cell : cells)
    {
        addAndMakeVisible (cell);
        // The row handles the mouse for its cells.
        cell.setInterceptsMouseClicks (false, false);
        cell.setClickingTogglesState (true);
        cell.setToggleState (names.defaultState, juce::dontSendNotification);
    }

    setTooltip (tooltip);
}

void QmStepLfo_ToggleRow::setCellStyle (juce::LookAndFeel* cellStyle)
{
    // A null style makes the cells fall back to the look they inherit from their parent.
    for (auto& cell : cells)
        cell.setLookAndFeel (cellStyle);
}

void QmStepLfo_ToggleRow::setCellColours (juce::Colour body, juce::Colour on, juce::Colour text,
                                          juce::Colour textOn)
{
    for (auto& cell : cells)
        setButtonColours (cell, body, on, text, textOn);
}

void QmStepLfo_ToggleRow::setAttachment (juce::AudioProcessorValueTreeState& apvts, const juce::String& idPrefix)
{
    // Drops the old links first, so that a cell never drives two parameters after a second call.
    attachments.clear();

    for (int k = 0; k < numSteps; ++k)
        QmParamAttach::add (attachments, apvts, idPrefix + juce::String (k + 1), cells[(size_t) k]);
}

void QmStepLfo_ToggleRow::shiftStepVal (int direction, int start, int size)
{
    // A button sends its click message only when its state really changes, so cells that receive
    // an equal state stay silent.
    QmStepLfo_Window (start, size).rotate (
        direction, [this] (int k) { return cells[(size_t) k].getToggleState(); },
        [this] (int k, bool on) { cells[(size_t) k].setToggleState (on, juce::sendNotification); });
}

//==============================================================================
juce::Identifier QmStepLfo_ToggleRow::propertyName (int step) const
{
    return names.stem + juce::String (step + 1);
}

void QmStepLfo_ToggleRow::initializeVtState()
{
    vtState = juce::ValueTree (names.type);

    // Defaults are written as 1 or 0 even for rows that later write bools; a juce::var converts
    // either to bool.
    for (int k = 0; k < numSteps; ++k)
        vtState.setProperty (propertyName (k), names.defaultState ? 1 : 0, nullptr);
}

void QmStepLfo_ToggleRow::updateValueTreeState()
{
    if (! vtState.isValid())
        initializeVtState();

    for (int k = 0; k < numSteps; ++k)
    {
        const bool on = cells[(size_t) k].getToggleState();
        // Both branches are wrapped in juce::var because a bare int and bool would combine to int,
        // and the bool form would be lost.
        vtState.setProperty (propertyName (k), names.writtenAsInteger ? juce::var (on ? 1 : 0) : juce::var (on), nullptr);
    }
}

void QmStepLfo_ToggleRow::setValueTreeState (juce::ValueTree tree)
{
    // Shares the caller's data instead of copying it; an invalid tree leaves the cells as they
    // are.
    vtState = tree;

    if (! vtState.isValid())
        return;

    for (int k = 0; k < numSteps; ++k)
        cells[(size_t) k].setToggleState (QmStepLfo_TreeValue::flag (vtState, propertyName (k), names.defaultState),
                                          juce::sendNotification);
}

//==============================================================================
juce::TextButton* QmStepLfo_ToggleRow::getButtonAtLocation (const juce::Point<int>& p)
{
    for (auto& cell : cells)
        if (cell.getBounds().contains (p))
            return &cell;

    return nullptr;
}

void QmStepLfo_ToggleRow::mouseDown (const juce::MouseEvent& e)
{
    // The cells let the mouse through, so the position is relative to the row, the same
    // coordinates as the cell bounds.
    currentCell = getButtonAtLocation (e.getPosition());

    if (currentCell == nullptr)
        return;

    currentCell->setToggleState (! currentCell->getToggleState(), juce::sendNotification);
    // Read after the flip: pressing an off cell turns it on and stores true, so dragging across
    // on, off, off leaves all three on.
    paintState = currentCell->getToggleState();
}

void QmStepLfo_ToggleRow::mouseDrag (const juce::MouseEvent& e)
{
    // Drag events keep coming to the row after the pointer leaves it, so finding no cell is normal
    // here.
    auto* cell = getButtonAtLocation (dragLookupPoint (e));

    if (cell == nullptr)
    {
        if (forgetsCellInGaps)
            currentCell = nullptr;

        return;
    }

    // Movement inside the cell last set changes nothing.
    if (cell == currentCell)
        return;

    cell->setToggleState (paintState, juce::sendNotification);
    currentCell = cell;
}

void QmStepLfo_ToggleRow::mouseUp (const juce::MouseEvent&)
{
    currentCell = nullptr;
}

void QmStepLfo_ToggleRow::paint (juce::Graphics& g)
{
    g.fillAll (theme->modPanelBg);
}

void QmStepLfo_ToggleRow::resized()
{
    QmStepLfo_EditorHooks::alignCells (*this, cellRects);

    // Cells without a rectangle keep their previous bounds.
    for (int k = 0; k < juce::jmin (numSteps, cellRects.getNumRectangles()); ++k)
        cells[(size_t) k].setBounds (cellRects.getRectangle (k));
}
