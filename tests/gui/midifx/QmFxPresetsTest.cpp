/*
 * Checks saving and loading of presets for single effects and for the whole rack, along with the
 * rack's lock and its stored scroll position. Menus and the file chooser are replaced by
 * recorders, so a test opens a menu, answers it by item ID and then inspects the file on disk or
 * the parameters. Building a menu also refreshes the list of preset files, and the load handlers
 * take an index into that list, so the menu must be built after a file is written. Tests with bad
 * files set values that differ from those in the file first, so that even a partly applied file
 * would be noticed.
 */
#include "RackRig.h"

#include "gui/logic/QmMidiFxTypes.h"

#include "DesktopStandIn.h"
#include "FailingFileSystem.h"
#include "MenuRecorder.h"

#include <gtest/gtest.h>

#include <optional>

#include <unistd.h>

namespace
{
using qmtest::RackRig;

// Index 0 holds the octave folder and index 10 the rack's. The indices for the other effects come
// from QmMidiFxTypes::folderIndex().
juce::File octaveFolder (RackRig& rig) { return juce::File (rig.processor.midiFxPresetFolders[0]); }
juce::File rackFolder (RackRig& rig) { return juce::File (rig.processor.midiFxPresetFolders[10]); }

// Opens a header or rack menu through its button and answers it.
void chooseFromMenu (qmtest::MenuRecorder& menus, juce::Button& button, int itemId)
{
    // Runs the button's handler directly, without the message loop. The count check makes sure
    // that a menu has been recorded before it is answered.
    button.onClick();
    ASSERT_GT (menus.count(), 0);
    menus.choose (itemId);
}

TEST (EffectPresets, saveAsCreatesTheFolderAndWritesTheWholeState)
{
    RackRig rig;
    qmtest::DesktopStandIn desktop;
    qmtest::MenuRecorder menus;
    auto& oct = rig.octave();
    // The folder must be missing at the start, or the test would not show that saving creates it.
    ASSERT_FALSE (octaveFolder (rig).exists());
    EXPECT_TRUE (octaveFolder (rig).getFullPathName().endsWith ("QM-MidiFX/Octave"));

    rig.setParam ("fx_oct", 1.0f);
    rig.setParam ("fx_oct_modsrc1", 2.0f);
    rig.setParam ("fx_oct_moddep1", 0.5f);
    rig.setParam ("fx_oct_modsrc2", 7.0f);
    rig.setParam ("fx_oct_moddep2", -0.75f);
    oct.powerButton.setToggleState (false, juce::sendNotification);

    // Item 1001 is "save as" in the effect menus and in the rack menu. It only opens the chooser;
    // the file is written once the chooser is answered.
    chooseFromMenu (menus, oct.menuButton, 1001);
    ASSERT_NE (desktop.openChooser(), nullptr);
    EXPECT_EQ (desktop.openChooser()->request.title, "save preset as...");
    EXPECT_EQ (desktop.openChooser()->request.wildcard, "*.midifxoct");
    EXPECT_EQ (desktop.openChooser()->request.start, octaveFolder (rig));
    // Given without an extension; the effect's own is added, which makes it "lead.midifxoct".
    desktop.choose (octaveFolder (rig).getChildFile ("lead"));

    const auto file = octaveFolder (rig).getChildFile ("lead.midifxoct");
    ASSERT_TRUE (file.existsAsFile());
    const auto xml = juce::parseXML (file);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "MidiFX_Octave");
    EXPECT_EQ (xml->getStringAttribute ("presetname"), "lead");
    // Power is stored under this name for the octave effect as well. It is 0 because the button
    // was switched off above.
    EXPECT_EQ (xml->getIntAttribute ("fx_harm_onoff"), 0);
    EXPECT_EQ (xml->getIntAttribute ("minimized"), 0);
    EXPECT_EQ (xml->getDoubleAttribute ("fx_oct"), 1.0);
    EXPECT_EQ (xml->getDoubleAttribute ("fx_oct_modsrc2"), 7.0);
    EXPECT_NEAR (xml->getDoubleAttribute ("fx_oct_moddep2"), -0.75, 1e-6);
    EXPECT_TRUE (xml->hasAttribute ("fx_oct_modsrc1") && xml->hasAttribute ("fx_oct_moddep1"));

    // Everything changes, then the preset brings it back.
    oct.initialize();
    // The file says minimized 0, so the panel is minimised first; otherwise the check after
    // loading would pass without the file being applied.
    oct.minimizeButton.setToggleState (true, juce::sendNotification);
    // Preset files start at item 1006 in an effect's menu, and "lead" is the only one so far.
    chooseFromMenu (menus, oct.menuButton, 1006);
    EXPECT_EQ (rig.param ("fx_oct"), 1.0f);
    EXPECT_EQ (rig.param ("fx_oct_modsrc1"), 2.0f);
    EXPECT_NEAR (rig.param ("fx_oct_moddep1"), 0.5f, 1e-6);
    EXPECT_EQ (rig.param ("fx_oct_modsrc2"), 7.0f);
    EXPECT_NEAR (rig.param ("fx_oct_moddep2"), -0.75f, 1e-6);
    EXPECT_FALSE (oct.isPowerOn());
    EXPECT_FALSE (oct.isMinimised());
    EXPECT_EQ (oct.presets.currentPath, file.getFullPathName());

    // A name with another extension keeps it and gets the effect's.
    chooseFromMenu (menus, oct.menuButton, 1001);
    desktop.choose (octaveFolder (rig).getChildFile ("lead.txt"));
    const auto txt = octaveFolder (rig).getChildFile ("lead.txt.midifxoct");
    ASSERT_TRUE (txt.existsAsFile());
    // Only the effect's extension is taken off for the preset name, so ".txt" stays part of it.
    EXPECT_EQ (juce::parseXML (txt)->getStringAttribute ("presetname"), "lead.txt");
}

TEST (EffectPresets, theMenuListsSubFoldersFirstThenTheFolderItself)
{
    RackRig rig;
    qmtest::MenuRecorder menus;
    const auto dir = octaveFolder (rig);

    // Created out of order, with one file in a sub-folder and one with another effect's extension,
    // so that sorting, grouping and filtering all show in the result.
    for (const char* name : { "b.midifxoct", "a.midifxoct", "x/c.midifxoct", "other.midifxtp" })
    {
        dir.getChildFile (name).getParentDirectory().createDirectory();
        dir.getChildFile (name).replaceWithText ("<MidiFX_Octave fx_oct=\"1\"/>");
    }

    const auto menu = rig.octave().getMyMenu();
    std::vector<std::pair<int, juce::String>> files;

    // The iterator goes into sub-menus here, because the presets sit below the top level.
    for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
        if (it.getItem().itemID >= 1006)
            files.emplace_back (it.getItem().itemID, it.getItem().text);

    // IDs follow the order of the list: c from the sub-folder x comes first with 1006, then a and
    // b in alphabetical order. The transpose file does not appear.
    EXPECT_EQ (files, (std::vector<std::pair<int, juce::String>> { { 1006, "c" }, { 1007, "a" }, { 1008, "b" } }));

    std::vector<int> ids;
    // Top level only this time. Separators and the entries that open sub-menus are skipped, which
    // leaves the fixed commands.
    for (juce::PopupMenu::MenuItemIterator it (menu, false); it.next();)
        if (! it.getItem().isSeparator && it.getItem().subMenu == nullptr)
            ids.push_back (it.getItem().itemID);

    EXPECT_EQ (ids, (std::vector<int> { 1000, 1001, 1002, 1003, 1004, 1005 }));

    // An empty path stands for an effect that has no preset folder.
    rig.processor.midiFxPresetFolders[0] = {};
    const auto bare = rig.octave().getMyMenu();
    juce::PopupMenu::MenuItemIterator first (bare, false);
    ASSERT_TRUE (first.next());
    EXPECT_EQ (first.getItem().text, "Save") << "no folder, no preset sub-menu";
}

TEST (EffectPresets, aFailedOverwriteKeepsTheOldFileAndSaysSo)
{
    RackRig rig;
    qmtest::MenuRecorder menus;
    auto& oct = rig.octave();
    const auto file = octaveFolder (rig).getChildFile ("keep.midifxoct");
    file.getParentDirectory().createDirectory();
    file.replaceWithText ("<MidiFX_Octave fx_oct=\"2\" fx_harm_onoff=\"1\" minimized=\"0\"/>");

    oct.getMyMenu();
    oct.presetLoadHandler (0);
    ASSERT_EQ (oct.presets.currentPath, file.getFullPathName());

    // Held in an optional so that the fault can be lifted with reset() halfway through the test.
    std::optional<qmtest::FailingFileSystem> readOnly (std::in_place, qmtest::FailingFileSystem::Fault::readOnly);
    // Differs from the 2 in the file, so a write that got through would change the text compared
    // below.
    rig.setParam ("fx_oct", -1.0f);
    // Button 0 of the call-out is "Overwrite". It saves to the current path, which the load above
    // has set.
    oct.calloutBoxButtonIsClicked (0);

    EXPECT_EQ (file.loadFileAsString(), "<MidiFX_Octave fx_oct=\"2\" fx_harm_onoff=\"1\" minimized=\"0\"/>");
    EXPECT_EQ (rig.message(), "Preset could not be saved:\nthe disk is read-only:\n" + file.getFullPathName());

    // "Save" on a listed current preset asks first; "Overwrite" then writes in place.
    readOnly.reset();
    // Choosing "Save" writes nothing yet; the file changes only with the button on the next line.
    chooseFromMenu (menus, oct.menuButton, 1000);
    oct.calloutBoxButtonIsClicked (0);
    EXPECT_EQ (juce::parseXML (file)->getDoubleAttribute ("fx_oct"), -1.0);

    // Root may write to a folder whatever its permission bits say, so the check would fail for
    // that user.
    if (geteuid() != 0)
    {
        // A folder the user may not write to keeps the file too.
        file.getParentDirectory().setReadOnly (true, false);
        rig.setParam ("fx_oct", 2.0f);
        oct.calloutBoxButtonIsClicked (0);
        // Write access has to come back before the rig's files can be removed or changed again.
        file.getParentDirectory().setReadOnly (false, false);
        EXPECT_EQ (juce::parseXML (file)->getDoubleAttribute ("fx_oct"), -1.0);
    }
}

TEST (EffectPresets, badFilesChangeNothingAndSaySo)
{
    RackRig rig;
    auto& oct = rig.octave();
    const auto dir = octaveFolder (rig);
    dir.createDirectory();

    // 300 times 4 bytes, 1200 in all, including zero bytes. They are written raw in the loop, and
    // the text in the "binary" row only fills its place in the table.
    juce::MemoryBlock binary;
    for (int i = 0; i < 300; ++i)
        binary.append ("\x00\xff\x13\x89", 4);

    // Each row fails for its own reason. The value 1e999 is well-formed but exceeds the largest
    // double, about 1.8e308, and so becomes infinite. In "a rack" the octave element itself is
    // fine but is not the root element.
    const std::pair<const char*, juce::String> cases[] = {
        { "another effect's", "<MidiFX_Transpose fx_tp=\"3\" fx_harm_onoff=\"0\" minimized=\"1\"/>" },
        { "truncated", "<MidiFX_Octave fx_oct=\"2\" fx_harm_onoff=\"0\" minim" },
        { "empty", "" },
        { "binary", binary.toString() },
        { "not a number", "<MidiFX_Octave fx_oct=\"nan\" fx_harm_onoff=\"0\" minimized=\"1\"/>" },
        { "infinite", "<MidiFX_Octave fx_oct=\"1e999\" fx_harm_onoff=\"0\"/>" },
        { "words", "<MidiFX_Octave fx_oct=\"two\" fx_harm_onoff=\"0\"/>" },
        { "document type", "<!DOCTYPE x><MidiFX_Octave fx_oct=\"2\"/>" },
        { "a rack", "<MidiFxRack><MidiFX_Octave fx_oct=\"2\"/></MidiFxRack>" },
    };

    // None of the files holds -1, so any value taken from one of them would be seen.
    rig.setParam ("fx_oct", -1.0f);

    for (const auto& [name, text] : cases)
    {
        const auto file = dir.getChildFile (juce::String (name) + ".midifxoct");
        if (juce::String (name) == "binary")
            file.replaceWithData (binary.getData(), binary.getSize());
        else
            file.replaceWithText (text);

        // Has to run again for each file, since the list must contain the one just written.
        oct.getMyMenu();
        const int index = oct.presets.fileList.indexOf (file.getFullPathName());
        ASSERT_GE (index, 0) << name;
        oct.presetLoadHandler (index);

        EXPECT_EQ (rig.param ("fx_oct"), -1.0f) << name;
        // Several rows carry power 0 or minimized 1. These checks show that such readable
        // attributes are not applied when the file is refused.
        EXPECT_TRUE (oct.isPowerOn()) << name;
        EXPECT_FALSE (oct.isMinimised()) << name;
        EXPECT_TRUE (oct.presets.currentPath.isEmpty()) << name;
        EXPECT_EQ (rig.message(), "Preset file could not be read:\n" + file.getFullPathName()) << name;
        // Keeps the folder free of earlier cases, which the count of one file at the end depends
        // on.
        file.deleteFile();
    }

    // A link loop in the folder: the menu still builds.
    ASSERT_TRUE (dir.createSymbolicLink (dir.getChildFile ("loop"), true));
    dir.getChildFile ("one.midifxoct").replaceWithText ("<MidiFX_Octave fx_oct=\"1\"/>");
    oct.getMyMenu();
    // The link leads back to the folder that contains it. Following it would list the same file
    // again or never finish, so exactly one entry is expected.
    EXPECT_EQ (oct.presets.fileList.size(), 1);
}

TEST (EffectPresets, aSlotWithoutSourceTakesTheFilesDepth)
{
    // The first slot of every effect that has one (some panels show their slots, some do
    // not), holding a source and another depth before the load.
    RackRig rig;
    // The position is the effect type, the same number that getPanel() and QmMidiFxTypes take, so
    // the order of this list must match theirs.
    const MidiFxDataModelBase* data[] = { &rig.processor.octData, &rig.processor.transpData, &rig.processor.harmonizerData,
                                          &rig.processor.scaleData, &rig.processor.veloData, &rig.processor.noteChanceData,
                                          &rig.processor.noteEchoData, &rig.processor.midiCtrlData, &rig.processor.ccData,
                                          &rig.processor.scale2Data };

    for (int type = 0; type < QmMidiFxTypes::numTypes; ++type)
    {
        const auto& ids = data[type]->paramIds;
        int at = -1;

        // Stops at the first depth id. An effect without one leaves the index at -1 and is
        // skipped.
        for (int i = 0; i < ids.size() && at < 0; ++i)
            if (ids[i].contains ("_moddep"))
                at = i;

        if (at < 0)
            continue;

        // The source has the same id with the other word in it: fx_oct_moddep1 belongs to
        // fx_oct_modsrc1.
        const auto depthId = ids[at], sourceId = ids[at].replace ("_moddep", "_modsrc");
        // An assigned source and a depth of -0.6 must both give way to the file's 0 and 0.4.
        rig.setParam (sourceId, 3.0f);
        rig.setParam (depthId, -0.6f);

        const auto dir = juce::File (rig.processor.midiFxPresetFolders[(size_t) QmMidiFxTypes::folderIndex (type)]);
        dir.createDirectory();
        const auto file = dir.getChildFile ("unassigned" + QmMidiFxTypes::extension (type));
        juce::XmlElement xml (QmMidiFxTypes::treeType (type));
        xml.setAttribute (sourceId, 0);
        xml.setAttribute (depthId, 0.4);
        ASSERT_TRUE (xml.writeTo (file));

        auto& panel = rig.rack().getPanel (type);
        panel.getMyMenu();
        panel.presetLoadHandler (panel.presets.fileList.indexOf (file.getFullPathName()));
        EXPECT_EQ (rig.param (sourceId), 0.0f) << depthId;
        EXPECT_NEAR (rig.param (depthId), 0.4f, 1e-6) << depthId;
        // Saving again covers a depth that reached the parameter but is lost on the way back to a
        // file.
        EXPECT_NEAR (panel.getXmlStateForSaveingPreset ("again")->getDoubleAttribute (depthId), 0.4, 1e-6)
            << depthId << ": the next save writes what was loaded";
    }
}

TEST (RackPresets, saveAndLoadElsewhere)
{
    RackRig rig;
    qmtest::DesktopStandIn desktop;
    qmtest::MenuRecorder menus;
    auto& frame = rig.frame();

    // 21 is the transpose panel, minimised, and 10 is the octave panel, open. The minimised state
    // of each panel travels in this string.
    rig.setOrder ("MIDIFX:21 10");
    rig.setParam ("fx_tp", 5.0f);
    rig.setParam ("fx_oct", -1.0f);
    chooseFromMenu (menus, frame.getMenuButton(), 1001);
    ASSERT_NE (desktop.openChooser(), nullptr);
    EXPECT_EQ (desktop.openChooser()->request.start, rackFolder (rig));
    EXPECT_TRUE (rackFolder (rig).getFullPathName().endsWith ("QM-MidiFX/Rack"));
    desktop.choose (rackFolder (rig).getChildFile ("pair"));

    const auto file = rackFolder (rig).getChildFile ("pair.midifxrack");
    const auto xml = juce::parseXML (file);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "MidiFxRack");
    EXPECT_EQ (xml->getStringAttribute ("midifx_order"), "MIDIFX:21 10");
    EXPECT_EQ (xml->getStringAttribute ("presetname"), "pair");
    // Only the effects in the rack get a child element, in rack order, so transpose comes before
    // octave.
    ASSERT_EQ (xml->getNumChildElements(), 2);
    EXPECT_EQ (xml->getChildElement (0)->getTagName(), "MidiFX_Transpose");
    EXPECT_EQ (xml->getChildElement (1)->getTagName(), "MidiFX_Octave");
    EXPECT_EQ (frame.rackPresets.currentPath, file.getFullPathName());

    // Another rack with its own settings: its effects are initialised, the preset's restored.
    rig.setOrder ("MIDIFX:60 20");
    rig.setParam ("fx_tp", 0.0f);
    rig.setParam ("fx_oct", 2.0f);
    rig.setParam ("fx_chance_ch", 0.2f);
    rig.rack().getPanel (1).minimizeButton.setToggleState (false, juce::sendNotification);
    // Leaves nothing older to undo, so the single undo below can only take back what the load did.
    rig.processor.undoManager.clearUndoHistory();

    // The first preset in the rack's menu is item 1007, one higher than in an effect's menu.
    chooseFromMenu (menus, frame.getMenuButton(), 1007);
    EXPECT_EQ (rig.order(), "MIDIFX:21 10");
    EXPECT_TRUE (rig.rack().getPanel (1).isMinimised());
    EXPECT_EQ (rig.param ("fx_tp"), 5.0f);
    EXPECT_EQ (rig.param ("fx_oct"), -1.0f);
    EXPECT_NE (rig.param ("fx_chance_ch"), 0.2f) << "the note chance effect was in the rack: initialised";

    rig.processor.undoManager.undo();
    EXPECT_EQ (rig.order(), "MIDIFX:60 20") << "one step for the order";

    // The rack's "Initialize".
    chooseFromMenu (menus, frame.getMenuButton(), 1004);
    EXPECT_EQ (rig.order(), "MIDIFX:20 10 40");
    EXPECT_TRUE (frame.rackPresets.currentPath.isEmpty());
}

TEST (RackPresets, aRackFileWithoutOrderOrOfTheWrongKindChangesNothing)
{
    RackRig rig;
    auto& frame = rig.frame();
    rackFolder (rig).createDirectory();
    rig.setOrder ("MIDIFX:31 10");
    rig.setParam ("fx_oct", 2.0f);

    // The first text has no order, the second has one but the wrong root element, and the third is
    // a proper rack whose nested octave value is not finite. That last one shows that a bad effect
    // refuses the whole rack, including its order.
    const char* cases[] = {
        "<MidiFxRack presetname=\"x\"><MidiFX_Octave fx_oct=\"0\"/></MidiFxRack>",
        "<MidiFX_Octave fx_oct=\"0\" midifx_order=\"MIDIFX:10\"/>",
        "<MidiFxRack midifx_order=\"MIDIFX:10\"><MidiFX_Octave fx_oct=\"inf\"/></MidiFxRack>",
    };

    for (const char* text : cases)
    {
        const auto file = rackFolder (rig).getChildFile ("bad.midifxrack");
        file.replaceWithText (text);
        // The same file is rewritten for each case and is the only one in the folder, so index 0
        // always means the current text.
        frame.getMyMidiFxMenu();
        frame.presetLoadHandler (0);

        EXPECT_EQ (rig.order(), "MIDIFX:31 10") << text;
        EXPECT_EQ (rig.param ("fx_oct"), 2.0f) << text;
        EXPECT_EQ (rig.message(), "Preset file could not be read:\n" + file.getFullPathName()) << text;
    }
}

TEST (RackLock, keepsTheRackThroughStateLoadsAndFullInitialise)
{
    RackRig rig;
    auto& p = rig.processor;
    juce::String state;
    // Taken before the lock is set and while the rack still has its initial order, so loading it
    // would replace the rack if the lock were ignored.
    p.getStateAsText (state);

    rig.frame().getLockButton().setToggleState (true, juce::sendNotification);
    EXPECT_EQ ((int) p.midiFxTree.getProperty ("midifx_lock"), 1);
    rig.setOrder ("MIDIFX:50 11");
    rig.setParam ("fx_oct", 2.0f);
    p.startupLoadFlag = false;

    ASSERT_TRUE (p.setStateFromText (state));
    // Gives updates that arrive through the message loop time to run; checking at once could pass
    // too early.
    qmtest::pumpMessages (50);
    EXPECT_EQ (rig.order(), "MIDIFX:50 11");
    EXPECT_EQ (rig.param ("fx_oct"), 2.0f);

    rig.mainPanel().reset();
    p.initializeAllParamValues();
    EXPECT_EQ (rig.order(), "MIDIFX:50 11");
    EXPECT_EQ (rig.param ("fx_oct"), 2.0f);

    // The rack's own "Initialize" is a direct request and works in spite of the lock, unlike the
    // two calls above.
    rig.frame().midiFxMenuHandler (QmMidiFX_MainPanel::initializeItem);
    EXPECT_EQ (rig.order(), "MIDIFX:20 10 40");
    EXPECT_EQ (rig.param ("fx_oct"), 0.0f);

    // Repeats the reset after unlocking. Without this, the earlier checks would also pass if
    // reset() never touched the rack.
    rig.frame().getLockButton().setToggleState (false, juce::sendNotification);
    rig.setOrder ("MIDIFX:50");
    rig.mainPanel().reset();
    EXPECT_EQ (rig.order(), "MIDIFX:20 10 40") << "unlocked, the full initialise resets the rack";
}

TEST (RackView, theScrollPositionIsKeptAcrossReopening)
{
    RackRig rig;
    // Ten effects make the rack wider than its view; without something to scroll, the position set
    // below could not be reached.
    rig.setOrder ("MIDIFX:10 20 30 40 100 50 60 70 80 90");
    auto& view = rig.frame().getView();
    ASSERT_GT (rig.rack().getWidth(), view.getWidth());

    view.setViewPosition (400, 0);
    EXPECT_EQ ((double) rig.processor.midiFxTree.getProperty ("viewposfactorx"), 0.0) << "not before the pause";
    // The result is not checked here. If the wait runs out, the factor is still 0 and the
    // comparison below fails.
    qmtest::pumpMessagesUntil ([&] { return (double) rig.processor.midiFxTree.getProperty ("viewposfactorx") > 0.0; });
    const double factor = rig.processor.midiFxTree.getProperty ("viewposfactorx");
    // The position is kept as a share of the rack's width, not in pixels: 400 in a rack 4000 wide
    // would be stored as 0.1.
    EXPECT_NEAR (factor, 400.0 / rig.rack().getWidth(), 1e-9);

    rig.open();
    // The view is fetched anew because the earlier reference belongs to the editor before
    // reopening. One pixel of tolerance allows for rounding when the factor is turned back into a
    // position.
    EXPECT_NEAR (rig.frame().getView().getViewPositionX(), 400, 1);
}
} // namespace
