#pragma once

#include "gui/base/QmDeferredCall.h"
#include "gui/base/QmPelorin2_GuiBase.h"
#include "gui/perform/DdMidiFileItem.h"
#include "gui/perform/RecLengKnob.h"
#include "gui/styles/QmCLAF_FulMinButton.h"
#include "gui/styles/QmCLAF_NumbBoxSliderNoLabel.h"
#include "gui/styles/QmCLAF_RecButton.h"
#include "gui/styles/QmCLAF_SecLabel4.h"
#include "gui/styles/QmCLAF_VerticalLabel.h"
#include "gui/widgets/MappableButton.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

class MidiRecData;

// The MIDI recorder at the right end of the effect rack: the take length ("record_leng",
// typed into its box), the arm switch ("rec_arm"), and, once a take is ready, the MIDI-file
// icon to drag onto a host's track with its hint. A full/minimise switch shrinks the panel
// to a strip with a vertical title; the choice is the UI state "recpanel_fulmin".
//
// The arm switch only shows the parameter: the processor arms and disarms the recorder from
// it and puts it back to off once a take has been handed over. The panel follows the
// recorder's state (through its recState value) to hide the switch while the transport runs
// without a take, and polls the armed flag (timer 0) to show the icon when the take is ready.
//
// Message thread only.
class QmPelo2_RecorderPanel : public QmPelorin2_GuiBase,
                              public juce::DragAndDropContainer
{
public:
    explicit QmPelo2_RecorderPanel (MidiRecData& data);
    ~QmPelo2_RecorderPanel() override;

    // Binds the length knob to "record_leng" and the arm switch to "rec_arm" (replacing
    // earlier bindings).
    void setAttachment (juce::AudioProcessorValueTreeState& parameters);

    void colorMapping() override;
    void resized() override;
    // The stored full/minimised state is read through the editor above: lay out again once
    // the panel has one.
    void parentHierarchyChanged() override { resized(); }
    void resize_guiBounds() override;
    void valueChanged (juce::Value&) override;
    void handleAsyncUpdate() override;
    void timerCallback (int timerId) override;
    void mouseDown (const juce::MouseEvent&) override {}

    // The full/minimise switch: stores "recpanel_fulmin" and has the rack lay itself out.
    void fulMinButtonClicked();

    // Full size as stored; false outside an editor.
    bool isFullSize() const;

    // The length text of a knob value: "----" for 0, else "N Bar".
    static juce::String lengthText (double value);

    juce::Label titleLabel, verticalTitleLabel, lengthLabel, hintLabel;
    MappableButton armButton { "RecArm" };
    RecLengKnob lengthKnob;
    DdMidiFileItem dragItem { "midifile", juce::Colour (0xffdddddd) };
    juce::TextButton fulMinButton { "FulMin" };

private:
    // The arm switch or the take changed: works out what shows.
    void updateArmState();
    void applyVisibility();

    juce::SharedResourcePointer<QmCLAF_SecLabel4> labelStyle;
    juce::SharedResourcePointer<QmCLAF_RecButton> recStyle;
    juce::SharedResourcePointer<QmCLAF_NumbBoxSliderNoLabel> knobStyle;
    juce::SharedResourcePointer<QmCLAF_FulMinButton> fulMinStyle;
    juce::SharedResourcePointer<QmCLAF_VerticalLabel> verticalStyle;

    MidiRecData& recData;
    juce::Value recStateValue;
    bool armVisible = true;
    bool takeVisible = false;

    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> lengthAttachment;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> armAttachment;
    QmDeferredCall openingRefresh;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmPelo2_RecorderPanel)
};
