#include "ModWindowRig.h"
#include "tests/gui/base/CallOuts.h"
#include "FailingFileSystem.h"

#include "gui/widgets/QmOverWritePresetWndw.h"

#include "DesktopStandIn.h"
#include "MenuRecorder.h"
#include "MouseEvents.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <optional>

namespace
{
using qmtest::ModWindowRig;

// A stream that takes a few bytes and then fails, as a full disk does.
const char* topEnvelope = "<mpe1><poinst1 xfactor=\"0\" yfactor=\"0\" breakflag=\"1\"/></mpe1>";

// Points the processor's preset folder at a temporary one, so listings and saves stay among the
// test's own files. The constructor's body runs after the members are built, so it may use folder
// although folder is declared after rig. Members are destroyed in reverse order, which means the
// rig goes last.
class EnvelopeEditor : public ::testing::Test
{
protected:
    EnvelopeEditor() { rig.processor.mpePresetFolder = folder.dir().getFullPathName(); }

    QmMPE_EnvPointsControlField& field (int u) { return rig.envelope (u).getEnvPanel().getField(); }

    // Saves unit u's envelope as a new file answered with chosen.
    void saveAs (int u, const juce::File& chosen)
    {
        // The menu item only opens a chooser. Nothing is saved until desktop.choose answers it, so
        // the assertion in between stops a missing chooser from being answered.
        rig.envelope (u).presetMenuHandler (QmModPresetStore::saveAsItem);
        ASSERT_NE (desktop.openChooser(), nullptr);
        desktop.choose (chosen);
    }

    ModWindowRig rig;
    qmtest::TempFolder folder;
    qmtest::DesktopStandIn desktop;
};

TEST_F (EnvelopeEditor, saveAsWritesTheUnitsTreeWithNameAndSpeedsInOrder)
{
    auto& panel = rig.envelope (0);
    // The text carries another unit's tag, mpe2. The file saved below must have mpe1, the tag of
    // the unit that saves it.
    field (0).setStateFromString ("<mpe2><poinst1 xfactor=\"0.1\" yfactor=\"0.9\" breakflag=\"1\"/>"
                                  "<poinst2 xfactor=\"0.6\" yfactor=\"0.2\" breakflag=\"0\"/></mpe2>");
    qmtest::setModParam (rig.processor, "mod1_mpenv_srate", 27.0f);

    // Chosen without an extension, and the file is expected to get ".qmmpe" added.
    saveAs (0, folder["Deep Bass"]);
    const auto& request = desktop.chooser (0).request;
    EXPECT_EQ (request.title, "save preset as...");
    EXPECT_EQ (request.start, folder.dir());
    EXPECT_EQ (request.wildcard, "*.qmmpe");

    const auto file = folder["Deep Bass.qmmpe"];
    const auto xml = juce::parseXML (file);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "mpe1");
    // The exact count shows that nothing else slips in. The loaded path, for one, is kept in the
    // unit's tree but not in the file.
    ASSERT_EQ (xml->getNumAttributes(), 4);
    const char* order[] = { "presetname", "loopspd_free", "loopspd_sync", "syncstate" };
    // Attributes are compared by position, because the order in the file is part of what is kept.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (xml->getAttributeName (i), order[i]);
    EXPECT_EQ (xml->getStringAttribute ("presetname"), "Deep Bass");
    EXPECT_DOUBLE_EQ (xml->getDoubleAttribute ("loopspd_free"), 0.5);
    // The file stores the synced speed one higher than the parameter: 27 becomes 28.
    EXPECT_EQ (xml->getIntAttribute ("loopspd_sync"), 28);
    EXPECT_EQ (xml->getIntAttribute ("syncstate"), 0);
    ASSERT_EQ (xml->getNumChildElements(), 2);
    EXPECT_EQ (xml->getChildElement (1)->getTagName(), "poinst2");
    EXPECT_EQ (xml->getChildElement (1)->getIntAttribute ("breakflag"), 0);

    EXPECT_EQ (panel.presets.presetName.toString(), "Deep Bass");
    EXPECT_EQ (panel.presets.currentPath, file.getFullPathName());
    // The store has the new name at once, but the button's text follows by message.
    qmtest::pumpMessages (20);
    EXPECT_EQ (panel.getPresetBar().getNameButton().getButtonText(), "Deep Bass");

    // The name and path travel in the unit's tree.
    panel.updateValueTree();
    EXPECT_EQ (rig.processor.mpeData[0].getPointTreeCopy()["presetname"].toString(), "Deep Bass");
    EXPECT_EQ (rig.processor.mpeData[0].getPointTreeCopy()["loadedpresetpath"].toString(), file.getFullPathName());

    // A foreign extension is kept and the right one appended, while the right extension in other
    // letter case is accepted as it is.
    const std::pair<const char*, const char*> names[] = { { "bass.txt", "bass.txt.qmmpe" }, { "bass.QMMPE", "bass.QMMPE" } };
    for (const auto& [chosen, written] : names)
    {
        saveAs (0, folder[chosen]);
        EXPECT_TRUE (folder[written].existsAsFile()) << chosen;
    }
}

TEST_F (EnvelopeEditor, aFileOfAnotherUnitLoadsItsPointsButNotItsSpeeds)
{
    field (2).setStateFromString ("<mpe3><poinst1 xfactor=\"0.3\" yfactor=\"0.4\" breakflag=\"1\"/></mpe3>");
    // Sync and free speed are moved away from unit 1's values before saving, so taking them over
    // on load would be noticed.
    qmtest::setModParam (rig.processor, "mod3_mpenv_sync", 1.0f);
    qmtest::setModParam (rig.processor, "mod3_mpenv_frate", 0.9f);
    saveAs (2, folder["from3"]);

    auto& panel = rig.envelope (0);
    // Building the menu also reads the folder into fileList. Without this the first preset item
    // would have no file behind it.
    panel.getMyPresetMenu();
    ASSERT_EQ (panel.presets.fileList, juce::StringArray (folder["from3.qmmpe"].getFullPathName()));
    panel.presetMenuHandler (QmModPresetStore::firstPresetItem);

    const auto points = field (0).getPoints();
    ASSERT_EQ (points.size(), 1u);
    EXPECT_FLOAT_EQ (points[0].x, 0.3f);
    EXPECT_EQ (panel.presets.presetName.toString(), "from3");
    // Unit 1 keeps sync off and its speed at 0.5, although the file was saved with sync on and
    // 0.9. The free speed slider therefore stays the visible one.
    EXPECT_EQ (qmtest::modParam (rig.processor, "mod1_mpenv_sync"), 0.0f);
    EXPECT_FLOAT_EQ (qmtest::modParam (rig.processor, "mod1_mpenv_frate"), 0.5f);
    EXPECT_FALSE (panel.getSyncSpeedBox().isVisible());
    EXPECT_TRUE (panel.getFreeSpeedSlider().isVisible());

    // A file that is not an envelope changes nothing and says so.
    folder["junk.qmmpe"].replaceWithText ("<steplfo3 presetname=\"x\"/>");
    // The folder is read again because the junk file was added after the last listing.
    panel.getMyPresetMenu();
    // A preset's item id is firstPresetItem plus its index in fileList.
    panel.presetMenuHandler (QmModPresetStore::firstPresetItem + panel.presets.fileList.indexOf (folder["junk.qmmpe"].getFullPathName()));
    EXPECT_EQ (rig.message(), juce::String (QmModPresetStore::couldNotRead) + ":\n" + folder["junk.qmmpe"].getFullPathName());
    EXPECT_FLOAT_EQ (field (0).getPoints()[0].x, 0.3f);
    // A failed load must also leave the current path alone, since "Save" and the arrows go on from
    // it.
    EXPECT_EQ (panel.presets.currentPath, folder["from3.qmmpe"].getFullPathName());
}

TEST_F (EnvelopeEditor, theMenuListsSubFoldersFirstAndTheArrowsWrap)
{
    for (const char* path : { "a.qmmpe", "Bass/b.qmmpe", "Bass/Deep/c.qmmpe" })
    {
        folder[path].getParentDirectory().createDirectory();
        // The stored name is the whole relative path, which differs from the file name. The test
        // can thus tell menu texts, taken from file names, from the preset name, read out of the
        // file.
        folder[path].replaceWithText (juce::String ("<mpe1 presetname=\"") + path + "\"><poinst1 xfactor=\"0.5\" yfactor=\"0.5\" breakflag=\"1\"/></mpe1>");
    }

    auto& panel = rig.envelope (0);
    qmtest::MenuRecorder menus;
    panel.openPresetMenu (&panel.getPresetBar().getNameButton());
    ASSERT_EQ (menus.count(), 1);

    std::vector<std::pair<juce::String, int>> top;
    // The iterator does not enter sub-menus. They are entered with id 0 so the comparison does not
    // depend on whatever id they carry.
    for (juce::PopupMenu::MenuItemIterator it (menus.lastMenu(), false); it.next();)
        top.push_back ({ it.getItem().isSeparator ? "-" : it.getItem().text,
                         it.getItem().subMenu != nullptr ? 0 : it.getItem().itemID });

    const std::vector<std::pair<juce::String, int>> expected {
        { "Save", 1000 }, { "Save as...", 1001 }, { "Copy to Clipboard", 1002 }, { "Paste From Clipboard", 1003 }, { "-", 0 },
        { "Bass", 0 }, { "Deep", 0 }, { "a", 1008 }, { "-", 0 }, { "Open Preset Folder", 1004 }, { "Set Preset Folder", 1005 },
    };
    // "Deep" appears beside "Bass" and not inside it, although its folder is nested. Files are
    // numbered from 1006 with those in sub-folders first, so "a" comes last at 1008.
    EXPECT_EQ (top, expected);

    const auto items = menus.items();
    const auto idOf = [&] (const char* text)
    {
        for (const auto& i : items)
            if (i.text == text)
                return i.id;
        // No item has this id, so a missing text fails the comparison instead of matching by
        // chance.
        return -1;
    };
    EXPECT_EQ (idOf ("b"), 1006);
    EXPECT_EQ (idOf ("c"), 1007);

    // Chosen through the menu: "a", the last entry; ">" wraps to the first and "<" back.
    menus.choose (1008);
    EXPECT_EQ (panel.presets.presetName.toString(), "a.qmmpe");
    // "a" is the last of three files, so one step forward lands on the first, and one step back
    // from there returns to the last.
    panel.buttonClicked (&panel.getPresetBar().getNextButton());
    EXPECT_EQ (panel.presets.presetName.toString(), "Bass/b.qmmpe");
    panel.buttonClicked (&panel.getPresetBar().getPreviousButton());
    EXPECT_EQ (panel.presets.presetName.toString(), "a.qmmpe");
}

TEST_F (EnvelopeEditor, savingOverKeepsTheOldFileWhenTheWriteFailsAndSaysSo)
{
    auto& panel = rig.envelope (0);
    saveAs (0, folder["keep"]);
    const auto file = folder["keep.qmmpe"];
    // The old content is noted before the envelope changes, so a successful save must give a
    // different text.
    const auto before = file.loadFileAsString();
    field (0).setStateFromString (topEnvelope);

    // "Save" asks "Overwrite existing file?" with "OK" and "Cancel"; "Cancel" writes nothing.
    panel.presetMenuHandler (QmModPresetStore::saveItem);
    auto* question = qmtest::contentOf<QmOverWritePresetWndw> (qmtest::openCallOut (rig.editor()));
    ASSERT_NE (question, nullptr);
    // Just these two answers are offered, so the question gives no way to pick a different file.
    EXPECT_EQ (question->getChoices(), QmOverWritePresetWndw::Choices::okOrCancel);
    question->getSecondButton().triggerClick();
    // Both the posted click and the closing of the box need messages to run.
    qmtest::pumpMessages (30);
    EXPECT_EQ (qmtest::openCallOut (rig.editor()), nullptr);
    EXPECT_EQ (file.loadFileAsString(), before);
    EXPECT_EQ (desktop.openChooser(), nullptr) << "no way to another file";

    // Held in an optional so the fault can be lifted in the middle of the test by reset().
    std::optional<qmtest::FailingFileSystem> diskFull (std::in_place, qmtest::FailingFileSystem::Fault::noRoom);
    panel.presetMenuHandler (QmModPresetStore::saveItem);
    // The answer goes straight to the panel, without a click in the box.
    panel.calloutBoxButtonIsClicked (QmOverWritePresetWndw::overwriteAnswer);   // "OK"
    EXPECT_EQ (rig.message(), juce::String (QmModPresetStore::couldNotSave) + ":\nthere is no room left on the disk:\n" + file.getFullPathName());
    EXPECT_EQ (file.loadFileAsString(), before);
    // A failed write must leave no half-written or temporary file beside the preset.
    EXPECT_EQ (folder.entries(), juce::StringArray ("keep.qmmpe"));

    diskFull.reset();
    // With room on the disk again, the same save goes through without "Save" being chosen a second
    // time.
    panel.calloutBoxButtonIsClicked (0);
    EXPECT_NE (file.loadFileAsString(), before);
    EXPECT_EQ (juce::parseXML (file)->getStringAttribute ("presetname"), "keep");

    // Without a preset folder "Save as..." says the folder is missing.
    rig.processor.mpePresetFolder = {};
    // Without a current path "Save" has nothing to overwrite and goes the way of "Save as...",
    // which needs the preset folder.
    panel.presets.currentPath = {};
    panel.presetMenuHandler (QmModPresetStore::saveItem);
    EXPECT_EQ (rig.message(), QmModPresetStore::folderNotFound);
    EXPECT_EQ (desktop.openChooser(), nullptr);
}

TEST_F (EnvelopeEditor, theClipboardCarriesPointsButNotTheNameAndRefusesOtherText)
{
    auto& one = rig.envelope (0);
    field (0).setStateFromString ("<mpe1><poinst1 xfactor=\"0.25\" yfactor=\"0.75\" breakflag=\"0\"/></mpe1>");
    one.presets.presetName = "Lead";
    one.presetMenuHandler (QmModPresetStore::copyItem);
    // The copied text does carry the name. It is the paste that leaves the receiving unit's name
    // as it was.
    EXPECT_TRUE (desktop.clipboard.contains ("presetname=\"Lead\""));
    EXPECT_FALSE (desktop.clipboard.contains ("loopspd"));

    auto& two = rig.envelope (1);
    two.presets.presetName = "Pad";
    two.presetMenuHandler (QmModPresetStore::pasteItem);
    // The count is asserted first because the next lines index the first point.
    ASSERT_EQ (field (1).getNumPoints(), 1);
    EXPECT_FLOAT_EQ (field (1).getPoints()[0].x, 0.25f);
    EXPECT_FALSE (field (1).getPoints()[0].isBreak);
    EXPECT_EQ (two.presets.presetName.toString(), "Pad");

    // Text that is not XML, XML with a foreign tag and another modulator's preset are refused with
    // the same message.
    for (const char* text : { "not xml", "<a/>", "<steplfo presetname=\"x\"><stepwave/></steplfo>" })
    {
        desktop.clipboard = text;
        two.presetMenuHandler (QmModPresetStore::pasteItem);
        EXPECT_EQ (rig.message(), "Clipboard holds no envelope") << text;
        // A refused paste must leave the points from the earlier, valid paste in place.
        EXPECT_FLOAT_EQ (field (1).getPoints()[0].x, 0.25f) << text;
    }
}

TEST_F (EnvelopeEditor, anEnvelopeAtTheTopDrivesTheUnitAndClearSilencesIt)
{
    auto& panel = rig.envelope (0);
    field (0).setStateFromString (topEnvelope);
    // Called by hand, so the check does not depend on when the field's timer would fire.
    field (0).timerCallback (QmMPE_EnvPointsControlField::sampleTimer);
    // yfactor is measured from the top edge, so a point at 0 gives full level, 1.
    EXPECT_NEAR (rig.levelAfterAWhile (0), 1.0f, 0.02f);

    panel.buttonClicked (&panel.getActionButton (1));   // "C"
    field (0).timerCallback (QmMPE_EnvPointsControlField::sampleTimer);
    EXPECT_NEAR (rig.levelAfterAWhile (0), 0.0f, 0.02f);
    // Clearing also drops the preset's name. The button shows the new one only after messages have
    // run, as after a save.
    EXPECT_EQ (panel.presets.presetName.toString(), "init*");
    qmtest::pumpMessages (20);
    EXPECT_EQ (panel.getPresetBar().getNameButton().getButtonText(), "init*");
}

// A point dragged to the top and let go, then at once (no message in between) the window
// shows another unit, or the editor closes: the unit's envelope, a state saved then and the
// unit's output all have the moved point.
TEST_F (EnvelopeEditor, aMovedPointIsTheUnitsAtOnceWhateverComesRightAfter)
{
    enum class Then { otherUnit, editorClosed };

    for (const auto then : { Then::otherUnit, Then::editorClosed })
    {
        SCOPED_TRACE (then == Then::otherUnit ? "other unit" : "editor closed");

        // The pass that closes the editor leaves none behind. Opening on demand lets the two
        // passes run in either order.
        if (rig.opened == nullptr)
            rig.open();

        // Called for its effect: the previous pass may have left another unit showing.
        rig.envelope (0);
        auto& f = field (0);
        f.clearAllPoints();
        f.timerCallback (QmMPE_EnvPointsControlField::sampleTimer);
        // Clearing leaves a single point at level 0. Asserting this silence first means the full
        // level at the end can only come from the move.
        ASSERT_NEAR (rig.levelAfterAWhile (0), 0.0f, 0.02f);

        // The framework's dragger moves the point; the release on it reaches the field.
        auto* point = f.getPointComponent (0);
        // Moves the point's centre to the field's top left corner, so its yfactor should become 0.
        point->setCentrePosition (0, 0);
        // getEventRelativeTo converts the position but keeps the point as the original component,
        // as when a child's mouse event reaches a listening parent.
        f.mouseUp (qmtest::mouseEvent (*point, juce::ModifierKeys::noModifiers).getEventRelativeTo (&f));

        // No messages may be pumped between the release and this step, or an update that arrives
        // late would go unnoticed.
        if (then == Then::otherUnit)
            rig.show (1, 3);
        else
            rig.close();

        // The top edge, within half a pixel (the point's centre).
        const auto tree = rig.processor.mpeData[0].getPointTreeCopy();
        // Asserted because a missing child would read as an empty value, which converts to 0 and
        // would pass the next check.
        ASSERT_EQ (tree.getNumChildren(), 1);
        EXPECT_NEAR ((double) tree.getChild (0)["yfactor"], 0.0, 0.01);

        juce::MemoryBlock saved;
        // The state is loaded into a second processor, which shows that the moved point was
        // already in what was saved.
        rig.processor.getStateInformation (saved);
        Qmpelorin2AudioProcessor loaded;
        loaded.setStateInformation (saved.getData(), (int) saved.getSize());
        const auto loadedTree = loaded.mpeData[0].getPointTreeCopy();
        ASSERT_EQ (loadedTree.getNumChildren(), 1);
        EXPECT_NEAR ((double) loadedTree.getChild (0)["yfactor"], 0.0, 0.01);

        // The field's timer is not called after the move here, so the release or the switch must
        // have brought the point to the unit.
        EXPECT_NEAR (rig.levelAfterAWhile (0), 1.0f, 0.02f);
    }
}

TEST_F (EnvelopeEditor, controlsFollowTheirParametersAndTheBarFollowsThePlayPosition)
{
    auto& panel = rig.envelope (0);
    EXPECT_EQ (panel.getSyncSpeedBox().getNumItems(), 28);

    qmtest::setModParam (rig.processor, "mod1_mpenv_sync", 1.0f);
    // The controls swap as soon as the parameter changes, with no messages pumped in between.
    EXPECT_TRUE (panel.getSyncSpeedBox().isVisible());
    EXPECT_FALSE (panel.getFreeSpeedSlider().isVisible());
    EXPECT_EQ (panel.getSyncSpeedBox().getBounds(), panel.getFreeSpeedSlider().getBounds());

    // The two ends of the 28 speeds, values 0 and 27, catch a list that is shifted by one.
    for (const auto& [value, text] : { std::pair { 0.0f, "1/64" }, std::pair { 27.0f, "32/1" } })
    {
        qmtest::setModParam (rig.processor, "mod1_mpenv_srate", value);
        EXPECT_EQ (panel.getSyncSpeedBox().getText(), text);
    }

    auto& bar = panel.getEnvPanel().getPosBar();
    // The position is a fraction of the envelope's length, so 0.5 fills half the bar's width.
    rig.processor.mpeData[0].positionValue = 0.5;
    bar.timerCallback (QmMPE_PosBar::pollTimer);
    EXPECT_FLOAT_EQ (bar.getFilledRect().getWidth(), 0.5f * (float) bar.getWidth());

    // A position beyond the end is held at 1, so the filled part stops at the bar's right edge.
    rig.processor.mpeData[0].positionValue = 1.7;
    bar.timerCallback (QmMPE_PosBar::pollTimer);
    EXPECT_FLOAT_EQ (bar.getFilledRect().getRight(), (float) bar.getWidth()) << "nothing past the bar's end";

    // Another type shown: the bar keeps what it had.
    rig.show (0, 0);
    // The position changes while another type is showing, and the poll must not take it over. The
    // bar still holds 1, the limited value from the step before.
    rig.processor.mpeData[0].positionValue = 0.1;
    bar.timerCallback (QmMPE_PosBar::pollTimer);
    EXPECT_FLOAT_EQ (bar.getPosition(), 1.0f);
}
} // namespace
