#pragma once

#include "core/dsp/QmLookupTable.h"

#include <juce_gui_basics/juce_gui_basics.h>

// A bipolar knob whose values pass through a transfer table, mirrored for negative values.
// Nothing constructs it.
class ModKnob : public juce::Slider
{
public:
    double snapValue (double attemptedValue, juce::Slider::DragMode) override;

    qm::qmdsp::QmLookupTable<float> transform;
};
