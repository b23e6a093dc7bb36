#include "gui/modulation/QmPelo2_MacroButtonPanel.h"

QmPelo2_MacroButtonPanel::QmPelo2_MacroButtonPanel (juce::ValueTree stateTree) : state (std::move (stateTree))
{
    presetChanged();
}

void QmPelo2_MacroButtonPanel::presetChanged()
{
    if (! state.isValid())
        return;

    for (int n = 1; n <= 4; ++n)
    {
        // Stored text that is not a number reads 0, so an unusable mode comes back momentary.
        const int mode = state.getProperty ("macrobutton_mode" + juce::String (n), 0).toString().getIntValue();
        units[(size_t) n - 1]->button.momentary = mode == 0;
    }
}

void QmPelo2_MacroButtonPanel::setButtonMode (int buttonIndex, bool momentary)
{
    if (state.isValid())
        state.setProperty ("macrobutton_mode" + juce::String (buttonIndex + 1), momentary ? 0 : 1, nullptr);
}
