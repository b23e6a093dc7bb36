#pragma once

#include "gui/styles/QmCLAF_Base.h"

// The number boxes of the probability-LFO and sample-and-hold pages: rates as tempo divisions
// or, with the text-value suffix "nosync", in hertz; "Smth", "Percent" and "Offset" as
// percentages; any other box shows its name (QmNumberBoxTexts::modulationBox). Lit on hover;
// drawn the same whether enabled or not.
class QmMod2_CLAF_NumbBoxSlider : public QmCLAF_Base
{
public:
    QmMod2_CLAF_NumbBoxSlider();

    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPosProportional,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmMod2_CLAF_NumbBoxSlider)
};
