#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// What the rows and the control strip of the step LFO ask of the editor that stacks them.
// The editor implements it; a row finds the nearest implementation among its parents and
// does nothing without one, so a row can live (and be tested) on its own.
//
// Message thread only.
class QmStepLfo_EditorHooks
{
public:
    virtual ~QmStepLfo_EditorHooks() = default;

    // The value row's 16 step rectangles, which the lock, on/off and rate cells line up with.
    virtual juce::RectangleList<int> getBaseRectList() const = 0;
    // The lock row's cells changed (published 100 ms after the last change): copy them into
    // the value row's lock flags.
    virtual void stepLockChanged() = 0;
    // The control strip's rate-mode toggle changed: show the rate row's matching controls.
    virtual void stepRateModeChanged() = 0;
    // An "R" (randomise) or "C" (clear) of a row: 0 values, 1 waves, 2 on/off, 3 rates.
    virtual void trigRdnRst (int row, bool randomise, float amount) = 0;
    // A shift arrow: 0 moves every row's contents one step earlier, 1 one step later.
    virtual void rotStepVals (int direction) = 0;
    // The menu button: the preset and clipboard menu.
    virtual void openPopupMenu() = 0;
    // The control strip's start or size changed.
    virtual void seqStrtSizeChanged (int start, int size) = 0;

    // The nearest editor among c's parents, or null.
    static QmStepLfo_EditorHooks* find (const juce::Component& c);

    // The cells of a row under the value row: each step rectangle's x, y and width with the
    // row's own height. False (cells left alone) without an editor among the row's parents.
    static bool alignCells (const juce::Component& row, juce::RectangleList<int>& cells);
};
