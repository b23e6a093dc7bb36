#pragma once

#include <juce_graphics/juce_graphics.h>

// The depth pie of the modulation-slot knobs (QmCLAF_ModKnob2, QmCLAF_ModKnob3). A slot knob
// is centre-zero: position 0.5 is no modulation; the pie grows from just beside twelve
// o'clock (0.1 rad to the value's side) to the left for negative depths and to the right
// for positive ones, over the knob's rotary range.
namespace QmDepthPie
{
// Fills the pie in the current colour; nothing at exactly 0.5.
void fill (juce::Graphics& g, juce::Point<float> centre, float radius, float sliderPos, float rotaryStartAngle,
           float rotaryEndAngle, float innerProportion);
} // namespace QmDepthPie
