#pragma once

#include "gui/midifx/QmMidiFxPanelBase.h"
#include "gui/midifx/myMidiKeyComp2.h"
#include "gui/styles/QmCLAF_MidiCtrlButton.h"
#include "gui/styles/QmCLAF_SnapButtonLabel.h"
#include "gui/styles/QmCLAF_TpLabel.h"
#include "gui/widgets/QmModulatableKnob.h"

#include <memory>

class MidiFxTranspData;

// The transpose effect's panel (type 1): the shift (-12..+12 semitones) as a knob, a
// read-out and the pressed key of a two-octave keyboard, kept in step; and the switch for
// control by incoming notes, with a caption naming their range (from the settings' note
// map, which the panel reads and never writes).
//
// The keyboard follows "fx_tp" a moment after it changes, reading the value then, and
// moves its key without a click: only a person's click on a key writes "fx_tp".
//
// Message thread only.
class QmMidiFX_Transp : public QmMidiFxPanelBase,
                        public juce::ValueTree::Listener
{
public:
    QmMidiFX_Transp (MidiFxTranspData& data, juce::ValueTree midiMapTree);
    ~QmMidiFX_Transp() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void colorMapping() override;

    void setAttachments (juce::AudioProcessorValueTreeState& state) override;
    // Expanded, on, no shift and no sources; the note-control switch stays.
    void initialize() override;
    // Restores the effect's values; the note-control switch is not part of presets.
    void updateFxStateFromVt (const juce::ValueTree& tree) override;
    // Off: knob and keyboard disabled (the keys at 35 %), read-out hidden; the note-control
    // switch still works.
    void onoffButtonStateChange (bool on) override;

    void sliderValueChanged (juce::Slider*) override;
    void handleAsyncUpdate() override;
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override;

    // A key's offset 0..24 as the shift (offset - 12).
    void keyButtonClicked (int offset);
    // The caption: the note-control range from the map's transpose key, named for the host.
    void updateTrigNoteDisp();

    void calcGuiBaseStuff();

    QmModulatableKnob knob;
    juce::Label readout;
    myMidiKeyComp2 keyboard;
    juce::TextButton midiCtrlButton { "MidiCtrl" };
    juce::Label caption;

private:
    void showCaption();

    juce::SharedResourcePointer<QmCLAF_TpLabel> readoutStyle;
    juce::SharedResourcePointer<QmCLAF_MidiCtrlButton> midiCtrlStyle;
    juce::SharedResourcePointer<QmCLAF_SnapButtonLabel> captionStyle;
    juce::ValueTree mapTree;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> midiCtrlAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmMidiFX_Transp)
};
