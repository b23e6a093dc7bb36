#pragma once

#include "gui/styles/QmCLAF_Base.h"

// Combo box of the modulation editors (presets, step-LFO and sample-and-hold options): a flat
// box with a thin outline and small up and down triangles at the right, its text left-aligned;
// its opened list is drawn with this style's items.
class QmMod2_CLAF_FlatMenu : public QmCLAF_Base
{
public:
    QmMod2_CLAF_FlatMenu() = default;

    void drawPopupMenuItem (juce::Graphics&, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                            bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                            const juce::String& shortcutKeyText, const juce::Drawable* icon, const juce::Colour* textColour) override;
    void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown, int buttonX, int buttonY, int buttonW,
                       int buttonH, juce::ComboBox&) override;
    juce::Font getComboBoxFont (juce::ComboBox&) override;
    void positionComboBoxText (juce::ComboBox&, juce::Label&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmMod2_CLAF_FlatMenu)
};
