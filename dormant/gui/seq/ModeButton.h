#pragma once

#include "dormant/gui/seq/QmSeqModeSelector.h"
#include "gui/styles/QmCLAF_SeqModeButton.h"

#include <array>

// The first sequencer-mode selector: "Acid" to "Euclid" in cells of a third by half the area
// less a pixel all round. It follows the parameter a moment later and without telling the
// frame. Nothing constructs it; the frame uses ModeButton3.
class ModeButton : public QmSeqModeSelector
{
public:
    ModeButton();
    ~ModeButton() override;

    void sliderValueChanged (juce::Slider*) override;
    void handleAsyncUpdate() override;
    void updateCompColor() override;
    void paint (juce::Graphics&) override;
    void resize_guiBounds() override;
    void resized() override;

    juce::Rectangle<int> getCell (int i) const { return cells[(size_t) i]; }

private:
    juce::SharedResourcePointer<QmCLAF_SeqModeButton> style;
    std::array<juce::Rectangle<int>, numModes> cells;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModeButton)
};
