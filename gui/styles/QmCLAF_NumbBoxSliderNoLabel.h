#pragma once

#include "gui/styles/QmCLAF_Base.h"

// The default face of a modulatable number box: the background, the value as text and a thin
// outline that thickens on hover; a disabled box shows only a plain rectangle in the colour of
// the property "unenableboxcolor" (default: the background darkened by 0.2).
//
// The text is the slider's own (Slider::getTextFromValue); formats chosen by the box's name
// come later.
class QmCLAF_NumbBoxSliderNoLabel : public QmCLAF_Base
{
public:
    QmCLAF_NumbBoxSliderNoLabel();

    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPosProportional,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmCLAF_NumbBoxSliderNoLabel)
};
