#include "gui/modulation/QmPelo2_MacroButtonPanel.h"

QmPelo2_MacroButtonPanel::QmPelo2_MacroButtonPanel (juce::ValueTree stateTree) : state (std::move (stateTree)) {}

QmPelo2_MacroButtonPanel::~QmPelo2_MacroButtonPanel() = default;

void QmPelo2_MacroButtonPanel::setButtonMode (int buttonIndex, bool momentary)
{
    if (state.isValid())
        state.setProperty ("macrobutton_mode" + juce::String (buttonIndex + 1), momentary ? 0 : 1, nullptr);
}
