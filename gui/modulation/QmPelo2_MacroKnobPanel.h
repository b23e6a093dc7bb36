#pragma once

#include "gui/modulation/QmMacroRow.h"
#include "gui/modulation/QmPelo2_MacroKnobUnit.h"

// The strip's row of the four macro knobs (macros 1 to 4) in a faint frame.
class QmPelo2_MacroKnobPanel : public QmMacroRow<QmPelo2_MacroKnobUnit, true>
{
public:
    QmPelo2_MacroKnobPanel() = default;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmPelo2_MacroKnobPanel)
};
