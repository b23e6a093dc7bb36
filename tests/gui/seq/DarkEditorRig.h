#pragma once

#include "tests/plugin/PlayingHost.h"
#include "SeqFrameRig.h"

#include "MenuRecorder.h"
#include "MouseEvents.h"
#include "gui/editor/QmPelo2_SeqModeMainPanel.h"

namespace qmtest
{
// An editor at its design size showing one sequencer mode, with the mode's editor at hand and
// the processor's parameters as the host sees them.
struct ModeEditorRig
{
    explicit ModeEditorRig (int mode)
    {
        hostSet (rig.processor, "seq_mode", (float) mode);
        rig.open();
        rig.editor().setSize (1140, 650);
        rig.processor.stopTimer (Qmpelorin2AudioProcessor::displayTimer);
        pumpMessages (20);
    }

    float param (const juce::String& id) { return plainValue (rig.processor, id); }
    void set (const juce::String& id, float v) { hostSet (rig.processor, id, v); }
    QmPelo2_SeqModeMainPanel& frame() { return rig.frame(); }

    // The items' texts of the last menu shown.
    static juce::StringArray texts (const MenuRecorder& menus)
    {
        juce::StringArray t;
        for (auto& item : menus.items())
            t.add (item.text);
        return t;
    }

    // Arms learning through a button's menu, then a controller arrives and the processor's
    // timer records it.
    void learnController (juce::Component& button, int cc)
    {
        MenuRecorder menus;
        button.mouseDown (mouseEvent (button, juce::ModifierKeys::rightButtonModifier));
        menus.choose (1);

        juce::AudioBuffer<float> audio (2, 64);
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::controllerEvent (1, cc, 100), 0);
        rig.processor.prepareToPlay (48000.0, 64);
        rig.processor.processBlock (audio, midi);
        rig.processor.timerCallback (Qmpelorin2AudioProcessor::pollTimer);
    }

    // One undo step back, as the editor's undo button does it.
    void undo()
    {
        rig.processor.setNewTransaction();
        rig.processor.undo();
        pumpMessages (20);
    }

    EditorRig rig;
};
} // namespace qmtest
