#pragma once

#include "gui/styles/QmCLAF_Base.h"

// A step-probability slider drawn as a horizontal bar filling from the left in proportion to
// the value; brighter on hover. A disabled slider shows its background only.
class QmCLAF_ProbSlider : public QmCLAF_Base
{
public:
    QmCLAF_ProbSlider();

    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPosProportional,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmCLAF_ProbSlider)
};
