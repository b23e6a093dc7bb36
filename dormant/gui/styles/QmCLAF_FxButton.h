#pragma once

#include "gui/styles/QmCLAF_Base.h"

// A bevelled effect button with a gradient body. The captions "LP/HP", "+/-", "Sin/Tri", "1/2" and
// "4/1/8/1" make it a two-way switch that lights the chosen half. Nothing constructs it.
class QmCLAF_FxButton : public QmCLAF_Base
{
public:
    QmCLAF_FxButton() = default;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;
    // The last drawn button's bounds, for the text drawn after the background.
    juce::Rectangle<float> lastBounds() const noexcept { return bounds; }

private:
    juce::Rectangle<float> bounds, inner;
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmCLAF_FxButton)
};
