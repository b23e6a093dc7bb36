#pragma once

#include "gui/base/QmPelorin2_GuiBase.h"
#include "gui/modulation/QmPelo2_MacroButtonUnit.h"

#include <array>
#include <memory>

// The strip's row of the four macro buttons (macros 5 to 8) in a faint frame. Each button is
// momentary or toggling; the choice lives in the GUI-state tree as "macrobutton_mode1" .. "4"
// (0 momentary, 1 toggle, missing = momentary), so it travels with the plug-in state.
class QmPelo2_MacroButtonPanel : public QmPelorin2_GuiBase
{
public:
    explicit QmPelo2_MacroButtonPanel (juce::ValueTree stateTree);
    ~QmPelo2_MacroButtonPanel() override;

    void setAttachments (juce::AudioProcessorValueTreeState& state);
    void colorMapping() override;
    // Reads the four modes from the tree again (after a whole-state load).
    void presetChanged();
    // "macrobutton_mode<buttonIndex + 1>" := 0 for a momentary button, 1 for a toggle, outside
    // the undo history; nothing while the tree is invalid.
    void setButtonMode (int buttonIndex, bool momentary);
    void calcGuiBaseStuff();
    void updaatePath();

    void paint (juce::Graphics& g) override;
    void resized() override;

    QmPelo2_MacroButtonUnit& getUnit (int i) { return *units[(size_t) juce::jlimit (0, 3, i)]; }

private:
    juce::DrawablePath frame;
    std::array<std::unique_ptr<QmPelo2_MacroButtonUnit>, 4> units;
    std::array<juce::Rectangle<int>, 4> unitRects;
    juce::ValueTree state;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmPelo2_MacroButtonPanel)
};
