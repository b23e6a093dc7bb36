/*
 * Drives the MIDI trigger page together with the processor behind it. Clicks on the page's
 * controls are checked in the parameters, and a small player sends MIDI through processBlock and
 * counts the notes that come back. Timer callbacks are mostly called by hand instead of waited
 * for. Controller learning takes two steps in a fixed order: the block carrying the controller
 * runs first, then the processor's poll timer picks the result up, and a later timer stores it.
 */
#include "gui/midimap/QmPelo2_MidiTrigMainPanel.h"
#include "gui/editor/QmPelo2_SeqModeMainPanel.h"
#include "gui/perform/QmPelo2_SnapMainPanel.h"
#include "gui/perform/QmPelo2_RecorderPanel.h"
#include "gui/editor/QmMidiFX_MainPanel.h"

#include "MenuRecorder.h"
#include "MouseEvents.h"
#include "tests/gui/seq/SeqFrameRig.h"
#include "tests/plugin/PlayingHost.h"

#include <gtest/gtest.h>

namespace
{
using Proc = Qmpelorin2AudioProcessor;

// The page shown, as the user sees it.
QmPelo2_MidiTrigMainPanel& trigPage (qmtest::EditorRig& rig)
{
    rig.frame().bottomPanelSelStateIsChanged (2);
    return *rig.frame().getMidiTrigMainPanel();
}


// Plays the processor: first one block holding the given incoming event (if any), then
// `length` samples more; returns the note-ons the sequencer sent after the first block.
struct Player
{
    // The processor holds a bare pointer to head, a member of this object. A Player must therefore
    // be destroyed before its processor, which declaring it after the rig ensures.
    explicit Player (Proc& proc) : p (proc)
    {
        p.setPlayHead (&head);
        p.prepareToPlay (qmtest::PlayingHead::sampleRate, blockSize);
    }

    ~Player() { p.setPlayHead (nullptr); }

    // The length is rounded up to whole blocks: 24000 samples take 47 blocks of 512, and a length
    // of 0 runs just the first block.
    int play (std::optional<juce::MidiMessage> incoming, int length)
    {
        juce::AudioBuffer<float> audio (2, blockSize);
        juce::MidiBuffer midi;

        if (incoming)
            midi.addEvent (*incoming, 0);

        // The output of this block is not counted, so an incoming note-on still in the buffer
        // cannot pass for one of the sequencer's.
        p.processBlock (audio, midi);
        head.samples += blockSize;

        int noteOns = 0;

        for (int done = 0; done < length; done += blockSize)
        {
            // processBlock reads and writes the same buffer. Without clearing it, the notes sent
            // in one block would come back as input in the next.
            midi.clear();
            p.processBlock (audio, midi);
            head.samples += blockSize;

            for (const auto m : midi)
                noteOns += m.getMessage().isNoteOn() ? 1 : 0;
        }

        return noteOns;
    }

    static constexpr int blockSize = 512;
    Proc& p;
    qmtest::PlayingHead head;
};
} // namespace

TEST (QmPelo2_MidiTrigMainPanel, namesTheTriggerKeyOfTheMomentASecondAfterOpening)
{
    qmtest::EditorRig rig;
    rig.open();
    auto& page = trigPage (rig);
    // Overwriting the label first means the "C2" below can only come from a refresh made after the
    // page opened.
    page.trigNoteLabel.setText ("--", juce::dontSendNotification);
    EXPECT_TRUE (qmtest::pumpMessagesUntil ([&] { return page.trigNoteLabel.getText() == "C2"; }, 3000));

    // The global key gives way to the local note, 63, which is D#3. The refresh is called
    // directly, so this step does not wait for a timer.
    qmtest::hostSet (rig.processor, "miditrig_glblcl", 1.0f);
    page.updateTrigNoteDisp();
    EXPECT_EQ (page.trigNoteLabel.getText(), "D#3");

    qmtest::hostSet (rig.processor, "miditrig_glblcl", 0.0f);
    // 128 means no key. No refresh is called here: the label has to follow the tree by itself.
    rig.processor.midiMapTree.setProperty ("midimap_trig", 128, nullptr);
    EXPECT_EQ (page.trigNoteLabel.getText(), "--------") << "the map tree's change shows at once";
}

TEST (QmPelo2_MidiTrigMainPanel, modeButtonsWriteTheModeAndFollowTheHostWithoutWritingBack)
{
    qmtest::EditorRig rig;
    rig.open();
    auto& modes = trigPage (rig).modeButton;

    qmtest::click (modes.getChoice (2));
    // The choice's index is the parameter's plain value, so the third button writes 2.
    EXPECT_EQ (qmtest::plainValue (rig.processor, "miditrig_mode"), 2.0f);

    // Created after the click, so the click's own write is not counted.
    qmtest::WriteCounter writes (rig.processor, "miditrig_mode");
    qmtest::hostSet (rig.processor, "miditrig_mode", 1.0f);
    EXPECT_TRUE (modes.isTimerRunning (MidiTrigModeButton::pollTimer));
    EXPECT_EQ (modes.getTimerInterval (MidiTrigModeButton::pollTimer), 100);
    // Polling moves the lit button to the host's value. If doing so wrote the parameter again, the
    // count below would be 2.
    modes.timerCallback (MidiTrigModeButton::pollTimer);
    EXPECT_TRUE (modes.getChoice (1).getToggleState());
    EXPECT_FALSE (modes.getChoice (2).getToggleState());
    EXPECT_EQ (writes.writes, 1) << "only the host's own write";
}

TEST (QmPelo2_MidiTrigMainPanel, lockKeepsTheTriggerSetupThroughAPresetLoad)
{
    qmtest::EditorRig rig;
    rig.open();
    auto& p = rig.processor;
    p.timerCallback (Proc::startupEndTimer);

    // Values that differ from the ones the lock has to keep, so a load that ignored the lock would
    // show in all four.
    const std::pair<const char*, float> other[] = { { "miditrig_onoff", 1.0f }, { "miditrig_mode", 2.0f },
                                                    { "miditrig_glblcl", 1.0f }, { "miditrig_localnote", 70.0f } };
    for (const auto& [id, v] : other)
        qmtest::hostSet (p, id, v);

    juce::String preset;
    p.getStateAsText (preset);

    // Sets the state to be protected: the local note at 63 and the other three at 0.
    for (const auto& [id, v] : other)
        qmtest::hostSet (p, id, id == juce::String ("miditrig_localnote") ? 63.0f : 0.0f);

    qmtest::click (trigPage (rig).lockButton);
    ASSERT_EQ (qmtest::plainValue (p, "miditrig_lock"), 1.0f);
    ASSERT_TRUE (p.setStateFromText (preset));

    EXPECT_EQ (qmtest::plainValue (p, "miditrig_onoff"), 0.0f);
    EXPECT_EQ (qmtest::plainValue (p, "miditrig_mode"), 0.0f);
    EXPECT_EQ (qmtest::plainValue (p, "miditrig_glblcl"), 0.0f);
    EXPECT_EQ (qmtest::plainValue (p, "miditrig_localnote"), 63.0f);
    // The preset text was taken before the lock was clicked on, so the lock itself must outlast
    // the load too.
    EXPECT_EQ (qmtest::plainValue (p, "miditrig_lock"), 1.0f);
}

TEST (QmPelo2_MidiTrigMainPanel, theTriggerKeyStartsStopsAndHoldsTheSequence)
{
    qmtest::EditorRig rig;
    rig.open();
    auto& page = trigPage (rig);
    qmtest::click (page.powerButton);
    ASSERT_EQ (qmtest::plainValue (rig.processor, "miditrig_onoff"), 1.0f);

    Player player (rig.processor);
    // Note 48 is C2, the global trigger key that the page names by default.
    const auto on = juce::MidiMessage::noteOn (1, 48, (juce::uint8) 100);
    const auto off = juce::MidiMessage::noteOff (1, 48);
    constexpr int halfSecond = 24000;

    EXPECT_EQ (player.play ({}, halfSecond), 0) << "Mode1 waits for the trigger key";
    // In this mode a note-on toggles the sequence. The second one below stops it although no
    // note-off was sent in between.
    EXPECT_GT (player.play (on, halfSecond), 0) << "the key starts the sequence";
    // These 4096 samples, eight blocks, give the sequence time to stop. Their count is ignored, so
    // notes still sent around the stop do not fail the silence check that follows.
    player.play (on, 4096);
    EXPECT_EQ (player.play ({}, halfSecond), 0) << "the next one stops it";

    qmtest::click (page.modeButton.getChoice (1));
    ASSERT_EQ (qmtest::plainValue (rig.processor, "miditrig_mode"), 1.0f);
    EXPECT_GT (player.play (on, halfSecond), 0) << "Mode2 plays while the key is held";
    // The release gets the same eight blocks before silence is demanded.
    player.play (off, 4096);
    EXPECT_EQ (player.play ({}, halfSecond), 0) << "and stops when it is let go";
}

TEST (QmPelo2_MidiTrigMainPanel, learningThePowerButtonFollowsAControllerAndIsStored)
{
    // Declared before the rig, so it is in place while the editor is built and is destroyed after
    // it.
    qmtest::MenuRecorder menus;
    qmtest::EditorRig rig;
    rig.open();
    auto& p = rig.processor;
    auto& page = trigPage (rig);
    const auto rightClick = [] (juce::Component& c) { c.mouseDown (qmtest::mouseEvent (c, juce::ModifierKeys::rightButtonModifier)); };

    rightClick (page.powerButton);
    ASSERT_EQ (menus.count(), 1);
    EXPECT_EQ (menus.items().front().text, "Midi Learn");
    menus.choose (1);
    // Choosing the item only arms learning and notes the target. The assignment is made when a
    // controller arrives.
    EXPECT_TRUE (p.midiLearnArmed.load());
    EXPECT_EQ (p.midiLearnTarget, "miditrig_onoff");

    Player player (p);
    const auto cc21 = [] (int v) { return juce::MidiMessage::controllerEvent (1, 21, v); };
    // The controller comes in through the audio block, and the poll timer's callback then enters
    // it in the map. Swapping these two calls would leave the map empty here.
    player.play (cc21 (127), 0);
    p.timerCallback (Proc::pollTimer);
    EXPECT_EQ (p.ccParamMap[21], "miditrig_onoff");
    EXPECT_EQ (p.getTimerInterval (Proc::settingsSaveTimer), 200) << "stored about 200 ms later";
    p.timerCallback (Proc::settingsSaveTimer);
    // The write must have finished before a fresh PropertiesFile reads the settings from disk.
    PluginSettingState::waitForWrites();
    juce::PropertiesFile file (p.getSettingsFileLocation(), {});
    // Stored keys count from 1, so controller 21 is found under "midimap22".
    EXPECT_EQ (file.getValue ("midimap22"), "miditrig_onoff");

    // 127 switches the parameter on and 0 switches it off. Ending on 127 shows that it can be
    // switched on again.
    for (const int v : { 127, 0, 127 })
    {
        player.play (cc21 (v), 0);
        p.timerCallback (Proc::pollTimer);
        EXPECT_EQ (qmtest::plainValue (p, "miditrig_onoff"), v == 127 ? 1.0f : 0.0f);
    }

    rightClick (page.powerButton);
    EXPECT_EQ (menus.items().back().text, "Assigned CC: 21");

    // The mode buttons learn the mode.
    rightClick (page.modeButton.getChoice (1));
    menus.choose (1);
    EXPECT_EQ (p.midiLearnTarget, "miditrig_mode");

    // The settings' own learn table was never used.
    const auto& ownTable = static_cast<const QmMidiLearnTable&> (p);
    // The processor's ccParamMap hides a member of the same name in its base class. The cast
    // reaches the base's table, which must stay empty although the processor's own now has an
    // entry.
    for (const auto& entry : ownTable.ccParamMap)
        EXPECT_TRUE (entry.isEmpty());
    EXPECT_FALSE (ownTable.isLearnTimerRunning());
    EXPECT_FALSE (ownTable.isLearning);
}

TEST (QmPelo2_MidiTrigMainPanel, theSnapAndRecorderControlsLearnThroughTheProcessorToo)
{
    qmtest::MenuRecorder menus;
    qmtest::EditorRig rig;
    rig.open();
    auto& p = rig.processor;
    rig.frame().bottomPanelSelStateIsChanged (1);
    auto& snap = *rig.frame().getSnapMainPanel();
    // Filling the map directly gives two of the controls an assignment to show. The snapshot
    // button has none, and its menu reads "--".
    p.ccParamMap[30] = "rec_arm";
    p.ccParamMap[31] = "snapshot_chainer_onoff";

    struct Case { juce::Component* control; const char* id; const char* assigned; };
    const Case cases[] = {
        { &snap.snapshotButton.getButton (5), "snapshot_snap", "--" },
        { &snap.chainerPanel.powerButton, "snapshot_chainer_onoff", "31" },
        { &rig.mainPanel().getFxMainPanel().getRecorderPanel().armButton, "rec_arm", "30" },
    };

    for (const auto& c : cases)
    {
        c.control->mouseDown (qmtest::mouseEvent (*c.control, juce::ModifierKeys::rightButtonModifier));
        // Asserted because back() on an empty list would be undefined.
        ASSERT_GT (menus.count(), 0) << c.id;
        EXPECT_EQ (menus.items().back().text, juce::String ("Assigned CC: ") + c.assigned) << c.id;
        menus.choose (1);
        // Learning is still armed from the control before, so the newest choice has to replace the
        // earlier target.
        EXPECT_EQ (p.midiLearnTarget, c.id);
        EXPECT_TRUE (p.midiLearnArmed.load());
    }

    EXPECT_FALSE (static_cast<const QmMidiLearnTable&> (p).isLearnTimerRunning());
}
