#pragma once

#include "gui/widgets/QmModulatableKnob.h"

// A pitch knob of the Hexa hexagon: 0 to 12 semitones over a short arc at the top, its note
// name (after the current scale) written by the knob style from the property "Pitch", its
// two modulation slots side by side under it.
//
// Message thread only.
class HexaSeq_Knob : public QmModulatableKnob
{
public:
    HexaSeq_Knob();

    // The note name again, for a new scale.
    void scaleIsUpdated();
    // The name of a knob value: the whole value through the scale, "--" for a dropped note.
    juce::String pitchName (double value) const;

    void colorMapping() override;
    void resized() override;
    // The hexagon's picture shows through: the knob draws nothing of its own.
    void paint (juce::Graphics&) override {}
};
