#pragma once

#include "gui/base/QmPelorin2_GuiBase.h"
#include "gui/perform/QmPelo2_SnapChainerMainPanel.h"
#include "gui/perform/SnapshotButton.h"
#include "gui/styles/QmCLAF_MidiCtrlButton.h"
#include "gui/styles/QmCLAF_SnapButtonLabel.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

// The "Snap" page of the sequencer frame: the twelve snapshot buttons (select, MIDI learn,
// copy by drag), the "MidiCtrl" switch that lets mapped MIDI notes select snapshots, the key
// range those notes cover (from the settings' note map), and the snapshot chainer.
//
// Message thread only.
class QmPelo2_SnapMainPanel : public QmPelorin2_GuiBase,
                              public juce::ValueTree::Listener
{
public:
    QmPelo2_SnapMainPanel (const juce::Value& chainerPosition, juce::ValueTree midiMapTree);
    ~QmPelo2_SnapMainPanel() override;

    void setAttachments (juce::AudioProcessorValueTreeState& parameters);
    // The key range of the snapshot notes: "C1 to B1" for the key base 36 in most hosts.
    void updateTrigNoteDisp();

    void resized() override;
    void colorMapping() override;
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override;

    SnapshotButton snapshotButton;
    juce::Label titleLabel, trigNoteLabel;
    juce::TextButton midiCtrlButton { "MidiCtrl" };
    QmPelo2_SnapChainerMainPanel chainerPanel;
    juce::ValueTree midiMapTree;

private:
    void calcGuiBaseStuff();

    juce::SharedResourcePointer<QmCLAF_SnapButtonLabel> labelStyle;
    juce::SharedResourcePointer<QmCLAF_MidiCtrlButton> midiCtrlStyle;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> midiCtrlAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmPelo2_SnapMainPanel)
};
