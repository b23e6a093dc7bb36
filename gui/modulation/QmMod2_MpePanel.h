#pragma once

#include "gui/base/QmPelorin2_GuiBase.h"
#include "gui/modulation/QmMPE_PresetMenuHandler.h"
#include "gui/styles/QmMod2_CLAF_ParamLabel.h"
#include "gui/styles/QmMod2_CLAF_PresetButton.h"

#include <juce_audio_processors/juce_audio_processors.h>

template <typename T> class MpeData;

// The "MPE" page of a modulation unit: the envelope area (point field, position bar, help
// texts) over a control strip with the loop speed (free in Hz, or a tempo division while
// Sync is on), the Sync toggle, the preset bar and the four actions "R" (randomise), "C"
// (clear), "<" and ">" (shift the points). The preset name and the path of the current
// preset travel in the unit's point tree.
//
// Message thread only.
class QmMod2_MpePanel : public QmPelorin2_GuiBase,
                        public QmMPE_PresetMenuHandler
{
public:
    QmMod2_MpePanel (MpeData<float>& data, int unitIndex);
    ~QmMod2_MpePanel() override;

    // Binds the free speed, the division and Sync of unit unitIndex + 1.
    void setAttachment (juce::AudioProcessorValueTreeState& state, int unitIndex);
    // Shows the points of the unit's point tree (after a plug-in state load).
    void presetChanged();
    // Clears the points ("Initialize All Param Values").
    void initButtonClicked();
    // Rewrites the point tree from the points and adds "presetname" and "loadedpresetpath".
    void updateValueTree();
    void openPresetMenu (juce::Button* nameButton);

    juce::TextButton& getActionButton (int index) noexcept { return actionButtons[(size_t) index]; }
    juce::Slider& getFreeSpeedSlider() noexcept { return freeSpeedSlider; }
    juce::ComboBox& getSyncSpeedBox() noexcept { return syncSpeedBox; }
    juce::TextButton& getSyncButton() noexcept { return syncButton; }
    juce::Label& getCaption() noexcept { return caption; }

    // The 28 divisions of the synced speed, fastest first (item ID = index + 1).
    static const juce::StringArray& syncSpeedTexts();

    void visibilityChanged() override;
    void paint (juce::Graphics&) override;
    void resized() override;
    void buttonClicked (juce::Button*) override;
    void calloutBoxButtonIsClicked (int buttonId) override;
    void updateCompColor() override;
    void resize_guiBounds() override;

private:
    void showSpeedControl();

    juce::SharedResourcePointer<QmMod2_CLAF_PresetButton> actionStyle;
    juce::SharedResourcePointer<QmMod2_CLAF_ParamLabel> captionStyle;

    struct Layout
    {
        juce::Rectangle<int> area, caption, speed, sync, presetBar;
        std::array<juce::Rectangle<int>, 4> actions;
    };

    Layout layout;
    std::array<juce::TextButton, 4> actionButtons;
    juce::Label caption;
    MpeData<float>& data;
    // The preset name and path as this panel last wrote them or found them after a load.
    juce::String writtenName, writtenPath;
    juce::OwnedArray<juce::AudioProcessorValueTreeState::SliderAttachment> sliderAttachments;
    juce::OwnedArray<juce::AudioProcessorValueTreeState::ComboBoxAttachment> comboAttachments;
    juce::OwnedArray<juce::AudioProcessorValueTreeState::ButtonAttachment> buttonAttachments;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmMod2_MpePanel)
};
