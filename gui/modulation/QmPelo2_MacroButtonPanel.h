#pragma once

#include "gui/base/QmStandInPanel.h"

// Stand-in for the row of macro buttons of the modulation page; it already stores a button's
// mode, which the buttons' own menu chooses.
class QmPelo2_MacroButtonPanel : public QmStandInPanel
{
public:
    explicit QmPelo2_MacroButtonPanel (juce::ValueTree stateTree);
    ~QmPelo2_MacroButtonPanel() override;

    // "macrobutton_mode<buttonIndex + 1>" := 0 for a momentary button, 1 for a toggle, outside
    // the undo history; nothing while the tree is invalid.
    void setButtonMode (int buttonIndex, bool momentary);

private:
    juce::ValueTree state;
};
