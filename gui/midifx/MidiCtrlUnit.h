#pragma once

#include "gui/midifx/QmFxOutputUnit.h"

// One output of the MIDI controller effect: "MW" (mod wheel), "PB" (pitch bend, no minimum
// box) or "AT" (aftertouch), with its knob and boxes bound to "fx_midictrl_" + the lower-case
// name.
//
// Message thread only.
class MidiCtrlUnit : public QmFxOutputUnit
{
public:
    explicit MidiCtrlUnit (const juce::String& name);

    void setAttachments (juce::AudioProcessorValueTreeState& state);

    void resized() override;
    void colorMapping() override;
    void calcGuiBaseStuff();

    const juce::String unitName;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MidiCtrlUnit)
};
