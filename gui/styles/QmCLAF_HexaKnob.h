#pragma once

#include "gui/styles/QmCLAF_Base.h"

// The pitch knobs of the Hexa sequencer's hexagon: a ring of thirteen scale ticks in the
// colour of "scaleColor1" ("scaleColor2" on hover), a pointer, up to two inner modulation
// arcs ("Mod1", "Mod2", stopped between 1.45 pi and 2.55 pi) and the cell's note name (the
// property "Pitch", when set) in the lower half. The panel's own painting shows through. A
// knob named "----" or disabled shows its ticks and a faded note name only.
class QmCLAF_HexaKnob : public QmCLAF_Base
{
public:
    QmCLAF_HexaKnob();

    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPosProportional,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;

private:
    // Where a modulation arc may end, in units of pi.
    const double modArcLowest = 1.45;
    const double modArcHighest = 2.55;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmCLAF_HexaKnob)
};
