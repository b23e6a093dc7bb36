#pragma once

#include "gui/base/QmPelorin2_GuiBase.h"

#include <array>

// An insert slot of the effect rack: a narrow strip with a plus before, between and after
// the effect panels. A click opens the insert menu (effects already in the rack greyed out);
// the chosen effect goes into the rack at this slot.
//
// Message thread only.
class AddComp : public QmPelorin2_GuiBase,
                public juce::SettableTooltipClient
{
public:
    explicit AddComp (int slotIndex);

    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void colorMapping() override;

    // The insert menu: the ten effects in menu order, ids 1000 + type, those present disabled.
    static juce::PopupMenu buildInsertMenu (const std::array<bool, 10>& present);

    int getSlotIndex() const noexcept { return slotIndex; }
    bool isHovered() const noexcept { return hover; }

private:
    juce::Path plusIcon;
    bool hover = false;
    int slotIndex;
    std::array<bool, 10> presence {};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AddComp)
};
