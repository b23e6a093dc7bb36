#pragma once

#include "gui/seq/OctSlider.h"
#include "gui/seq/QmPitchRowBase.h"
#include "gui/styles/QmCLAF_NoLabelKnob.h"
#include "gui/styles/QmCLAF_OctSlider.h"

// The "Acid" pitch row: per step a pitch knob ("seq_pitchN" with its two slots), the note name
// under it and an octave selector ("seq_octN", -2..+2) at the bottom.
//
// Message thread only.
class AcidSeq_PitchOctx16Panel : public QmPitchRowBase
{
public:
    AcidSeq_PitchOctx16Panel();
    ~AcidSeq_PitchOctx16Panel() override;

    void setAttachments (juce::AudioProcessorValueTreeState& state);
    // Pitches with their slots and the octaves move one step together.
    void stepShift (int direction);
    void colorMapping() override;
    void calcGuiBaseStuff();
    void resized() override;

    OctSlider& getOctSlider (int step) { return octSliders[(size_t) step]; }

private:
    juce::SharedResourcePointer<QmCLAF_NoLabelKnob> knobStyle;
    juce::SharedResourcePointer<QmCLAF_OctSlider> octStyle;
    std::array<juce::Rectangle<int>, numSteps> knobRects, labelRects, octRects;
    std::array<OctSlider, numSteps> octSliders;
    juce::OwnedArray<juce::AudioProcessorValueTreeState::SliderAttachment> octAttachments;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AcidSeq_PitchOctx16Panel)
};
