#pragma once

#include "gui/midifx/QmMidiFxPanelBase.h"
#include "gui/midifx/MidiCtrlUnit.h"

class MidiFxMidiCtrlData;

// The MIDI controller effect's panel (type 7): mod wheel, pitch bend and aftertouch side by
// side, each on its own plate.
//
// Message thread only.
class QmMidiFX_MidiCtrl : public QmMidiFxPanelBase
{
public:
    explicit QmMidiFX_MidiCtrl (MidiFxMidiCtrlData& data);

    void paint (juce::Graphics&) override;
    void resized() override;
    void colorMapping() override;

    void setAttachments (juce::AudioProcessorValueTreeState& state) override;
    // Expanded, on, knobs at 0 without sources, "RNG 100%", "Min  0".
    void initialize() override;
    // Off: the three units are disabled; the values stay.
    void onoffButtonStateChange (bool on) override;

    void calcGuiBaseStuff();

    MidiCtrlUnit mw { "MW" }, pb { "PB" }, at { "AT" };

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmMidiFX_MidiCtrl)
};
