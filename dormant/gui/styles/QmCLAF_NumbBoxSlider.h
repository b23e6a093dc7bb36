#pragma once

#include "gui/styles/QmCLAF_Base.h"

// A number box with its name above the value box; some names show a bar behind the value. Nothing constructs it.
class QmCLAF_NumbBoxSlider : public QmCLAF_Base
{
public:
    QmCLAF_NumbBoxSlider() = default;

    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPosProportional,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;

    // The value shown for a box name: "Input"/"Output" signed whole percent, "Mix" percent,
    // "Grain Len" milliseconds (5 to 100), "Diffuse" a bare number, any other percent.
    static juce::String valueText (const juce::String& name, double value);
    // The names that show a bar as long as the value.
    static bool showsBar (const juce::String& name);

private:

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmCLAF_NumbBoxSlider)
};
