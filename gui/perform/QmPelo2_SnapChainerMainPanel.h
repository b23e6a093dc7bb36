#pragma once

#include "gui/base/QmPelorin2_GuiBase.h"
#include "gui/perform/QmPelo2_ChainerPlayPosBar.h"
#include "gui/perform/QmPelo2_ChainerStepPanel.h"
#include "gui/styles/QmCLAF_EuclidPowerButton.h"
#include "gui/styles/QmCLAF_NumbBoxSliderNoLabel.h"
#include "gui/styles/QmCLAF_SnapButtonLabel.h"
#include "gui/widgets/FxKnob.h"
#include "gui/widgets/MappableButton.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

// The snapshot chainer, the right part of the snapshot page: on/off, chain length, how many
// steps each slot plays, the sixteen slots and, above them, the bar marking the slot being
// played (the engine's chain position). Everything edited is a parameter.
//
// Message thread only.
class QmPelo2_SnapChainerMainPanel : public QmPelorin2_GuiBase
{
public:
    explicit QmPelo2_SnapChainerMainPanel (const juce::Value& chainerPosition);
    ~QmPelo2_SnapChainerMainPanel() override;

    void setAttachments (juce::AudioProcessorValueTreeState& parameters);

    void paint (juce::Graphics&) override;
    void resized() override;
    void colorMapping() override;

    // "4 step" .. "64 step" for the interval box's values 0..4.
    static juce::String stepIncText (double value);

    juce::Label titleLabel, stepSizeLabel, stepIncLabel;
    MappableButton powerButton { "Power" };
    FxKnob sizeKnob, stepIncKnob;
    QmPelo2_ChainerStepPanel stepPanel;
    QmPelo2_ChainerPlayPosBar playPosBar;
    juce::RectangleList<int> slotAreas;

private:
    void calcGuiBaseStuff();
    void updateEnabledSlots();

    juce::SharedResourcePointer<QmCLAF_SnapButtonLabel> labelStyle;
    juce::SharedResourcePointer<QmCLAF_EuclidPowerButton> powerStyle;
    juce::SharedResourcePointer<QmCLAF_NumbBoxSliderNoLabel> boxStyle;

    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> powerAttachment;
    juce::OwnedArray<juce::AudioProcessorValueTreeState::SliderAttachment> knobAttachments;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmPelo2_SnapChainerMainPanel)
};
