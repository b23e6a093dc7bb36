#pragma once

#include "gui/base/QmPelorin2_GuiBase.h"
#include "gui/modulation/QmPelo2_MacroButtonPanel.h"
#include "gui/modulation/QmPelo2_MacroKnobPanel.h"
#include "gui/modulation/QmPelo2_ModUnitPanel.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <memory>

class ModSigState;

// The sequencer frame's "Mod" page: the four modulation unit tiles side by side, then the row
// of macro knobs (macros 1 to 4) and the row of macro buttons (5 to 8). Every 40 ms, shown or
// not, it hands each tile's meter its unit's level from the processor's ModSigState.
//
// Message thread only; the levels are atomics the audio thread writes.
class QmPelo2_ModMainPanel : public QmPelorin2_GuiBase
{
public:
    QmPelo2_ModMainPanel (juce::ValueTree uiState, ModSigState& levels);
    ~QmPelo2_ModMainPanel() override;

    // Binds the tiles, then the macro knobs, then the macro buttons.
    void setAttachments (juce::AudioProcessorValueTreeState& state);
    void colorMapping() override;
    // The macro buttons read their modes from the GUI-state tree again.
    void presetChanged();
    void calcGuiBaseStuff();

    void timerCallback (int timerId) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    QmPelo2_ModUnitPanel& getUnitPanel (int unit) { return *tiles[(size_t) juce::jlimit (0, 3, unit)]; }
    QmPelo2_MacroKnobPanel& getMacroKnobPanel() noexcept { return *knobRow; }
    QmPelo2_MacroButtonPanel& getMacroButtonPanel() noexcept { return *buttonRow; }

private:
    juce::RectangleList<int> tileRects;
    juce::Rectangle<int> knobRowBounds, buttonRowBounds;

    std::array<std::unique_ptr<QmPelo2_ModUnitPanel>, 4> tiles;
    std::unique_ptr<QmPelo2_MacroKnobPanel> knobRow;
    std::unique_ptr<QmPelo2_MacroButtonPanel> buttonRow;
    ModSigState& levels;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmPelo2_ModMainPanel)
};
