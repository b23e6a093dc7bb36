#pragma once

#include "gui/base/QmPelorin2_GuiBase.h"
#include "gui/modulation/QmPelo2_MacroKnobUnit.h"

#include <array>
#include <memory>

// The strip's row of the four macro knobs (macros 1 to 4) in a faint frame.
class QmPelo2_MacroKnobPanel : public QmPelorin2_GuiBase
{
public:
    QmPelo2_MacroKnobPanel();
    ~QmPelo2_MacroKnobPanel() override;

    void setAttachments (juce::AudioProcessorValueTreeState& state);
    // Gives each knob unit the row's colour index and re-colours it.
    void colorMapping() override;
    void calcGuiBaseStuff();
    void updaatePath();

    void paint (juce::Graphics& g) override;
    void resized() override;

    QmPelo2_MacroKnobUnit& getUnit (int i) { return *units[(size_t) juce::jlimit (0, 3, i)]; }

private:
    juce::DrawablePath frame;
    std::array<std::unique_ptr<QmPelo2_MacroKnobUnit>, 4> units;
    std::array<juce::Rectangle<int>, 4> unitRects;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmPelo2_MacroKnobPanel)
};
