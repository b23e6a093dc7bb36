/*
 * Exercises the plugin and preset popup menus of QmMainMenuHandler without a user at the screen.
 * Menus returned by value are flattened to text by linesOf and subMenuOf, so order, ids and
 * nesting can be compared in one go. Menus that are shown go through a MenuRecorder instead, which
 * keeps their options and hands back a chosen id; Recorder then logs what reaches
 * menuItemSelected. The preset tests run on real files in temporary folders, because ids and arrow
 * steps are one-based positions in the list read from disk.
 */
#include "gui/editor/QmMainMenuHandler.h"

#include "MenuRecorder.h"
#include "SameAddress.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <vector>

#include <unistd.h>

namespace
{
// One line of a menu: a separator ("-"), an item ("id text") or a sub-menu ("> text").
juce::StringArray linesOf (const juce::PopupMenu& menu)
{
    juce::StringArray lines;

    // Without a second argument the iterator stays on this level, so a sub-menu adds one "> text"
    // line and its own items need a separate call.
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        lines.add (item.isSeparator         ? juce::String ("-")
                   : item.subMenu != nullptr ? "> " + item.text
                                             : juce::String (item.itemID) + " " + item.text);
    }

    return lines;
}

// Returns the first item with this text, and null both when no item matches and when the match has
// no sub-menu. The pointer belongs to the menu and is valid only while that menu lives.
const juce::PopupMenu* subMenuOf (const juce::PopupMenu& menu, const juce::String& text)
{
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        if (it.getItem().text == text)
            return it.getItem().subMenu.get();

    return nullptr;
}

struct Recorder : QmMainMenuHandler
{
    // Ids are kept in the order they arrive, duplicates included, so a test can tell no answer
    // from one answer or two.
    void menuItemSelected (int id) override { chosen.add (id); }
    juce::Array<int> chosen;
};
} // namespace

TEST (QmMainMenuHandler, pluginMenuHasItsItemsSeparatorsAndSubMenusInOrder)
{
    const auto menu = QmMainMenuHandler::getMyPluginPopupMenu (1);

    EXPECT_EQ (linesOf (menu), juce::StringArray ({ "-", "100000003 Initialize All Param Values", "-",
                                                     "100000006 Set Preset Folder Location",
                                                     "100000007 Open Preset Folder", "-", "> Color Mode", "-",
                                                     "> Resize", "-", "100000014 Reset Window Size", "-",
                                                     "100000008 Visit QM-Plugins", "100000009 Go to Manual Page",
                                                     "100000010 Bug Report", "-", "100000013 About" }));

    const auto* colours = subMenuOf (menu, "Color Mode");
    ASSERT_NE (colours, nullptr);
    // This is display order, not id order: Dark Yellow, 100000040, stands after Purple, 100000042.
    EXPECT_EQ (linesOf (*colours),
               juce::StringArray ({ "100000035 Default", "100000036 Black", "100000037 Red", "100000038 Grey",
                                    "100000039 Blue", "100000041 Green", "100000042 Purple", "100000040 Dark Yellow",
                                    "100000043 Dark Red", "100000044 Dark Blue", "100000045 Dark Green",
                                    "100000046 Brown" }));

    const auto* sizes = subMenuOf (menu, "Resize");
    ASSERT_NE (sizes, nullptr);
    juce::StringArray expectedSizes;
    // The ids run with the percentages: k = 0 is 100000019 for 50%, k = 15 is 100000034 for 200%.
    // The next id, 100000035, is already the first colour.
    for (int k = 0; k < 16; ++k)
        expectedSizes.add (juce::String (100000019 + k) + " " + juce::String (50 + 10 * k) + "%");
    EXPECT_EQ (linesOf (*sizes), expectedSizes);

    // The second argument makes the iterator descend into sub-menus, so the colours and sizes are
    // checked along with the top level.
    for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
        EXPECT_TRUE (it.getItem().isSeparator || it.getItem().isEnabled) << it.getItem().text;
}

TEST (QmMainMenuHandler, onlyTheCurrentColourIsTickedAndEachColourItemNamesItsIndex)
{
    // The colour-menu entry to colour index table, by id.
    const int table[] = { 1, 4, 0, 3, 2, 5, 6, 7, 8, 9, 10, 11 };

    // Position in the menu and colour index differ: 100000036 (Black) is entry 1 of the table and
    // means colour 4, while 100000037 (Red) means colour 0.
    for (int id = 100000035; id <= 100000046; ++id)
        EXPECT_EQ (QmMainMenuHandler::colorIndexForCommand (id), table[id - 100000035]);

    // The id just below the colours is the 200% size, which must not be taken for a colour.
    EXPECT_EQ (QmMainMenuHandler::colorIndexForCommand (100000034), -1);

    for (int colour = 0; colour < 12; ++colour)
    {
        // Ticks are gathered over the whole menu and compared as a list, so a second ticked colour
        // fails as surely as a missing one. For colour 1 the ticked item is 100000035, which maps
        // back to 1.
        juce::StringArray ticked;
        const auto menu = QmMainMenuHandler::getMyPluginPopupMenu (colour);

        for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
            if (it.getItem().isTicked)
                ticked.add (juce::String (QmMainMenuHandler::colorIndexForCommand (it.getItem().itemID)));

        EXPECT_EQ (ticked, juce::StringArray (juce::String (colour)));
    }
}

TEST (QmMainMenuHandler, menusAreShownAtTheMouseSizedFromTheEditorWidth)
{
    qmtest::MenuRecorder menus;
    qmtest::TempFolder folder;
    Recorder handler;
    juce::Component editor;
    editor.setSize (1140, 650);

    handler.openMyPluginMenu (editor, editor, 1);
    ASSERT_EQ (menus.count(), 1);
    // One fifth of the editor's width: 1140 / 5 = 228.
    EXPECT_EQ (menus.lastOptions().getMinimumWidth(), 228);
    EXPECT_EQ (menus.lastOptions().getStandardItemHeight(), 27);
    EXPECT_EQ (menus.lastOptions().getMaximumNumColumns(), 16);
    EXPECT_EQ (menus.lastOptions().getTargetComponent(), &editor);
    EXPECT_EQ (menus.lastOptions().getTargetScreenArea().getPosition(), juce::Desktop::getMousePosition());
    // Zero is the result JUCE gives for a menu closed without a choice.
    menus.choose (0);
    handler.openMyPluginMenu (editor, editor, 1);
    menus.choose (100000013);
    EXPECT_EQ (handler.chosen, juce::Array<int> ({ 100000013 })); // dismissing chose nothing

    // Twice as wide, aimed at a child drawn at twice its size: the sizes in the child's units.
    editor.setSize (2280, 1300);
    juce::Component scaled;
    editor.addAndMakeVisible (scaled);
    scaled.setBounds (0, 0, 1140, 650);
    scaled.setTransform (juce::AffineTransform::scale (2.0f));
    handler.openMyPresetMenu (editor, scaled, folder.dir().getFullPathName(), {});
    // Two plugin menus and this preset menu make three.
    ASSERT_EQ (menus.count(), 3);
    // A fifth of 2280 is 456 on the editor's scale, and halved for a target drawn at twice its
    // size it is 228 again. The plugin menu opened next on the unscaled editor gets the full 456.
    EXPECT_EQ (menus.lastOptions().getMinimumWidth(), 228);
    EXPECT_EQ (menus.lastOptions().getStandardItemHeight(), 27);
    EXPECT_EQ (menus.lastOptions().getMaximumNumColumns(), 8);
    EXPECT_EQ (menus.lastOptions().getTargetComponent(), &scaled);
    handler.openMyPluginMenu (editor, editor, 1);
    EXPECT_EQ (menus.lastOptions().getMinimumWidth(), 456);
    EXPECT_EQ (menus.lastOptions().getStandardItemHeight(), 54);

    handler.openMyPresetMenu (editor, editor, {}, {});
    EXPECT_EQ (menus.count(), 4); // no preset folder, no menu
}

// An answer that reached past a gone handler would land on whatever stands at its address: here
// a second handler built in the same place, which must hear only the answers to its own menus.
// (On freed memory the same fault would show only as a crash or a sanitizer's report, if at all.)
TEST (QmMainMenuHandler, anAnswerAfterTheHandlerWentReachesNobody)
{
    qmtest::MenuRecorder menus;
    juce::Component editor;
    editor.setSize (1140, 650);
    qmtest::SameAddress<Recorder> room;

    room.make().openMyPluginMenu (editor, editor, 1);
    // The menu is still open and unanswered when its handler is destroyed.
    room.destroy();

    auto& successor = room.make();
    // Copies the log at each call, so the later check sees answers that came after the lambda was
    // made.
    const auto heard = [&successor] { return std::vector<int> (successor.chosen.begin(), successor.chosen.end()); };
    menus.choose (QmMainMenuHandler::aboutCommand);
    EXPECT_EQ (heard(), std::vector<int>()) << "the gone handler's menu answered the handler built in its place";

    // The counterpart to the silence above: the recorder does deliver to a living handler, so the
    // empty log was not just a recorder that answers nobody.
    successor.openMyPluginMenu (editor, editor, 1);
    menus.choose (QmMainMenuHandler::aboutCommand);
    EXPECT_EQ (heard(), std::vector<int> { QmMainMenuHandler::aboutCommand }) << "its own menu's answer";
}

TEST (QmMainMenuHandler, presetMenuListsTheFolderDepthFirstWithTheCurrentFileTicked)
{
    qmtest::TempFolder folder;
    // Only the first four may be listed. The upper-case extension, the hidden file and the file
    // inside a hidden folder must all be left out.
    for (const char* path : { "A/a.zip", "B/C/c.zip", "B/b.zip", "z.zip", "x.ZIP", ".hidden.zip", ".H/h.zip" })
        ASSERT_TRUE (folder[path].create());
    ASSERT_TRUE (folder["E"].createDirectory());
    // The link points back to the root from two levels down, so a scan that followed it would list
    // the same files again under B/C.
    ASSERT_EQ (::symlink (folder.dir().getFullPathName().toRawUTF8(), folder["B/C/loop"].getFullPathName().toRawUTF8()), 0);

    Recorder handler;
    const auto menu = handler.getMyPresetPopupMenu (folder.dir().getFullPathName(), folder["B/b.zip"].getFullPathName());

    juce::StringArray expected;
    // Within a folder the sub-folders come before the files, which puts C/c.zip ahead of b.zip.
    // The item id is the position in this list plus one: B/b.zip has index 2 and shows as "3 b".
    for (const char* path : { "A/a.zip", "B/C/c.zip", "B/b.zip", "z.zip" })
        expected.add (folder[path].getFullPathName());
    EXPECT_EQ (handler.getPresetFiles(), expected);
    EXPECT_EQ (linesOf (menu), juce::StringArray ({ "> A", "> B", "> E", "4 z" }));
    EXPECT_EQ (linesOf (*subMenuOf (menu, "B")), juce::StringArray ({ "> C", "3 b" }));
    EXPECT_EQ (linesOf (*subMenuOf (*subMenuOf (menu, "B"), "C")), juce::StringArray ({ "2 c" }));
    // A folder without presets keeps its entry, with an empty sub-menu.
    EXPECT_EQ (subMenuOf (menu, "E")->getNumItems(), 0);

    juce::StringArray ticked;
    for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
    {
        EXPECT_TRUE (it.getItem().isEnabled) << it.getItem().text;
        if (it.getItem().isTicked)
            ticked.add (it.getItem().text);
    }
    EXPECT_EQ (ticked, juce::StringArray ("b"));

    // The id of a file that has gone since the menu was built names nothing.
    juce::String path = "unchanged";
    EXPECT_EQ (handler.getFileForLoadingPreset (3, path), folder["B/b.zip"]);
    EXPECT_EQ (path, folder["B/b.zip"].getFullPathName());
    ASSERT_TRUE (folder["B/b.zip"].deleteFile());
    path = "unchanged";
    // 3 is the deleted file, 0 and -1 lie below the first id, and 5 is one past the four listed.
    // Each gives an empty File and leaves the caller's path as it was.
    for (int id : { 3, 0, 5, -1 })
    {
        EXPECT_EQ (handler.getFileForLoadingPreset (id, path), juce::File()) << id;
        EXPECT_EQ (path, "unchanged");
    }
}

TEST (QmMainMenuHandler, arrowsStepToTheNeighbourAndWrap)
{
    qmtest::TempFolder three, one;
    for (const char* name : { "a.zip", "b.zip", "c.zip" })
        ASSERT_TRUE (three[name].create());
    ASSERT_TRUE (one["only.zip"].create());

    struct Case
    {
        // The expected value is a one-based position in the folder's list, with 0 for no preset.
        // The folder is held by reference, so both folders are declared before the table.
        const char* what;
        const qmtest::TempFolder& folder;
        juce::String current;
        bool next;
        int expected;
    };

    // The cases without a current file match stepping from index -1. Going back gives -2, and
    // wrapping once by three files gives index 1, id 2; wrapping by a single file gives only -1,
    // id 0. A current file that is gone behaves differently and gives the first preset either way.
    const Case cases[] = {
        { "current first, previous: the last", three, three["a.zip"].getFullPathName(), false, 3 },
        { "current last, next: the first", three, three["c.zip"].getFullPathName(), true, 1 },
        { "current in the middle, previous", three, three["b.zip"].getFullPathName(), false, 1 },
        { "current in the middle, next", three, three["b.zip"].getFullPathName(), true, 3 },
        { "no current, previous: the one before the last", three, {}, false, 2 },
        { "no current, next: the first", three, {}, true, 1 },
        { "current gone, previous: the first", three, three["gone.zip"].getFullPathName(), false, 1 },
        { "current gone, next: the first", three, three["gone.zip"].getFullPathName(), true, 1 },
        { "one preset, no current, previous: nothing", one, {}, false, 0 },
    };

    for (const auto& c : cases)
    {
        // A new handler for each case has built no menu, so the arrow has to find the folder's
        // files by itself and nothing carries over from the case before.
        Recorder handler;
        EXPECT_EQ (handler.presetSelectArrow (c.next, c.current, c.folder.dir().getFullPathName()), c.expected) << c.what;
    }
}
