#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// An opaque background that paints its whole area in one colour.
class QmBgComp : public juce::Component
{
public:
    explicit QmBgComp (juce::Colour initialColour = juce::Colours::black);

    void paint (juce::Graphics&) override;

    void setFillColour (juce::Colour newColour);
    juce::Colour getFillColour() const noexcept { return colour; }

private:
    juce::Colour colour;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmBgComp)
};
