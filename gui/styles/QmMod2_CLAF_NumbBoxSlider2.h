#pragma once

#include "gui/styles/QmCLAF_Base.h"

// The number boxes of the step-LFO and envelope pages: start and size slots counted from 1,
// the loop speed in hertz, the step-rate multiplier and the swing amount; any other box
// shows its name (QmNumberBoxTexts::stepLfoBox). Four corner brackets frame the box, stronger
// on hover. Drawn the same whether enabled or not.
class QmMod2_CLAF_NumbBoxSlider2 : public QmCLAF_Base
{
public:
    QmMod2_CLAF_NumbBoxSlider2();

    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPosProportional,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;

private:
    // One bracket per corner with arms 7 units long, in a design box 100 wide and 25 high.
    // Each box strokes its own stretched copy: a box without area gets no frame and leaves
    // the next box's brackets whole.
    juce::Path brackets;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmMod2_CLAF_NumbBoxSlider2)
};
