#pragma once

#include "gui/styles/QmCLAF_Base.h"
#include "gui/styles/QmMod2StepTag.h"

// Per-step rate selector of the step-LFO editor: the whole box is the bevelled step tag with
// its text centred on it, no arrows; its opened list is drawn with this style's items.
class QmMod2_CLAF_StepLfoFlatMenu : public QmCLAF_Base
{
public:
    QmMod2_CLAF_StepLfoFlatMenu() = default;

    void drawPopupMenuItem (juce::Graphics&, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                            bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                            const juce::String& shortcutKeyText, const juce::Drawable* icon, const juce::Colour* textColour) override;
    void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown, int buttonX, int buttonY, int buttonW,
                       int buttonH, juce::ComboBox&) override;
    juce::Font getComboBoxFont (juce::ComboBox&) override;
    void positionComboBoxText (juce::ComboBox&, juce::Label&) override;

private:
    QmMod2StepTag tag;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmMod2_CLAF_StepLfoFlatMenu)
};
