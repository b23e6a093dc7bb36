#include "tests/gui/base/CallOuts.h"
#include "tests/gui/seq/SeqFrameRig.h"
#include "tests/plugin/PlayingHost.h"

#include "DesktopStandIn.h"
#include "FailingFileSystem.h"
#include "gui/base/QmMessageWindow.h"
#include "MouseEvents.h"
#include "gui/editor/QmMidiFX_MainPanel.h"
#include "gui/perform/QmPelo2_RecorderPanel.h"
#include "gui/perform/QmRecLengCountWndw.h"
#include "recorder/QmPelo2_TakesFolder.h"
#include "TakesPlaces.h"

#include <gtest/gtest.h>

#include <tuple>

namespace
{
using qmtest::EditorRig;
using Proc = Qmpelorin2AudioProcessor;

QmPelo2_RecorderPanel& recorderOf (EditorRig& rig)
{
    return rig.mainPanel().getFxMainPanel().getRecorderPanel();
}

// The editor with the recorder panel shown full, as the drag tests need its icon.
QmPelo2_RecorderPanel& openWithTheRecorderFull (EditorRig& rig)
{
    // Set before the editor opens, so that the panel is built from the stored state and needs no
    // click on its size button.
    rig.processor.uiStateTree.setProperty ("recpanel_fulmin", 1, nullptr);
    rig.open();
    return recorderOf (rig);
}

// Plays from the transport's start for `length` samples (120 BPM, 48 kHz), then runs the
// message-thread work that follows for a while.
void play (Proc& p, juce::int64 length)
{
    // At this tempo a quarter is 24000 samples and a bar of four quarters 96000.
    qmtest::renderProcessor (p, length, 512);
    qmtest::pumpMessages (300);
}

// A stopped transport for a block: the recorder hands a running take over.
void stopTransport (Proc& p)
{
    juce::AudioBuffer<float> audio (2, 512);
    juce::MidiBuffer midi;
    // Without a play head the processor sees no running transport. This also drops the pointer to
    // a caller's local play head, which may be destroyed before the processor is.
    p.setPlayHead (nullptr);

    for (int i = 0; i < 4; ++i)
        p.processBlock (audio, midi);
}

// A press on the MIDI-file icon, then (drag) the pointer moving with the button down.
void pressIcon (juce::Component& icon, bool drag)
{
    icon.mouseDown (qmtest::mouseEvent (icon, juce::ModifierKeys::leftButtonModifier));

    if (drag)
    {
        // The event is rebuilt because it has to carry where the press began: from x 3 to x 30 is
        // a move of 27 pixels, flagged as dragged.
        const auto e = qmtest::mouseEvent (icon, juce::ModifierKeys::leftButtonModifier, { 30.0f, 3.0f });
        const juce::MouseEvent moved (e.source, e.position, e.mods, e.pressure, e.orientation, e.rotation, e.tiltX, e.tiltY,
                                      &icon, &icon, e.eventTime, { 3.0f, 3.0f }, e.mouseDownTime, 1, true);
        // Two moves in one press, as a hand makes many; the tests count one drag for each press,
        // so the second move must not start another.
        icon.mouseDrag (moved);
        icon.mouseDrag (moved);
    }

    icon.mouseUp (qmtest::mouseEvent (icon, juce::ModifierKeys::noModifiers));
}

juce::MemoryBlock bytesOf (const juce::File& f)
{
    juce::MemoryBlock block;
    // A file that doesn't exist leaves the block empty, so a comparison with earlier bytes fails
    // instead of the read.
    f.loadFileAsData (block);
    return block;
}

QmRecLengCountWndw* openLengthWindow (EditorRig& rig)
{
    auto& knob = recorderOf (rig).lengthKnob;
    knob.mouseDown (qmtest::mouseEvent (knob, juce::ModifierKeys::leftButtonModifier));
    // Goes through the press a user makes. The result may be null, so callers check it before use.
    return qmtest::contentOf<QmRecLengCountWndw> (qmtest::openCallOut (rig.editor()));
}

void typeLength (EditorRig& rig, const juce::String& text)
{
    auto* window = openLengthWindow (rig);
    // A fatal assertion leaves this helper but not the test that called it, and it compiles here
    // because the helper returns void.
    ASSERT_NE (window, nullptr);
    window->getEditor().setText (text, false);
    // Calls the Return handler directly; the pump after it gives the window time to close before
    // the caller looks for it.
    window->returnPressed();
    qmtest::pumpMessages (20);
}
} // namespace

TEST (RecorderPanel, typedLengthsAreLimitedAndTextThatIsNoNumberReadsZero)
{
    EditorRig rig;
    rig.open();
    auto& knob = recorderOf (rig).lengthKnob;

    struct Case
    {
        const char* typed;
        float expected;
        const char* shown;
    };

    // The order matters, as each case starts from the length the one before it left. A non-zero
    // length stands before each entry that must read zero, so the change shows, and the two blank
    // entries follow "1" to prove that blank text keeps the old length. Too large a number is cut
    // to 128, a negative one to 0, and 0 is shown as "----".
    for (const auto& c : { Case { "200", 128.0f, "128 Bar" }, Case { "16", 16.0f, "16 Bar" }, Case { "-3", 0.0f, "----" },
                           Case { "7", 7.0f, "7 Bar" }, Case { "abc", 0.0f, "----" }, Case { "5", 5.0f, "5 Bar" },
                           Case { "nan", 0.0f, "----" }, Case { "1", 1.0f, "1 Bar" }, Case { "", 1.0f, "1 Bar" },
                           Case { "  ", 1.0f, "1 Bar" } })
    {
        typeLength (rig, c.typed);
        EXPECT_EQ (qmtest::plainValue (rig.processor, "record_leng"), c.expected) << "typed '" << c.typed << "'";
        EXPECT_EQ (knob.getTextFromValue (knob.getValue()), c.shown) << "typed '" << c.typed << "'";
        // The recorder's own copy must agree with the parameter, as a whole number of bars.
        EXPECT_EQ (rig.processor.recData.recordLength.load(), (int) c.expected);
        EXPECT_EQ (qmtest::openCallOut (rig.editor()), nullptr) << "Return closes the window";
    }
}

TEST (RecorderPanel, theLengthWindowOpensOnlyOnAPressAndTheKnobNeverDrags)
{
    EditorRig rig;
    rig.open();
    auto& knob = recorderOf (rig).lengthKnob;
    // A length away from both ends of the range, so that a drag in either direction would show.
    qmtest::hostSet (rig.processor, "record_leng", 4.0f);

    knob.mouseDown (qmtest::mouseEvent (knob, juce::ModifierKeys::rightButtonModifier));
    EXPECT_EQ (qmtest::openCallOut (rig.editor()), nullptr);

    // Sixty pixels upwards, a distance that would turn an ordinary rotary or vertical slider.
    knob.mouseDrag (qmtest::mouseEvent (knob, juce::ModifierKeys::leftButtonModifier, { 3.0f, -60.0f }));
    knob.mouseUp (qmtest::mouseEvent (knob, juce::ModifierKeys::noModifiers, { 3.0f, -60.0f }));
    EXPECT_EQ (qmtest::plainValue (rig.processor, "record_leng"), 4.0f);

    // The window sits over the editor and is sized from its height.
    auto* window = openLengthWindow (rig);
    ASSERT_NE (window, nullptr);
    EXPECT_EQ (window->getWidth(), (int) (0.25 * rig.editor().getHeight()));
    EXPECT_EQ (window->getHeight(), (int) (0.13 * rig.editor().getHeight()));
}

TEST (RecorderPanel, aLengthWindowOutlivingItsPanelChangesNothing)
{
    EditorRig rig;
    rig.open();
    auto& processor = rig.processor;
    qmtest::hostSet (processor, "record_leng", 3.0f);

    // A second panel on the same parameters, owned here so that it can be destroyed while the
    // editor stays open.
    auto panel = std::make_unique<QmPelo2_RecorderPanel> (processor.recData);
    rig.editor().addAndMakeVisible (*panel);
    panel->setAttachment (processor.getValueTreeState());
    panel->setBounds (0, 0, 300, 200);
    panel->lengthKnob.openResetCountWndw();

    auto* box = qmtest::openCallOut (rig.editor());
    // A safe pointer turns null when its component is deleted, so the window can be asked for
    // after the panel has gone without touching freed memory.
    juce::Component::SafePointer<QmRecLengCountWndw> window (qmtest::contentOf<QmRecLengCountWndw> (box));
    ASSERT_NE (window.getComponent(), nullptr);

    // Destroys the panel, and with it the knob the window writes to, while the window is still
    // open.
    panel.reset();

    // The box goes with the panel; a Return that still reaches the window writes nothing.
    if (auto* w = window.getComponent())
    {
        // Differs from the stored 3, so a write that got through would be seen at the end.
        w->getEditor().setText ("99", false);
        w->returnPressed();
    }

    qmtest::pumpMessages (50);
    EXPECT_EQ (window.getComponent(), nullptr);
    EXPECT_EQ (qmtest::plainValue (processor, "record_leng"), 3.0f);
}

TEST (RecorderPanel, minimisingStoresTheStateAndShowsTheVerticalTitle)
{
    EditorRig rig;
    rig.processor.uiStateTree.setProperty ("recpanel_fulmin", 1, nullptr);
    rig.open();
    auto& panel = recorderOf (rig);
    // Kept to judge the narrow strip against, and to prove that the second click restores the very
    // same width.
    const int fullWidth = panel.getWidth();
    ASSERT_TRUE (panel.fulMinButton.getToggleState());
    EXPECT_TRUE (panel.titleLabel.isVisible());
    EXPECT_FALSE (panel.verticalTitleLabel.isVisible());

    // A triggered click is posted as a message and not run at once, so the state can't be read
    // before the pump.
    panel.fulMinButton.triggerClick();
    qmtest::pumpMessages (20);
    EXPECT_EQ ((int) rig.processor.uiStateTree.getProperty ("recpanel_fulmin"), 0);
    EXPECT_TRUE (panel.verticalTitleLabel.isVisible());
    EXPECT_FALSE (panel.titleLabel.isVisible());
    EXPECT_FALSE (panel.armButton.isVisible());
    EXPECT_LT (panel.getWidth(), fullWidth / 2) << "the rack gave the strip its narrow place";
    EXPECT_TRUE (panel.getLocalBounds().contains (panel.verticalTitleLabel.getBounds()));
    EXPECT_TRUE (panel.getLocalBounds().contains (panel.fulMinButton.getBounds()));
    EXPECT_LT (panel.fulMinButton.getBottom(), panel.verticalTitleLabel.getY());

    panel.fulMinButton.triggerClick();
    qmtest::pumpMessages (20);
    EXPECT_EQ ((int) rig.processor.uiStateTree.getProperty ("recpanel_fulmin"), 1);
    EXPECT_FALSE (panel.verticalTitleLabel.isVisible());
    EXPECT_TRUE (panel.titleLabel.isVisible());
    EXPECT_EQ (panel.getWidth(), fullWidth);
}

TEST (RecorderPanel, theArmSwitchHidesWhileTheTransportRunsWithoutATake)
{
    EditorRig rig;
    rig.processor.uiStateTree.setProperty ("recpanel_fulmin", 1, nullptr);
    rig.open();
    auto& panel = recorderOf (rig);
    ASSERT_TRUE (panel.armButton.isVisible());

    // Declared after the rig and so destroyed before the processor; stopTransport below takes it
    // out of the processor in time.
    qmtest::PlayingHead head;
    rig.processor.setPlayHead (&head);
    rig.processor.prepareToPlay (qmtest::PlayingHead::sampleRate, 512);
    juce::AudioBuffer<float> audio (2, 512);
    juce::MidiBuffer midi;
    // One block with a running transport and the switch off is enough; the pump then lets the
    // panel pick up the change.
    rig.processor.processBlock (audio, midi);
    qmtest::pumpMessages (200);
    EXPECT_FALSE (panel.armButton.isVisible());

    stopTransport (rig.processor);
    qmtest::pumpMessages (200);
    EXPECT_TRUE (panel.armButton.isVisible());
}

TEST (RecorderPanel, aTakeEndsDisarmedAndItsIconDragsOutTheFile)
{
    // In place before the editor opens and destroyed after it, so that no drag can reach the real
    // desktop.
    qmtest::DesktopStandIn desktop;
    EditorRig rig;
    rig.processor.uiStateTree.setProperty ("recpanel_fulmin", 1, nullptr);
    rig.open();
    auto& panel = recorderOf (rig);
    // One bar, so that the take ends by its length while the transport is still running.
    qmtest::hostSet (rig.processor, "record_leng", 1.0f);
    EXPECT_FALSE (panel.dragItem.isVisible());

    panel.armButton.triggerClick();
    qmtest::pumpMessages (20);
    ASSERT_TRUE (rig.processor.recData.isArmed.load());
    ASSERT_EQ (qmtest::plainValue (rig.processor, "rec_arm"), 1.0f);

    // Five quarters: the one-bar take ends inside the last one.
    play (rig.processor, 120000);

    // The button, the parameter and the recorder's flag are checked apart, since each could be
    // left armed on its own.
    EXPECT_FALSE (panel.armButton.getToggleState());
    EXPECT_EQ (qmtest::plainValue (rig.processor, "rec_arm"), 0.0f);
    EXPECT_FALSE (rig.processor.recData.isArmed.load());
    EXPECT_TRUE (panel.dragItem.isVisible());
    EXPECT_TRUE (panel.hintLabel.isVisible());

    pressIcon (panel.dragItem, true);
    // Read before the second drag, which writes to the same path; otherwise the comparison below
    // would hold the file against itself.
    const auto firstBytes = bytesOf (juce::File (desktop.draggedFiles[0][0]));
    pressIcon (panel.dragItem, true);
    ASSERT_EQ (desktop.draggedFiles.size(), 2);
    const juce::File first (desktop.draggedFiles[0][0]), second (desktop.draggedFiles[1][0]);
    EXPECT_EQ (first.getFileName(), "file.mid");
    EXPECT_EQ (first, second) << "the instance's one file, written again";
    EXPECT_EQ (bytesOf (second), firstBytes);

    const auto bytes = bytesOf (first);
    const auto* b = static_cast<const juce::uint8*> (bytes.getData());
    // Fatal, because the comparisons below read at fixed offsets, up to byte 29, and would run
    // past a shorter block.
    ASSERT_GT (bytes.getSize(), 40u);
    const juce::uint8 header[] = { 'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, 1, 0x03, 0xc0, 'M', 'T', 'r', 'k' };
    EXPECT_EQ (memcmp (b, header, sizeof (header)), 0);
    // The tempo (500000) at delta 0 opens the track.
    const juce::uint8 tempo[] = { 0, 0xff, 0x51, 3, 0x07, 0xa1, 0x20 };
    // The track's events start at byte 22: the 18 bytes compared above, then four bytes of track
    // length, which are left out as they vary with the notes.
    EXPECT_EQ (memcmp (b + 22, tempo, sizeof (tempo)), 0) << juce::String::toHexString (b + 22, 30);
    const juce::uint8 end[] = { 0xff, 0x2f, 0 };
    EXPECT_EQ (memcmp (b + bytes.getSize() - 3, end, 3), 0);

    juce::MidiFile file;
    // The stream reads from the block without copying it, so the block has to outlive it.
    juce::MemoryInputStream in (bytes, false);
    ASSERT_TRUE (file.readFrom (in));
    ASSERT_EQ (file.getNumTracks(), 1);
    const auto& track = *file.getTrack (0);
    int open = 0, noteOns = 0;

    // The track name follows what the take holds at tick 0 (a note on the first step) and
    // comes before everything later.
    int name = -1;

    // Keeps the index of the last track name, or -1 if there is none. Index 0 is refused too, as
    // the tempo has to come first.
    for (int i = 0; i < track.getNumEvents(); ++i)
        if (track.getEventPointer (i)->message.isTrackNameEvent())
            name = i;

    ASSERT_GT (name, 0);
    EXPECT_EQ (track.getEventPointer (name)->message.getTextFromTextMetaEvent(), "MidiRec");
    EXPECT_EQ (track.getEventTime (name), 0.0);
    // The name is either the last event of all or followed by one after tick 0, so nothing at tick
    // 0 comes behind it.
    EXPECT_TRUE (name + 1 == track.getNumEvents() || track.getEventTime (name + 1) > 0.0);

    for (const auto* e : track)
    {
        // Covers note-offs as well: a note still sounding when the bar ends must be closed inside
        // it.
        EXPECT_LE (e->message.getTimeStamp(), 3839.0);

        if (e->message.isNoteOn())
        {
            ++open;
            ++noteOns;
        }
        else if (e->message.isNoteOff())
        {
            --open;
        }
    }

    EXPECT_GT (noteOns, 0);
    EXPECT_EQ (open, 0) << "every note-on has its note-off";

    // Removes the folder that the drags made for this instance, so the test leaves no take behind.
    first.getParentDirectory().deleteRecursively();

    // A reopened editor and another run record nothing: the switch stayed off.
    rig.close();
    rig.open();
    // The panel is fetched anew, as closing the editor destroyed the one referred to above.
    EXPECT_FALSE (recorderOf (rig).armButton.getToggleState());
    qmtest::renderProcessor (rig.processor, 20000, 512);
    EXPECT_FALSE (rig.processor.recData.isArmed.load());
    EXPECT_FALSE (rig.processor.getMainEngine().getRecorder().isTakeRunning());
}

TEST (RecorderPanel, theArmSwitchFollowsTheParameterAndArmsTheRecorderWithoutAnEditor)
{
    qmtest::TempHome home;
    Proc processor;

    // Ends on 1 so that the recorder stays armed for the take that follows.
    for (float v : { 1.0f, 0.0f, 1.0f })
    {
        qmtest::hostSet (processor, "rec_arm", v);
        EXPECT_EQ (processor.recData.isArmed.load(), v > 0.5f);
    }

    // A take handed over puts the switch back to off on the message thread.
    qmtest::renderProcessor (processor, 96000 * 129 / 128, 512);
    // The render above runs for 96750 samples, just over a bar; stopping the transport then makes
    // the recorder hand the take over.
    stopTransport (processor);
    // No message loop runs in this test, so the poll that resets the switch is called by hand.
    processor.timerCallback (Proc::pollTimer);
    EXPECT_EQ (qmtest::plainValue (processor, "rec_arm"), 0.0f);
    EXPECT_TRUE (processor.recData.isTakeReady.load());
}

// However often the icon is dragged, the instance keeps one file in one folder of its own;
// a click that starts no drag writes nothing.
TEST (RecorderPanel, tenDragsLeaveOneFileInTheInstancesFolderAndAClickWritesNothing)
{
    qmtest::DesktopStandIn desktop;
    EditorRig rig;
    auto& icon = openWithTheRecorderFull (rig).dragItem;
    // Worked out from the processor's folder name and not from a dragged path, so it can be
    // checked before anything is written.
    const auto folder = QmPelo2_TakesFolder::find().target.getChildFile (rig.processor.getTakeFolderName());

    pressIcon (icon, false);
    EXPECT_TRUE (desktop.draggedFiles.isEmpty());
    EXPECT_FALSE (folder.exists());

    for (int i = 0; i < 10; ++i)
        pressIcon (icon, true);

    ASSERT_EQ (desktop.draggedFiles.size(), 10);
    for (const auto& files : desktop.draggedFiles)
        EXPECT_EQ (files, juce::StringArray (folder.getChildFile ("file.mid").getFullPathName()));

    // The search is recursive and counts folders too, so a leftover temporary file or a numbered
    // copy would fail it.
    EXPECT_EQ (folder.findChildFiles (juce::File::findFilesAndDirectories, true).size(), 1);

    pressIcon (icon, false);
    EXPECT_EQ (desktop.draggedFiles.size(), 10);

    // Another instance has a folder of its own.
    qmtest::TempHome home;
    Proc other;
    EXPECT_NE (other.getTakeFolderName(), rig.processor.getTakeFolderName());

    folder.deleteRecursively();
}

// A take that cannot be written (the disk full or read-only, no folder of the user's alone)
// starts no drag: the recorder panel says why and where, in every place tried, and the file of
// an earlier drag stays as it was.
TEST (RecorderPanel, aTakeThatCannotBeWrittenIsSaidOnThePanelAndNotDragged)
{
    using Place = qmtest::TakesPlaces::Place;
    qmtest::DesktopStandIn desktop;
    // Built before the rig, so that the processor finds these places and not the user's own
    // folders.
    const qmtest::TakesPlaces ownPlaces;
    EditorRig rig;
    auto& icon = openWithTheRecorderFull (rig).dragItem;

    pressIcon (icon, true);
    ASSERT_EQ (desktop.draggedFiles.size(), 1);
    const juce::File earlier (desktop.draggedFiles[0][0]);
    const auto earlierBytes = bytesOf (earlier);
    // The file's folder belongs to the instance, and its parent is the takes folder. With nothing
    // in the way the runtime place is taken first.
    ASSERT_EQ (earlier.getParentDirectory().getParentDirectory(), ownPlaces.takesFolder (Place::runtimePlace));

    for (const auto& [fault, reason, remedy] :
         { std::tuple (qmtest::FailingFileSystem::Fault::noRoom, "there is no room left on the disk", "\nroom on that disk would make it usable"),
           std::tuple (qmtest::FailingFileSystem::Fault::readOnly, "the disk is read-only", "") })
    {
        // Lives for one pass of the loop, so each fault is lifted before the next one is set.
        const qmtest::FailingFileSystem failing (fault);
        pressIcon (icon, true);

        // Still the one drag from before the faults.
        EXPECT_EQ (desktop.draggedFiles.size(), 1) << "no drag starts";
        auto* message = qmtest::contentOf<QmMessageWindow> (qmtest::openCallOut (rig.editor()));
        ASSERT_NE (message, nullptr) << reason;
        juce::StringArray places;

        // The order in which the places are tried is the order in which the message names them.
        for (const auto p : { Place::runtimePlace, Place::cachePlace, Place::tempPlace })
            places.add (juce::String (reason) + ":\n" + ownPlaces.takesFolder (p).getFullPathName() + remedy);

        EXPECT_EQ (message->getMessage(), juce::String (DdMidiFileItem::couldNotWrite) + ":\n" + places.joinIntoString ("\n \n"));
        EXPECT_EQ (bytesOf (earlier), earlierBytes);
        // Closed before the next pass, so that the box found there belongs to the new fault.
        qmtest::closeCallOut (rig.editor());
    }

    QmPelo2_TakesFolder::remove (earlier);

    // No runtime folder, a cache folder every user may write into and a file at the takes
    // folder's name in the temporary folder: both are named, with why and what would help.
    {
        qmtest::TakesPlaces places;
        places.runtime.set (nullptr);
        ::chmod (places.base (qmtest::TakesPlaces::cachePlace).getFullPathName().toRawUTF8(), 0777);
        // A plain file takes the name, so no folder can be made there.
        places.takesFolder (qmtest::TakesPlaces::tempPlace).replaceWithText ("squatted");

        pressIcon (icon, true);
        EXPECT_EQ (desktop.draggedFiles.size(), 1);
        auto* message = qmtest::contentOf<QmMessageWindow> (qmtest::openCallOut (rig.editor()));
        ASSERT_NE (message, nullptr);
        // Only the two places that exist are named. The cache entry gives the base folder, whose
        // permissions are at fault; the temporary one gives the takes folder itself, where the
        // file stands.
        EXPECT_EQ (message->getMessage(), juce::String (DdMidiFileItem::couldNotWrite)
                                              + ":\nothers may write into the folder:\n"
                                              + places.base (qmtest::TakesPlaces::cachePlace).getFullPathName()
                                              + "\nevery user may write into it\n"
                                                "removing write for others from that folder (chmod o-w) would make it usable\n \n"
                                                "a file stands where a folder should be:\n"
                                              + places.takesFolder (qmtest::TakesPlaces::tempPlace).getFullPathName());
        qmtest::closeCallOut (rig.editor());
    }
}

// What earlier runs left goes when the plug-in starts: a drag folder no drag touched for more
// than a day, one left without its take, and a folder of the old naming in the temporary
// folder. A drag folder with a recent take stays.
TEST (RecorderPanel, aStartRemovesTakeFoldersOfEarlierRuns)
{
    using Place = qmtest::TakesPlaces::Place;
    // Has to exist before the processor, whose construction does the clearing under test.
    qmtest::TakesPlaces places;
    const auto now = juce::Time::getCurrentTime();

    const auto leave = [&] (const juce::File& folder, bool withTake, juce::RelativeTime age)
    {
        ASSERT_TRUE (QmSafeFileWriter::makeFolder (folder, 0700).wasOk());

        if (withTake)
            ASSERT_TRUE (folder.getChildFile ("file.mid").replaceWithText ("take"));

        // Set last, because writing the take into the folder would renew the folder's modification
        // time.
        ASSERT_TRUE (folder.setLastModificationTime (now - age));
    };

    const auto stale = places.takesFolder (Place::runtimePlace).getChildFile ("stale");
    const auto withoutTake = places.takesFolder (Place::cachePlace).getChildFile ("without-take");
    const auto recent = places.takesFolder (Place::tempPlace).getChildFile ("recent");
    const auto oldStyle = places.base (Place::tempPlace).getChildFile ("QM-Pelorin2-take-earlier");
    leave (stale, true, juce::RelativeTime::days (2));
    // Five minutes is far less than a day, so it's the missing take and not the age that makes
    // this folder go.
    leave (withoutTake, false, juce::RelativeTime::minutes (5));
    leave (recent, true, juce::RelativeTime::hours (1));
    leave (oldStyle, true, juce::RelativeTime::days (2));

    qmtest::TempHome home;
    Proc processor;
    // Checked right after construction and without waiting: the folders inside the takes places
    // must be gone by then.
    EXPECT_FALSE (stale.exists());
    EXPECT_FALSE (withoutTake.exists());
    EXPECT_TRUE (recent.getChildFile ("file.mid").existsAsFile());

    // The old naming is cleared separately, so its result is read after waiting for that work to
    // end.
    QmPelo2_TakesFolder::waitForClearing();
    EXPECT_FALSE (oldStyle.exists());
}
