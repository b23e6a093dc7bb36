#pragma once

#include "gui/base/QmPelorin2_GuiBase.h"
#include "gui/styles/QmCLAF_ChainerStepNumbBoxSliderl.h"
#include "gui/base/QmSlider.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>

// The chainer's sixteen slot boxes, each the snapshot its slot plays
// ("snapshot_chainer_step1".."16"); the owner hands in the slot rectangles.
//
// Message thread only.
class QmPelo2_ChainerStepPanel : public QmPelorin2_GuiBase
{
public:
    static constexpr int numSlots = 16;

    QmPelo2_ChainerStepPanel();
    ~QmPelo2_ChainerStepPanel() override;

    void setAttachments (juce::AudioProcessorValueTreeState& parameters);
    // Slot k (0-based) enabled exactly when k < n.
    void setStepSize (int n);

    void paint (juce::Graphics&) override;
    void resized() override;
    void resize_guiBounds() override;
    void colorMapping() override;

    std::array<QmSlider, numSlots> stepSliders;
    juce::Array<juce::Rectangle<int>> stepAreas;

private:
    juce::SharedResourcePointer<QmCLAF_ChainerStepNumbBoxSliderl> slotStyle;
    juce::OwnedArray<juce::AudioProcessorValueTreeState::SliderAttachment> stepAttachments;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmPelo2_ChainerStepPanel)
};
