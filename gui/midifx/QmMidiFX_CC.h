#pragma once

#include "gui/midifx/QmMidiFxPanelBase.h"
#include "gui/midifx/CcPageButton.h"
#include "gui/midifx/CcPageUnit.h"
#include "gui/styles/QmCLAF_TabbedComp.h"

class MidiFxCcData;

// The CC effect's panel (type 8): eight controller slots on two pages of four, switched by
// the page buttons above them. The page is a parameter of its own (saved with the plug-in
// state, not in presets); the shown page follows it whatever changes it.
//
// Message thread only.
class QmMidiFX_CC : public QmMidiFxPanelBase
{
public:
    explicit QmMidiFX_CC (MidiFxCcData& data);
    ~QmMidiFX_CC() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void colorMapping() override;

    void setAttachments (juce::AudioProcessorValueTreeState& state) override;
    // Expanded, on, page 1, every slot off at 0 with "RNG 100%" and "Min  0".
    void initialize() override;
    // Off: the page buttons and all slots are disabled; the values stay.
    void onoffButtonStateChange (bool on) override;

    // Shows page 0 or 1 (nothing for other indices).
    void setPageIndex (int page);
    int getShownPage() const { return tabs.getCurrentTabIndex(); }
    // Slot 0..7.
    CcCtrlUnit& getSlot (int index);

    void calcGuiBaseStuff();

    CcPageButton pageSwitch;
    CcPageUnit page1 { 0 }, page2 { 1 };
    juce::TabbedComponent tabs { juce::TabbedButtonBar::TabsAtBottom };

private:
    juce::SharedResourcePointer<QmCLAF_TabbedComp> tabStyle;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmMidiFX_CC)
};
