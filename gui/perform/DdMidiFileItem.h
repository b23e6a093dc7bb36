#pragma once

#include "gui/base/QmPelorin2_ColorTheme.h"
#include "recorder/QmPelo2_TakesFolder.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_gui_basics/juce_gui_basics.h>

// The MIDI-file icon of the recorder panel. Dragging it writes the recorder's last finished
// take as "file.mid" into the plug-in instance's own drag folder (the file of the last drag is
// replaced) and drags that file out of the editor, onto a host's track. The file is written
// once the pointer has moved with the button down, once per press: a click writes nothing.
// A take that cannot be written (a full or read-only disk, no takes folder of the user's
// alone) starts no drag: the panel around the icon names every place tried, why it could not
// take the take and what would make it usable. Without a
// processor above it an empty take is written into a drag folder that such items share.
//
// Message thread only.
class DdMidiFileItem : public juce::Component,
                       public juce::DragAndDropContainer,
                       public juce::SettableTooltipClient
{
public:
    DdMidiFileItem (const juce::String& name, juce::Colour iconColour);

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void resized() override;
    void paint (juce::Graphics&) override;

    // The take as the processor's recorder holds it now; empty outside an editor.
    juce::MidiMessageSequence readTake() const;

    // Writes the take and starts the drag; the outcome names the file written, or says why
    // none could be (nothing is dragged then, and the panel shows the reason).
    QmPelo2_TakesFolder::Written writeAndDrag();

    static constexpr const char* couldNotWrite = "The take could not be written";
    // The headline, then each place tried: the reason and the folder one to a line, what was
    // found there and what would make it usable.
    static juce::String failureMessage (const QmPelo2_TakesFolder::Written& written);

    // The name of the folder the drags are written into inside the takes folder: the
    // processor's own.
    juce::String getDragFolderName() const;

    void setBackgroundColour (juce::Colour c);

    const juce::Path& getIconPath() const noexcept { return iconPath; }

private:
    juce::SharedResourcePointer<QmPelorin2_ColorTheme> theme;
    juce::Colour iconColour;
    juce::Colour backgroundColour { 0xff202020 };
    juce::Path iconPath;
    // Whether the press in progress has started its drag.
    bool draggedThisPress = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DdMidiFileItem)
};
