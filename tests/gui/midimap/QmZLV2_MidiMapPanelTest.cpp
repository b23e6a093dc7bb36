/*
 * Tests the window in which the keys for transpose, snapshot and trigger are chosen, and the small
 * keyboard drawn in it. A choice in a box is followed into the map tree, the settings on disk, the
 * marks beside the keyboard, the other pages and finally the processor's reaction to notes. Box
 * item ids are the key plus one, and key 128 means "no key". Changes made from the host's side or
 * already in the tree are checked as well, including that merely showing them stores nothing.
 */
#include "gui/base/QmHostType.h"
#include "gui/midimap/QmPelo2_MidiMapMainPanel.h"
#include "gui/midimap/QmMapKeyboard.h"
#include "gui/midimap/QmZLV2_MidiMapPanel.h"
#include "gui/editor/QmPelo2_SeqModeMainPanel.h"
#include "gui/perform/QmPelo2_SnapMainPanel.h"

#include "../base/EditorRig.h"
#include "MessagePump.h"

#include <gtest/gtest.h>

namespace
{
using Host = juce::PluginHostType;

juce::StringArray itemTexts (const juce::ComboBox& box)
{
    juce::StringArray texts;
    for (int i = 0; i < box.getNumItems(); ++i)
        texts.add (box.getItemText (i));
    return texts;
}

void setParam (Qmpelorin2AudioProcessor& p, const juce::String& id, float value)
{
    auto* parameter = p.getValueTreeState().getParameter (id);
    // The assertion leaves this helper alone, not the calling test. It keeps a wrong id from being
    // dereferenced below.
    ASSERT_NE (parameter, nullptr) << id;
    // Callers pass plain units such as a note number, while the host interface takes 0 to 1.
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}

float param (Qmpelorin2AudioProcessor& p, const juce::String& id)
{
    return p.getValueTreeState().getRawParameterValue (id)->load();
}

juce::String storedSetting (const juce::String& key)
{
    // Waits for pending writes and then opens a new file object, so the value comes from disk and
    // not from memory.
    PluginSettingState::waitForWrites();
    juce::PropertiesFile file (PluginSettingState().getSettingsFileLocation(), {});
    return file.getValue (key);
}

// Sends one block with a note-on for every key given (the processor prepared), then lets the
// message thread take the triggers.
void playNotes (Qmpelorin2AudioProcessor& p, std::initializer_list<int> notes)
{
    juce::AudioBuffer<float> audio (2, 256);
    juce::MidiBuffer midi;
    int pos = 0;
    // Places the notes one sample apart, with the modulo keeping positions inside the 256-sample
    // block.
    for (int n : notes)
        midi.addEvent (juce::MidiMessage::noteOn (1, n, (juce::uint8) 100), pos++ % 256);
    p.processBlock (audio, midi);
    p.timerCallback (Qmpelorin2AudioProcessor::pollTimer);
}

QmZLV2_MidiMapPanel& openedMap (qmtest::EditorRig& rig)
{
    auto& editor = rig.open();
    editor.openMidiMapWndw();
    return editor.getMidiMapPanel();
}
} // namespace

TEST (QmZLV2_MidiMapPanel, boxesNameTheirKeysAsTheHostNumbersOctaves)
{
    {
        // This rig has a scope of its own, so it is gone before the host override below takes
        // effect and a second editor is built.
        qmtest::EditorRig rig;
        auto& panel = openedMap (rig);

        EXPECT_EQ (panel.mapBoxes[0].getText(), "C3");
        EXPECT_EQ (panel.mapBoxes[1].getText(), "C1");
        EXPECT_EQ (panel.mapBoxes[2].getText(), "C2");
        // The transpose box offers only the C of each octave, keys 0 to 96 in steps of 12, and
        // then "no key".
        EXPECT_EQ (itemTexts (panel.mapBoxes[0]),
                   juce::StringArray ({ "-C2", "-C1", "C0", "C1", "C2", "C3", "C4", "C5", "C6", "----" }));
        // Id 129 is key 128 plus one. Ids start at 1 because a ComboBox uses 0 for "nothing
        // selected".
        EXPECT_EQ (panel.mapBoxes[0].getItemId (9), 129);

        const auto snap = itemTexts (panel.mapBoxes[1]);
        // Keys 0 to 120 make 121 items, and the dashes make 122.
        ASSERT_EQ (snap.size(), 122);
        EXPECT_EQ (snap[120], "C8");
        EXPECT_EQ (snap[121], "----");
        const auto trig = itemTexts (panel.mapBoxes[2]);
        // The trigger can be any of the 128 notes or none. The last, 127, is 10 * 12 + 7, the G of
        // octave 8.
        ASSERT_EQ (trig.size(), 129);
        EXPECT_EQ (trig[127], "G8");
        EXPECT_EQ (panel.mapBoxes[2].getItemId (128), 129);
        // The local note is always a real key, so its box has no dashes.
        EXPECT_EQ (panel.localNoteBox.getNumItems(), 128);
        EXPECT_EQ (panel.localNoteBox.getText(), "D#3") << "the local note's default, 63";
    }

    QmHostType::ScopedOverride fl (Host::FruityLoops);
    qmtest::EditorRig rig;
    auto& panel = openedMap (rig);
    // This host counts octaves from 0, so key 0 is C0 and key 60 becomes C5.
    EXPECT_EQ (panel.mapBoxes[2].getItemText (0), "C0");
    EXPECT_EQ (panel.mapBoxes[0].getText(), "C5");

    for (const auto& text : itemTexts (panel.mapBoxes[2]))
        EXPECT_FALSE (text.startsWith ("-") && text != "----") << text;
}

TEST (QmZLV2_MidiMapPanel, aChosenSnapshotKeyReachesTheProcessorAndNoKeyMatchesNoNote)
{
    qmtest::EditorRig rig;
    auto& p = rig.processor;
    auto& panel = openedMap (rig);
    // The processor has to be prepared before playNotes runs blocks of 256 samples through it.
    p.prepareToPlay (48000.0, 256);
    setParam (p, "snapshot_snapmidi", 1.0f);

    panel.mapBoxes[1].setSelectedId (38, juce::sendNotificationSync);   // C#1
    EXPECT_EQ ((int) p.midiMapTree["midimap_snap"], 37);
    EXPECT_EQ (storedSetting ("midimap_snap"), "37");

    // With the range starting at 37, note 42 is 42 - 37 = 5, the sixth snapshot.
    playNotes (p, { 42 });
    EXPECT_EQ (param (p, "snapshot_snap"), 5.0f);
    auto& snapPage = *rig.frame().getSnapMainPanel();
    snapPage.snapshotButton.timerCallback (SnapshotButton::followTimer);
    EXPECT_TRUE (snapPage.snapshotButton.getButton (5).getToggleState()) << "button \"6\" lights";
    // Twelve keys from 37 end at 48, which is C2.
    EXPECT_EQ (snapPage.trigNoteLabel.getText(), "C#1 to C2");

    // Back to the first snapshot, so a note that picks a different one will show.
    setParam (p, "snapshot_snap", 0.0f);
    panel.mapBoxes[1].setSelectedId (QmZLV2_MidiMapPanel::noKeyItemId, juce::sendNotificationSync);
    EXPECT_EQ ((int) p.midiMapTree["midimap_snap"], 128);
    EXPECT_EQ (storedSetting ("midimap_snap"), "128");
    EXPECT_EQ (panel.mapBoxes[1].getText(), "----");
    EXPECT_FALSE (panel.getMarks().snapshot.has_value()) << "the snapshot bracket is gone";
    EXPECT_TRUE (panel.getMarks().transpose.has_value());
    EXPECT_EQ (snapPage.trigNoteLabel.getText(), "--------");

    const auto everyNote = [] (Qmpelorin2AudioProcessor& proc)
    {
        // Eight blocks of sixteen notes cover 0 to 127, with the triggers taken after each block.
        for (int n = 0; n < 128; n += 16)
            playNotes (proc, { n, n + 1, n + 2, n + 3, n + 4, n + 5, n + 6, n + 7, n + 8, n + 9, n + 10, n + 11,
                               n + 12, n + 13, n + 14, n + 15 });
    };

    everyNote (p);
    EXPECT_EQ (param (p, "snapshot_snap"), 0.0f) << "no note selects a snapshot";

    // The map page follows once its rebuild has run.
    auto& page = *rig.frame().getMidiMapMainPanel();
    // This page rebuilds later through the message loop, so the test pumps until the text has
    // changed.
    EXPECT_TRUE (qmtest::pumpMessagesUntil ([&] { return page.getColumnTexts()[1].value == "--------"; }));

    // A processor started later reads the stored "no key" as no key.
    Qmpelorin2AudioProcessor next { createPluginEditor };
    // The value was already confirmed on disk above, so the new processor can read it while the
    // first still exists.
    EXPECT_EQ ((int) next.midiMapTree["midimap_snap"], 128);
    next.prepareToPlay (48000.0, 256);
    setParam (next, "snapshot_snapmidi", 1.0f);
    everyNote (next);
    EXPECT_EQ (param (next, "snapshot_snap"), 0.0f);
}

TEST (QmZLV2_MidiMapPanel, localModeSwapsTheTriggerBoxAndMovesTheMarker)
{
    qmtest::EditorRig rig;
    auto& panel = openedMap (rig);
    const auto& kb = panel.keyboard;
    // Key positions are relative to the keyboard, so its own x is added. Half a key's width then
    // gives the middle of the key.
    const auto markerX = [&] (int note) { return (float) kb.getX() + kb.getKeyStartPosition (note) + 0.5f * kb.getKeyWidth(); };

    ASSERT_TRUE (panel.getMarks().trigger.has_value());
    EXPECT_FLOAT_EQ (panel.getMarks().trigger->getX(), markerX (48));
    EXPECT_FALSE (panel.getMarks().triggerLeadsLeft);
    EXPECT_TRUE (panel.mapBoxes[2].isVisible());

    panel.trigModeButton.triggerClick();
    // The click arrives as a message, so the test waits for the parameter before it looks at the
    // boxes.
    qmtest::pumpMessagesUntil ([&] { return param (rig.processor, "miditrig_glblcl") > 0.5f; });
    EXPECT_EQ (param (rig.processor, "miditrig_glblcl"), 1.0f);
    EXPECT_FALSE (panel.mapBoxes[2].isVisible());
    EXPECT_TRUE (panel.localNoteBox.isVisible());
    // The two boxes share one place, and the mode decides which is visible.
    EXPECT_EQ (panel.localNoteBox.getBounds(), panel.mapBoxes[2].getBounds());
    EXPECT_FLOAT_EQ (panel.getMarks().trigger->getX(), markerX (63));
    EXPECT_FALSE (panel.getMarks().triggerLeadsLeft);

    setParam (rig.processor, "miditrig_localnote", 64.0f);
    // No messages are pumped after the parameter change: box and marker must follow at once.
    EXPECT_EQ (panel.localNoteBox.getText(), "E3");
    EXPECT_TRUE (panel.getMarks().triggerLeadsLeft) << "from key 64 the leader runs to the left";

    // The host switching back restores the global key.
    setParam (rig.processor, "miditrig_glblcl", 0.0f);
    EXPECT_TRUE (panel.mapBoxes[2].isVisible());
    EXPECT_FALSE (panel.localNoteBox.isVisible());
    EXPECT_FLOAT_EQ (panel.getMarks().trigger->getX(), markerX (48));
}

TEST (QmZLV2_MidiMapPanel, aStoredKeyWithoutAnItemShowsDashesButKeepsItsBracket)
{
    qmtest::EditorRig rig;
    // Set before the window opens, so the boxes meet these values while they are being filled. Key
    // 61 is a C#, and the transpose box lists only Cs.
    rig.processor.midiMapTree.setProperty ("midimap_tp", 61, nullptr);
    rig.processor.midiMapTree.setProperty ("midimap_trig", 128, nullptr);
    auto& panel = openedMap (rig);
    qmtest::pumpMessages (20);   // the boxes' first selections arrive later

    EXPECT_EQ (panel.mapBoxes[0].getSelectedId(), 0) << "the box shows its \"----\" for no item";
    EXPECT_EQ (panel.mapBoxes[0].getTextWhenNothingSelected(), "----");
    // Had the empty selection been written back, the stored key would be lost just by opening the
    // window.
    EXPECT_EQ ((int) rig.processor.midiMapTree["midimap_tp"], 61) << "showing no item stores nothing";
    ASSERT_TRUE (panel.getMarks().transpose.has_value());
    // The bracket is placed from the stored key and not from the box, two pixels in from the key's
    // left edge.
    EXPECT_FLOAT_EQ (panel.getMarks().transpose->getX(),
                     (float) panel.keyboard.getX() + panel.keyboard.getKeyStartPosition (61) + 2.0f);
    EXPECT_FALSE (panel.getMarks().trigger.has_value());
    EXPECT_EQ (panel.mapBoxes[2].getText(), "----") << "128 is the box's own \"----\" item";
}

TEST (QmMapKeyboard, keysLieAsOnAPianoAndTheLastWhiteKeyEndsTheSeventyFifth)
{
    QmMapKeyboard keyboard;
    keyboard.setKeyWidth (10.0f);

    struct Case { int note; float start; bool black; };
    // White keys are 10 wide: note 12 is the eighth white key and starts at 70, and note 127 is
    // the 75th and starts at 740. Black keys overlap unevenly: note 1 starts 4.2 before the white
    // key at 10, note 3 starts 2.8 before the one at 20.
    const Case cases[] = {
        { 0, 0.0f, false }, { 1, 5.8f, true }, { 3, 17.2f, true }, { 5, 30.0f, false }, { 6, 35.1f, true },
        { 10, 57.9f, true }, { 11, 60.0f, false }, { 12, 70.0f, false }, { 127, 740.0f, false },
    };

    for (const auto& c : cases)
    {
        EXPECT_NEAR (keyboard.getKeyStartPosition (c.note), c.start, 1.0e-3f) << c.note;
        EXPECT_EQ (QmMapKeyboard::isBlack (c.note), c.black) << c.note;
    }

    bool self = true, children = true;
    // Both flags start as true, so a false can only come from this call.
    keyboard.getInterceptsMouseClicks (self, children);
    EXPECT_FALSE (self) << "a picture only";
}
