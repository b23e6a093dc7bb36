#pragma once

#include "gui/base/QmPelorin2_GuiBase.h"
#include "gui/seq/QmStepCells.h"

#include <array>

// Base of the three grid-mode step editors ("Acid", "M5816", "Step16"): the mode index, the
// step lock flags that the lock row keeps, the row randomise request and the layout frame the
// three share (margins, randomise column, light strip, 16 columns). Rows find their editor as
// their nearest ancestor of this class: the lock row reports to it, the randomise column asks
// it to randomise or shift, and the number-box rows read its lock flags for a group edit.
//
// Message thread only.
class QmStepGridPanel : public QmPelorin2_GuiBase
{
public:
    static constexpr int numSteps = QmStepCells::numSteps;

    // 0 "Acid", 2 "M5816", 3 "Step16".
    explicit QmStepGridPanel (int modeIndex);
    ~QmStepGridPanel() override;

    // Rotates every step row by one step: 0 to the left, any other direction to the right.
    virtual void stepShift (int direction) = 0;

    // Randomises (reset 0) or initialises (reset 1) one row group of this mode's steps as one
    // undo step, through the parameter model of the editor around the panel; nothing outside
    // an editor. Locked steps keep their values.
    virtual void trigRndRst (int group, int reset);

    // Step 0..15; other steps are ignored.
    void setLockState (int step, bool locked);
    void getLockState (std::array<bool, numSteps>& out) const;

    const int modeIndex;

    // What the three editors lay out alike: the randomise column, the light strip, the area of
    // the rows below it and the 16 columns relative to that area's origin.
    struct Frame
    {
        juce::Rectangle<int> randomise, lights, rows;
        juce::RectangleList<int> columns;
    };

    // lightShare: the light strip's share of the height left after the margins.
    static Frame layoutFrame (juce::Rectangle<int> local, double lightShare);

    // The next row from the top of rest: height capped at the rest, the gap above it (taken from
    // the height) capped at the height.
    static juce::Rectangle<int> takeRow (juce::Rectangle<int>& rest, int height, int gapAbove);

    // The columns as seen from a child placed at childOrigin (both in the panel's space).
    static juce::RectangleList<int> columnsFor (const Frame& frame, juce::Point<int> childOrigin);

protected:
    std::array<bool, numSteps> lockFlags {};

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmStepGridPanel)
};
