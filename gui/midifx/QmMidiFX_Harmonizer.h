#pragma once

#include "gui/midifx/QmMidiFxPanelBase.h"
#include "gui/midifx/HarmCtrlUnit2.h"

#include <array>

class MidiFxHarmonizerData;

// The harmonizer's panel (type 2): six voice rows stacked in a centred column, each adding a
// note shifted by its pitch box at its share of the played velocity.
//
// Message thread only.
class QmMidiFX_Harmonizer : public QmMidiFxPanelBase
{
public:
    explicit QmMidiFX_Harmonizer (MidiFxHarmonizerData& data);

    void paint (juce::Graphics&) override;
    void resized() override;
    void colorMapping() override;

    void setAttachments (juce::AudioProcessorValueTreeState& state) override;
    // Every voice at "0st" and "100%" without sources, expanded and on.
    void initialize() override;
    // Off: the rows are disabled (their boxes hide their values); the values stay.
    void onoffButtonStateChange (bool on) override;

    void calcGuiBaseStuff();

    std::array<HarmCtrlUnit2, 6> voices;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmMidiFX_Harmonizer)
};
