#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A label that shows the tooltip of whatever control is under the mouse, refreshed every
// 123 ms, with no delay and no fade: moving onto a control without a tooltip, onto empty
// space or onto a control behind a modal window clears it. Where the main input cannot hover
// (touch only) it never runs and stays empty.
class TooltipComponent : public juce::Label,
                         public juce::Timer
{
public:
    static constexpr int refreshMs = 123;

    TooltipComponent();
    ~TooltipComponent() override;

    void timerCallback() override;

    // The tooltip of c; empty for null, for a component that has none and for one that a
    // modal component blocks.
    virtual juce::String getTipFor (juce::Component* c);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TooltipComponent)
};
