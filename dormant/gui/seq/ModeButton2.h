#pragma once

#include "dormant/gui/seq/QmSeqModeSelector.h"
#include "gui/styles/QmCLAF_SeqModeButton2.h"

// The second sequencer-mode selector: "ACID" to "EUCLID" in cells a pixel apart, coloured by
// colour mode. It follows the parameter at once and tells the frame. Nothing constructs it;
// the frame uses ModeButton3.
class ModeButton2 : public QmSeqModeSelector
{
public:
    ModeButton2();
    ~ModeButton2() override;

    void sliderValueChanged (juce::Slider*) override;
    void colorMapping() override;
    void paint (juce::Graphics&) override;
    void resize_guiBounds() override;
    void resized() override;

private:
    juce::SharedResourcePointer<QmCLAF_SeqModeButton2> style;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModeButton2)
};
