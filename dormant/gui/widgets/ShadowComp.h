#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A plain dark area. Nothing constructs it.
class ShadowComp : public juce::Component
{
public:
    static constexpr juce::uint32 shadowColour = 0xff202020;

    void paint (juce::Graphics&) override;
};
