#pragma once

#include "gui/base/QmPelorin2_ColorTheme.h"
#include "gui/seq/ClockTypeButton.h"
#include "gui/styles/QmCLAF_MacroButtonLabel.h"
#include "gui/styles/QmCLAF_NumbBoxSliderNoLabel.h"
#include "gui/styles/QmCLAF_ReButton.h"
#include "gui/styles/QmCLAF_SeqStepMenu.h"
#include "gui/styles/QmCLAF_TickButton.h"
#include "gui/widgets/MappableSlider.h"
#include "gui/widgets/MomentaryButton.h"
#include "gui/widgets/QmComboBox.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

// The clock box of the sequencer frame: the clock division ("Clock", "8/1" to "1/64") with the
// normal/triplet/dotted selector, the MIDI output channel, and the momentary "Re-Start" and
// "Re-Sync" commands (on while held). All are shared parameters of every mode.
//
// Message thread only.
class ClockSetPanel : public juce::Component
{
public:
    ClockSetPanel();
    ~ClockSetPanel() override;

    // Binds every control; a second call releases the earlier bindings first.
    void setAttachments (juce::AudioProcessorValueTreeState& parameters);
    // Colour mode 0..11.
    void setSkinmode (int mode);

    void paint (juce::Graphics&) override;
    void resized() override;

    juce::Colour frameColour() const;

    juce::SharedResourcePointer<QmPelorin2_ColorTheme> theme;
    juce::SharedResourcePointer<QmCLAF_NumbBoxSliderNoLabel> knobStyle;
    juce::SharedResourcePointer<QmCLAF_MacroButtonLabel> captionStyle;
    juce::SharedResourcePointer<QmCLAF_TickButton> tickStyle;
    juce::SharedResourcePointer<QmCLAF_SeqStepMenu> menuStyle;
    juce::SharedResourcePointer<QmCLAF_ReButton> commandStyle;
    int colorIndex = 0;

    juce::Label caption;
    MappableSlider clockKnob;
    ClockTypeButton typeSelector;
    juce::ToggleButton startSyncBox { "Start Sync" };
    QmComboBox channelBox { "Sets the output midi channel" };
    MomentaryButton restartButton { 0 }, resyncButton { 0 };

private:
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> clockAttachment;
    juce::OwnedArray<juce::AudioProcessorValueTreeState::ButtonAttachment> buttonAttachments;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ComboBoxAttachment> channelAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ClockSetPanel)
};
