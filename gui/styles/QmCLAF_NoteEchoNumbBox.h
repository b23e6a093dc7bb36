#pragma once

#include "gui/styles/QmCLAF_Base.h"

// The note echo's per-step pitch-shift boxes: the slider's own text on the background,
// faded when disabled, with a thin frame while the pointer is over an enabled box.
class QmCLAF_NoteEchoNumbBox : public QmCLAF_Base
{
public:
    QmCLAF_NoteEchoNumbBox();

    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPosProportional,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmCLAF_NoteEchoNumbBox)
};
