#pragma once

#include "gui/base/QmPelorin2_GuiBase.h"
#include "gui/modulation/QmMod_RndRstButton.h"
#include "gui/modulation/QmStepLfo_TreeRow.h"
#include "gui/styles/QmMod2_CLAF_FlatMenu.h"
#include "gui/styles/QmMod2_CLAF_FlatPushButton.h"
#include "gui/styles/QmMod2_CLAF_MenuButton.h"
#include "gui/styles/QmMod2_CLAF_NumbBoxSlider2.h"
#include "gui/styles/QmMod2_CLAF_StepRateModeButton.h"
#include "gui/widgets/QmComboBox.h"
#include "gui/base/QmSlider.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <utility>

// The control strip at the bottom of the step LFO editor, in one row: the menu button (preset
// and clipboard menu), the loop-speed selector, the start, size and swing boxes, the rate-mode
// toggle, the "R"/"C" pairs of the rows "Val", "Wave", "OnOff" and "Rate", and the two shift
// arrows. Start and size give the editor its window. The tree "numbsliders" carries the five
// settings in presets and clipboard text.
//
// The buttons and the start/size boxes act through the nearest editor among the strip's
// parents; without one they do nothing.
//
// Message thread only.
class QmStepLfo_ControlPanel : public QmPelorin2_GuiBase,
                               public QmStepLfo_TreeRow
{
public:
    static constexpr int numSpeeds = 25;
    static constexpr int defaultSpeedIndex = 6;   // "1/8", when a tree lacks it

    QmStepLfo_ControlPanel();
    ~QmStepLfo_ControlPanel() override;

    // Attaches the controls and gives each its parameter ID as its component ID.
    void setAttachment (juce::AudioProcessorValueTreeState& apvts, const juce::String& startId,
                        const juce::String& sizeId, const juce::String& speedId, const juce::String& rateModeId,
                        const juce::String& swingId);

    // Start and size, each a whole number 0..15.
    std::pair<int, int> getStartAndSize() const;
    // The rate-mode toggle: off is rate mode 1 (menus), on rate mode 2 (knobs).
    bool isRateMode2() const { return rateModeToggle.getToggleState(); }

    void initializeVtState() override;
    void updateValueTreeState() override;
    void setValueTreeState (juce::ValueTree tree) override;
    // Applies the strip's current tree to its controls.
    void updateStepState();

    // "1/32" to "32/1": the speed selector's items (item ID = index + 1).
    static const juce::StringArray& speedTexts();

    void paint (juce::Graphics&) override;
    void resized() override;
    void updateCompColor() override;
    void resize_guiBounds() override;

private:
    // Before the controls that draw with them.
    juce::SharedResourcePointer<QmMod2_CLAF_FlatPushButton> arrowStyle;
    juce::SharedResourcePointer<QmMod2_CLAF_FlatMenu> menuStyle;
    juce::SharedResourcePointer<QmMod2_CLAF_MenuButton> menuButtonStyle;
    juce::SharedResourcePointer<QmMod2_CLAF_NumbBoxSlider2> boxStyle;
    juce::SharedResourcePointer<QmMod2_CLAF_StepRateModeButton> rateModeStyle;

public:
    QmSlider startBox, sizeBox, swingBox;
    QmComboBox speedSelector;
    juce::TextButton leftArrow { "<" }, rightArrow { ">" };
    juce::TextButton rateModeToggle;
    juce::TextButton menuButton;
    std::array<QmMod_RndRstButton, 4> rowButtons;

    // Layout, worked out by resize_guiBounds.
    struct Layout
    {
        juce::Rectangle<int> menu, spdLabel, speed, start, size, swing, modeLabel, toggle, left, right;
        std::array<juce::Rectangle<int>, 4> rowLabels, rowPairs;
        int rowHeight = 0;
    };

    const Layout& getLayout() const noexcept { return layout; }
    static const std::array<const char*, 4> rowLabelTexts;

private:
    void startOrSizeChanged();

    juce::OwnedArray<juce::AudioProcessorValueTreeState::SliderAttachment> sliderAttachments;
    juce::OwnedArray<juce::AudioProcessorValueTreeState::ComboBoxAttachment> comboAttachments;
    juce::OwnedArray<juce::AudioProcessorValueTreeState::ButtonAttachment> buttonAttachments;

    Layout layout;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmStepLfo_ControlPanel)
};
