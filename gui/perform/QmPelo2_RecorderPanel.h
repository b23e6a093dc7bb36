#pragma once

#include "gui/base/QmStandInPanel.h"

#include <juce_audio_processors/juce_audio_processors.h>

class MidiRecData;

// Stand-in for the MIDI recorder panel at the right end of the effect rack frame, with the
// operations the frame calls on the real panel; it fills its bounds with the effect panels'
// plate colour.
class QmPelo2_RecorderPanel : public QmStandInPanel
{
public:
    explicit QmPelo2_RecorderPanel (MidiRecData&);

    // Binds the length knob to "record_leng" and the arm button to "rec_arm".
    void setAttachment (juce::AudioProcessorValueTreeState&) { record ("setAttachment"); }
};
