#pragma once

#include "gui/styles/QmCLAF_Base.h"

// The LFO unit's horizontal fader: a round track, a value line and a round thumb kept inside
// 7 % and 93 % of the width. "balance" and "shuffle" grow their line from the centre and show
// end captions ("1"/"2", "-"/"+") with a centre mark under the track, enabled or not.
class QmCLAF_HoriSlider : public QmCLAF_Base
{
public:
    QmCLAF_HoriSlider();

    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float minSliderPos,
                           float maxSliderPos, juce::Slider::SliderStyle, juce::Slider&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmCLAF_HoriSlider)
};
