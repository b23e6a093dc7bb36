#pragma once

#include "gui/base/QmPelorin2_GuiBase.h"
#include "gui/modulation/ModSigDispCom.h"
#include "gui/styles/QmCLAF_ModPanelPopupButton.h"
#include "gui/styles/QmCLAF_PowerButton2.h"
#include "gui/widgets/DraggableItemBase.h"

#include <juce_audio_processors/juce_audio_processors.h>

// One modulation unit's tile on the modulation strip: its power toggle, its level meter, the
// button that opens the modulator window on this unit and the "Mod"N drag handle that assigns
// the unit as a modulation source. While the unit is off only the power toggle shows.
class QmPelo2_ModUnitPanel : public QmPelorin2_GuiBase
{
public:
    explicit QmPelo2_ModUnitPanel (int unitIndex);
    ~QmPelo2_ModUnitPanel() override;

    // Binds the power toggle to "mod_unitN_onoff" (replacing an earlier binding) and shows or
    // hides the meter, handle and editor button by its state.
    void setAttachments (juce::AudioProcessorValueTreeState& state);
    void colorMapping() override;
    void calcGuiBaseStuff();

    void paint (juce::Graphics& g) override;
    void resized() override;

    int getUnitIndex() const noexcept { return unitIndex; }

private:
    void applyPowerState();
    juce::Colour unitColour() const;

    juce::SharedResourcePointer<QmCLAF_PowerButton2> powerStyle;
    juce::SharedResourcePointer<QmCLAF_ModPanelPopupButton> popupStyle;

    const int unitIndex;
    juce::Rectangle<int> powerBounds, editorBounds, handleBounds, meterBounds;
    juce::Path outline;

public:
    juce::TextButton powerButton { "Power" };
    juce::TextButton editorButton;
    DraggableItemBase dragHandle;
    ModSigDispCom meter;

private:
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> powerAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmPelo2_ModUnitPanel)
};
