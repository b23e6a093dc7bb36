#pragma once

#include "gui/base/QmPelorin2_ColorTheme.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_gui_basics/juce_gui_basics.h>

// The MIDI-file icon of the recorder panel. A press writes the recorder's last finished take
// into a fresh "file.mid" (a folder of its own per press, so a host still reading an earlier
// drag keeps its file) and drags that file out of the editor, onto a host's track. Without
// an editor above it an empty take is written and dragged.
//
// Message thread only.
class DdMidiFileItem : public juce::Component,
                       public juce::DragAndDropContainer,
                       public juce::SettableTooltipClient
{
public:
    DdMidiFileItem (const juce::String& name, juce::Colour iconColour);

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override {}
    void resized() override;
    void paint (juce::Graphics&) override;

    // The take as the processor's recorder holds it now; empty outside an editor.
    juce::MidiMessageSequence readTake() const;

    // Writes the take and starts the drag; the file written, or a default File when none
    // could be written (nothing is dragged then).
    juce::File writeAndDrag();

    void setBackgroundColour (juce::Colour c);

    const juce::Path& getIconPath() const noexcept { return iconPath; }

private:
    juce::SharedResourcePointer<QmPelorin2_ColorTheme> theme;
    juce::Colour iconColour;
    juce::Colour backgroundColour { 0xff202020 };
    juce::Path iconPath;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DdMidiFileItem)
};
