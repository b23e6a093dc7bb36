#pragma once

#include "gui/styles/QmCLAF_Base.h"

// The default face of a number box: the background, the value as text in the format the
// box's name chooses (QmNumberBoxTexts::numberBox; a few names show the slider's own text), a
// thin outline that thickens on hover, and for "Pitch Rnd" and "Diffuse" a faint bar over
// the value's share of the width. A disabled box shows only a plain rectangle in the colour
// of the property "unenableboxcolor" (default: the background darkened by 0.2).
class QmCLAF_NumbBoxSliderNoLabel : public QmCLAF_Base
{
public:
    QmCLAF_NumbBoxSliderNoLabel();

    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPosProportional,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmCLAF_NumbBoxSliderNoLabel)
};
