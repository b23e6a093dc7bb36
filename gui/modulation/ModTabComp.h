#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The type tabs of a modulation unit's editor ("LFO", "PLFO", "SLFO", "MPE", "S&H"). A change
// of the current tab asks the unit panel it sits in to switch the unit's type; outside a unit
// panel it does nothing more.
class ModTabComp : public juce::TabbedComponent
{
public:
    ModTabComp() : juce::TabbedComponent (juce::TabbedButtonBar::TabsAtTop) {}

    void currentTabChanged (int newCurrentTabIndex, const juce::String& newCurrentTabName) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModTabComp)
};
