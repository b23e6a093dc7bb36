#pragma once

#include "gui/midifx/QmMidiFxPanelBase.h"
#include "gui/styles/QmCLAF_OctLabel.h"
#include "gui/widgets/QmModulatableKnob.h"

class MidiFxOctData;

// The octave effect's panel (type 0): one modulatable knob ("fx_oct", -2..+2 octaves) and a
// read-out under it. The pattern every plain effect panel follows: identity to the base in
// the constructor, bindings in setAttachments, and the base's slots for initialising,
// enabling and restoring.
//
// Message thread only.
class QmMidiFX_Oct : public QmMidiFxPanelBase
{
public:
    explicit QmMidiFX_Oct (MidiFxOctData& data);
    ~QmMidiFX_Oct() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void colorMapping() override;

    void setAttachments (juce::AudioProcessorValueTreeState& state) override;
    void initialize() override;
    // Off: the knob is disabled and the read-out hidden; the value stays.
    void onoffButtonStateChange (bool on) override;

    // Lays out the knob, the plate and the read-out inside the content area (not while
    // minimised).
    void calcGuiBaseStuff();

    QmModulatableKnob knob;
    juce::Label readout;

private:
    juce::SharedResourcePointer<QmCLAF_OctLabel> octLabelStyle;
    MidiFxOctData& octData;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmMidiFX_Oct)
};
