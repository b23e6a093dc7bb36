/*
 * Drives the snapshot page inside a real editor: copying by drag and drop, the row's tie to the
 * host parameter "snapshot_snap", the right-click learn menu and the label of the trigger keys.
 * Each test opens its own EditorRig, writes parameters as a host would, pumps the message loop so
 * that listeners and call-outs catch up, and then reads widgets, parameters or rendered notes.
 * Buttons and parameter values count snapshots from 0, while drag descriptions and the texts shown
 * count from 1.
 */
#include "tests/gui/base/CallOuts.h"
#include "tests/gui/seq/SeqFrameRig.h"
#include "tests/plugin/PlayingHost.h"

#include "MenuRecorder.h"
#include "MouseEvents.h"
#include "gui/perform/QmPelo2_SnapMainPanel.h"
#include "gui/editor/QmPelo2_SeqModeMainPanel.h"

#include <gtest/gtest.h>

namespace
{
using qmtest::EditorRig;
using Confirm = SnapButtonBase::QmConfirmWndw;

// The page as the frame shows it once its bottom tab is chosen (only the chosen page is in
// the editor).
QmPelo2_SnapMainPanel& pageOf (EditorRig& rig)
{
    auto* page = rig.frame().getSnapMainPanel();
    auto& tabs = rig.frame().getBottomTabs();

    // The tab is found by its content rather than by a fixed index, and is left alone when already
    // current, so a test may call this repeatedly.
    for (int i = 0; i < tabs.getNumTabs(); ++i)
        if (tabs.getTabContentComponent (i) == page && tabs.getCurrentTabIndex() != i)
            tabs.setCurrentTabIndex (i, true);

    return *page;
}

// What the framework hands a target when a snapshot button is dropped on it.
juce::DragAndDropTarget::SourceDetails dropOf (const juce::String& description, juce::Component& source)
{
    return { description, &source, { 3, 3 } };
}

// Takes the index from 0. The pump matters to fillPitches, which writes pitches right afterwards
// and needs them to land in the newly selected snapshot.
void select (Qmpelorin2AudioProcessor& p, int snapshot)
{
    qmtest::hostSet (p, "snapshot_snap", (float) snapshot);
    qmtest::pumpMessages (30);
}

// Gives snapshot `snapshot` of "Acid" all sixteen pitches `pitch`.
void fillPitches (Qmpelorin2AudioProcessor& p, int snapshot, float pitch)
{
    select (p, snapshot);

    for (int s = 1; s <= 16; ++s)
        qmtest::hostSet (p, "seq_pitch" + juce::String (s), pitch);

    qmtest::pumpMessages (30);
}

// Keeps only the note numbers, in order, so two renderings compare equal whatever their timing and
// velocity.
std::vector<int> notesPlayed (Qmpelorin2AudioProcessor& p)
{
    std::vector<int> notes;

    for (const auto& n : qmtest::renderNoteOns (p, 48000))
        notes.push_back (n.note);

    return notes;
}

// Calls itemDropped directly, so the interest check that the framework makes before a drop does
// not run here. The returned window lives in the call-out: don't use it once that has closed.
Confirm* dropAndAsk (EditorRig& rig, int from, int onto)
{
    auto& row = pageOf (rig).snapshotButton;
    auto& target = row.getButton (onto);
    target.itemDropped (dropOf (SnapButtonBase::descriptionFor (from), row.getButton (from)));
    return qmtest::contentOf<Confirm> (qmtest::openCallOut (rig.editor()));
}
} // namespace

TEST (SnapPage, aDropAsksAndOnlyOkCopies)
{
    EditorRig rig;
    rig.open();
    // Source and target get different pitches so that a copy can be told from no copy, and
    // snapshot 0 is selected afterwards so that neither of them is the live one.
    fillPitches (rig.processor, 2, 7.0f);
    fillPitches (rig.processor, 6, 3.0f);
    select (rig.processor, 0);

    // Cancel, and a click outside the box, copy nothing.
    auto* window = dropAndAsk (rig, 2, 6);
    ASSERT_NE (window, nullptr);
    // The text counts from 1: indices 2 and 6 read 3 and 7.
    EXPECT_EQ (window->message, "Copy Snapshot from 3 into 7 ?");
    // The product is truncated: an editor 1140 wide gives 262.2, so 262.
    EXPECT_EQ (window->getWidth(), (int) (0.23 * rig.editor().getWidth()));
    // triggerClick only posts the click, so the loop has to run before its effect can be seen.
    window->cancelButton.triggerClick();
    qmtest::pumpMessages (30);
    EXPECT_EQ (qmtest::openCallOut (rig.editor()), nullptr);

    ASSERT_NE (dropAndAsk (rig, 2, 6), nullptr);
    qmtest::openCallOut (rig.editor())->dismiss();
    qmtest::pumpMessages (30);
    // Unit 6 is the target and pitch[0] its step 1; it still holds its own 3 after both refusals.
    EXPECT_FLOAT_EQ (rig.processor.acidSeqData.getUnit (6).pitch[0].value.load(), 3.0f);

    // OK copies: selecting 7 then plays what 3 plays.
    window = dropAndAsk (rig, 2, 6);
    ASSERT_NE (window, nullptr);
    window->okButton.triggerClick();
    qmtest::pumpMessages (30);
    EXPECT_EQ (qmtest::openCallOut (rig.editor()), nullptr);

    select (rig.processor, 2);
    const auto fromThree = notesPlayed (rig.processor);
    select (rig.processor, 6);
    EXPECT_EQ (notesPlayed (rig.processor), fromThree);
    // Two empty lists would also be equal, so this makes sure that the comparison above had notes
    // to compare.
    ASSERT_FALSE (fromThree.empty());
}

// The target is the selected snapshot, so the copied values have to reach the live parameters too,
// not just the stored data.
TEST (SnapPage, aCopyOntoTheSelectedSnapshotShowsAtOnce)
{
    EditorRig rig;
    rig.open();
    fillPitches (rig.processor, 2, 9.0f);
    select (rig.processor, 0);
    // Were the pitch 9 already, the checks after the copy would prove nothing.
    ASSERT_NE (qmtest::plainValue (rig.processor, "seq_pitch1"), 9.0f);

    auto* window = dropAndAsk (rig, 2, 0);
    ASSERT_NE (window, nullptr);
    window->okButton.triggerClick();
    qmtest::pumpMessages (30);
    EXPECT_EQ (qmtest::plainValue (rig.processor, "seq_pitch1"), 9.0f);
    EXPECT_EQ (qmtest::plainValue (rig.processor, "seq_pitch16"), 9.0f);
}

TEST (SnapPage, buttonsTakeOnlyOtherSnapshotsAndShortDragsStartNothing)
{
    EditorRig rig;
    rig.open();
    auto& row = pageOf (rig).snapshotButton;
    auto& seven = row.getButton (6);

    struct Case
    {
        const char* description;
        bool interested;
    };

    // Index 6 is the button for "snap7", so that description is its own and is refused. 12 is
    // accepted and 13 is not, which fixes the upper end of the range; "Mod1" and the empty text
    // name no snapshot.
    for (const auto& c : { Case { "snap3", true }, Case { "snap7", false }, Case { "snap12", true }, Case { "snap13", false },
                           Case { "Mod1", false }, Case { "", false } })
        EXPECT_EQ (seven.isInterestedInDragSource (dropOf (c.description, row.getButton (0))), c.interested) << c.description;

    // "snap3" was accepted above, so only the disabled state can be the cause of the refusal.
    seven.setEnabled (false);
    EXPECT_FALSE (seven.isInterestedInDragSource (dropOf ("snap3", row.getButton (0))));
    seven.setEnabled (true);

    // A foreign description dropped anyway opens nothing.
    seven.itemDropped (dropOf ("Mod2", row.getButton (0)));
    EXPECT_EQ (qmtest::openCallOut (rig.editor()), nullptr);

    // A slip right after the press is no drag.
    auto& three = row.getButton (2);
    three.mouseDrag (qmtest::mouseEvent (three, juce::ModifierKeys::leftButtonModifier, { 30.0f, 3.0f }));
    // The frame is asked because it is the drag container, where a started drag would be
    // registered.
    EXPECT_FALSE (rig.frame().isDragAndDropActive());
}

TEST (SnapPage, theRowFollowsTheHostWithoutWritingBack)
{
    EditorRig rig;
    rig.open();
    auto& row = pageOf (rig).snapshotButton;
    qmtest::WriteCounter writes (rig.processor, "snapshot_snap");

    qmtest::hostSet (rig.processor, "snapshot_snap", 5.0f);
    // Long enough for a write back from the row to arrive and be counted.
    qmtest::pumpMessages (200);
    EXPECT_TRUE (row.getButton (5).getToggleState());
    EXPECT_FALSE (row.getButton (0).getToggleState());
    // The one write is the host's own; an echo from the row would make it 2. The click below then
    // adds exactly one more.
    EXPECT_EQ (writes.writes, 1);

    // A click selects through the parameter.
    qmtest::click (row.getButton (8));
    EXPECT_EQ (qmtest::plainValue (rig.processor, "snapshot_snap"), 8.0f);
    EXPECT_EQ (writes.writes, 2);
}

TEST (SnapPage, rightClickOffersLearnForTheSnapshotParameter)
{
    EditorRig rig;
    rig.open();
    // Created before the press, so that it is there to record the menu the press opens.
    qmtest::MenuRecorder menus;
    auto& button = pageOf (rig).snapshotButton.getButton (3);
    button.mouseDown (qmtest::mouseEvent (button, juce::ModifierKeys::rightButtonModifier));
    ASSERT_EQ (menus.count(), 1);

    juce::StringArray texts;
    for (const auto& i : menus.items())
        if (! i.separator)
            texts.add (i.text);

    EXPECT_EQ (texts, juce::StringArray ({ "Midi Learn", "Midi UnLearn", "Assigned CC: --" }));
    menus.choose (1);
    // The button is that of index 3, yet learning concerns the one parameter which the whole row
    // shares.
    EXPECT_EQ (button.paramId, "snapshot_snap");
    EXPECT_TRUE (rig.processor.midiLearnArmed.load());
}

TEST (SnapPage, theKeyRangeFollowsTheNoteMapAndTheMidiSwitch)
{
    EditorRig rig;
    rig.open();
    auto& page = pageOf (rig);
    EXPECT_EQ (page.trigNoteLabel.getText(), "C1 to B1");

    // The range is cut off at the last MIDI note: 120 is C8 and 127 is G8, so eight keys remain
    // instead of the twelve from C1 to B1. No messages are pumped, so the label has to follow the
    // property within the call.
    rig.processor.midiMapTree.setProperty ("midimap_snap", 120, nullptr);
    EXPECT_EQ (page.trigNoteLabel.getText(), "C8 to G8");

    // The text has changed while the label was hidden; its visibility depends on the MIDI switch
    // alone.
    EXPECT_FALSE (page.trigNoteLabel.isVisible());
    qmtest::click (page.midiCtrlButton);
    EXPECT_EQ (qmtest::plainValue (rig.processor, "snapshot_snapmidi"), 1.0f);
    EXPECT_TRUE (page.trigNoteLabel.isVisible());
    qmtest::click (page.midiCtrlButton);
    EXPECT_FALSE (page.trigNoteLabel.isVisible());
}
