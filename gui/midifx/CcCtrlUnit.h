#pragma once

#include "gui/midifx/QmFxOutputUnit.h"
#include "gui/styles/QmCLAF_CcMenu.h"
#include "gui/widgets/QmComboBox.h"

#include <memory>

// One slot of the CC effect: the knob with its "RNG" and "Min" boxes (the value sent) and
// the controller menu under the knob ("----------" switches the slot off; "CC 0".."CC 127"
// in sub-menus of sixteen). The menu's item index is the value of "fx_ccctrl_target" + n.
//
// Message thread only.
class CcCtrlUnit : public QmFxOutputUnit
{
public:
    CcCtrlUnit();
    ~CcCtrlUnit() override;

    // Slot index 0..7: the knob's caption "1".."8" and the parameters of slot index + 1.
    void setUnitIndex (int index);
    int getUnitIndex() const noexcept { return unitIndex; }
    void setAttachments (juce::AudioProcessorValueTreeState& state);
    // Slot off, knob at 0 without sources, range 1, minimum 0.
    void initialize();

    void resized() override;
    void colorMapping() override;
    void calcGuiBaseStuff();

    QmComboBox menu;

private:
    juce::SharedResourcePointer<QmCLAF_CcMenu> menuStyle;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ComboBoxAttachment> menuAttachment;
    int unitIndex = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CcCtrlUnit)
};
