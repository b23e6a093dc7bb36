#pragma once

#include "gui/base/QmDeferredCall.h"
#include "gui/base/QmPelorin2_GuiBase.h"
#include "gui/midimap/MidiTrigModeButton.h"
#include "gui/styles/QmCLAF_EuclidPowerButton.h"
#include "gui/styles/QmCLAF_LockButton2.h"
#include "gui/styles/QmCLAF_MidiTrigLabel.h"
#include "gui/styles/QmCLAF_SnapButtonLabel.h"
#include "gui/widgets/MappableButton.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <memory>

class QmMidiTrigNoteSource;

// The "Trig Mode" page of the sequencer frame: the MIDI trigger's power, its lock against
// preset changes, its three modes with their descriptions, and the key that triggers (the
// global key of the note map, or the local note in local mode).
//
// The key shown is refreshed a second after the page is built, on every change of the note
// map tree, whenever a bottom page is selected and after a preset change; a change of the
// local note alone shows at the next of those.
//
// Message thread only.
class QmPelo2_MidiTrigMainPanel : public QmPelorin2_GuiBase,
                                  public juce::ValueTree::Listener
{
public:
    static constexpr int firstRefreshMs = 1000;

    QmPelo2_MidiTrigMainPanel (juce::ValueTree midiMapTree, QmMidiTrigNoteSource& owner);
    ~QmPelo2_MidiTrigMainPanel() override;

    void resized() override;
    void colorMapping() override;

    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override;
    void valueTreeChildAdded (juce::ValueTree&, juce::ValueTree&) override {}
    void valueTreeChildRemoved (juce::ValueTree&, juce::ValueTree&, int) override {}
    void valueTreeChildOrderChanged (juce::ValueTree&, int, int) override {}
    void valueTreeParentChanged (juce::ValueTree&) override {}

    // Binds Power, Lock and the mode selector; a second call replaces the bindings.
    void setAttachments (juce::AudioProcessorValueTreeState& state);
    // Shows the name of the key that triggers now ("--------" for none).
    void updateTrigNoteDisp();
    void calcGuiBaseStuff();

    juce::Label titleLabel, trigNoteTitle, trigNoteLabel;
    MappableButton powerButton { "Power" };
    juce::TextButton lockButton { "Lock" };
    MidiTrigModeButton modeButton;
    std::array<juce::Label, 3> modeLabels;

private:
    juce::SharedResourcePointer<QmCLAF_SnapButtonLabel> captionStyle;
    juce::SharedResourcePointer<QmCLAF_EuclidPowerButton> powerStyle;
    juce::SharedResourcePointer<QmCLAF_MidiTrigLabel> modeTextStyle;
    juce::SharedResourcePointer<QmCLAF_LockButton2> lockStyle;

    juce::ValueTree midiMapTree;
    QmMidiTrigNoteSource& seqModePanel;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> onoffAttachment, lockAttachment;
    QmDeferredCall firstRefresh;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmPelo2_MidiTrigMainPanel)
};
