#pragma once

#include "gui/base/QmPelorin2_GuiBase.h"
#include "gui/modulation/QmStepLfo_TreeRow.h"
#include "gui/styles/QmMod2_CLAF_NumbBoxSlider2.h"
#include "gui/styles/QmMod2_CLAF_StepLfoFlatMenu.h"
#include "gui/widgets/QmComboBox.h"
#include "gui/base/QmSlider.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>

// The rate row of the step LFO editor: per step a menu ("Slave" or a synced note length,
// rate mode 1) and a knob (a factor 0.1..20 of the unit's speed, rate mode 2) in the same
// cell, aligned with the value row's bars. Only the current mode's controls are shown; both
// values of every step stay stored. The tree "steprate" carries the 16 menu item IDs and
// knob values in presets and clipboard text.
//
// Message thread only.
class QmStepLfo_StepRatePanel : public QmPelorin2_GuiBase,
                                public juce::SettableTooltipClient,
                                public QmStepLfo_TreeRow
{
public:
    static constexpr int numSteps = 16;
    static constexpr int numItems = 26;

    QmStepLfo_StepRatePanel();
    ~QmStepLfo_StepRatePanel() override;

    // The prefixes get the step number 1..16 appended ("mod1_slfo_m1_r", "mod1_slfo_m2_r").
    void setAttachment (juce::AudioProcessorValueTreeState& apvts, const juce::String& mode1IdPrefix,
                        const juce::String& mode2IdPrefix);

    // 0 shows the menus, 1 the knobs; any other value hides both.
    void updateStepRateMode();
    // Takes the rate mode (0 or 1) and shows its controls, when it differs from the current one.
    void setActiveRateMode (int mode);
    int getActiveRateMode() const noexcept { return activeRateMode; }

    // Moves the menu choices and knob values one step inside the window start..start + size
    // (see QmStepLfo_Window).
    void shiftStepVal (int direction, int start, int size);

    QmComboBox& getMenu (int step) { return menus[(size_t) step]; }
    juce::Slider& getKnob (int step) { return knobs[(size_t) step]; }
    const juce::RectangleList<int>& getCellRects() const noexcept { return cellRects; }

    // "Slave", then the synced step lengths "1/64" to "4/1" (item ID = index + 1).
    static const juce::StringArray& itemTexts();

    void initializeVtState() override;
    void updateValueTreeState() override;
    void setValueTreeState (juce::ValueTree tree) override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void updateCompColor() override;
    void resize_guiBounds() override {}

private:
    juce::SharedResourcePointer<QmMod2_CLAF_StepLfoFlatMenu> menuStyle;
    juce::SharedResourcePointer<QmMod2_CLAF_NumbBoxSlider2> knobStyle;

    int activeRateMode = 0;
    std::array<QmComboBox, numSteps> menus;
    std::array<QmSlider, numSteps> knobs;
    juce::OwnedArray<juce::AudioProcessorValueTreeState::ComboBoxAttachment> menuAttachments;
    juce::OwnedArray<juce::AudioProcessorValueTreeState::SliderAttachment> knobAttachments;
    juce::RectangleList<int> cellRects;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmStepLfo_StepRatePanel)
};
