#pragma once

#include "gui/seq/QmPitchRowBase.h"
#include "gui/styles/QmCLAF_Step16StepSlider.h"

// The "Step16" pitch row: per step a vertical bar ("step16_pitchN" with its two slots) and the
// note name under it. One drag paints over several steps: the row passes its pointer events
// to the bar under the pointer's x (held inside the first and last bar), which sets its value
// from the pointer's height. Presses on the slots and labels stay theirs.
//
// Message thread only.
class Step16Seq_Pitchx16Panel : public QmPitchRowBase,
                                public juce::SettableTooltipClient
{
public:
    Step16Seq_Pitchx16Panel();
    ~Step16Seq_Pitchx16Panel() override;

    void setAttachments (juce::AudioProcessorValueTreeState& state);
    void stepShift (int direction) { shiftKnobs (direction); }
    void colorMapping() override;
    void calcGuiBaseStuff();
    void resized() override;

    // The bar of the first step whose control rectangle contains p (left and top edges in,
    // right and bottom edges out), or null.
    juce::Slider* getSliderAtLocation (const juce::Point<int>& p);

    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;

    juce::Slider* getCurrentSlider() const noexcept { return current; }

private:
    juce::SharedResourcePointer<QmCLAF_Step16StepSlider> barStyle;
    std::array<juce::Rectangle<int>, numSteps> barRects, labelRects;
    juce::Slider* current = nullptr;
    int dragLine = 0, dragLeft = 0, dragRight = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Step16Seq_Pitchx16Panel)
};
