#pragma once

#include "gui/base/QmStandInPanel.h"

#include <juce_audio_processors/juce_audio_processors.h>

class QmPelo2_SeqModeMainPanel;

// Stand-in for the MIDI-trigger page of the sequencer frame; the real page asks the frame for
// the local trigger note.
class QmPelo2_MidiTrigMainPanel : public QmStandInPanel
{
public:
    QmPelo2_MidiTrigMainPanel (juce::ValueTree midiMapTree, QmPelo2_SeqModeMainPanel& frame)
        : QmStandInPanel (&QmPelorin2_ColorTheme::panelBg), mapTree (midiMapTree), section (frame)
    {
    }

    void setAttachments (juce::AudioProcessorValueTreeState&) { record ("setAttachments"); }
    // Shows the current trigger note.
    void updateTrigNoteDisp() { record ("updateTrigNoteDisp"); }

    juce::ValueTree mapTree;
    QmPelo2_SeqModeMainPanel& section;
};
