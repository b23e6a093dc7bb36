#pragma once

#include "gui/seq/QmPitchRowBase.h"
#include "gui/styles/QmCLAF_NoLabelKnob.h"

// The "M5816" pitch row: per step a pitch knob ("m5816_pitchN" with its two slots) and the
// note name under it.
//
// Message thread only.
class M5816Seq_Pitchx16Panel : public QmPitchRowBase
{
public:
    M5816Seq_Pitchx16Panel();
    ~M5816Seq_Pitchx16Panel() override;

    void setAttachments (juce::AudioProcessorValueTreeState& state);
    void stepShift (int direction) { shiftKnobs (direction); }
    void colorMapping() override;
    void calcGuiBaseStuff();
    void resized() override;

private:
    juce::SharedResourcePointer<QmCLAF_NoLabelKnob> knobStyle;
    std::array<juce::Rectangle<int>, numSteps> knobRects, labelRects;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (M5816Seq_Pitchx16Panel)
};
