#pragma once

#include "gui/modulation/QmMacroRow.h"
#include "gui/modulation/QmPelo2_MacroButtonUnit.h"
#include "gui/widgets/MomentaryButton.h"

// The strip's row of the four macro buttons (macros 5 to 8) in a faint frame. Each button is
// momentary or toggling; the choice lives in the GUI-state tree as "macrobutton_mode1" .. "4"
// (0 momentary, 1 toggle, missing = momentary), so it travels with the plug-in state.
class QmPelo2_MacroButtonPanel : public QmMacroRow<QmPelo2_MacroButtonUnit, false>,
                                 public MomentaryButton::ModeKeeper
{
public:
    explicit QmPelo2_MacroButtonPanel (juce::ValueTree stateTree);

    // Reads the four modes from the tree again (after a whole-state load).
    void presetChanged();
    // "macrobutton_mode<buttonIndex + 1>" := 0 for a momentary button, 1 for a toggle, outside
    // the undo history; nothing while the tree is invalid.
    void setButtonMode (int buttonIndex, bool momentary) override;

private:
    juce::ValueTree state;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmPelo2_MacroButtonPanel)
};
