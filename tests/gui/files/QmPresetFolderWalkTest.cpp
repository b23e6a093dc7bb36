/*
 * Checks how a folder of presets becomes a menu and a matching list of paths, and how the arrow
 * buttons step through such a list. The nested form mirrors the folder tree, while the flat form
 * puts every folder at the first level. In both, menu ids rise from a given first id in list
 * order, so an id minus the first id is the index in the list. Menus are turned into text by
 * describe(), which lets one comparison cover order, ids, ticks and nesting.
 */
#include "gui/files/QmPresetFolderWalk.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

namespace
{
using Walk = QmPresetFolderWalk;

// The menu as text: items "text=id" (with "*" when ticked), sub-menus "name{...}".
juce::String describe (const juce::PopupMenu& menu)
{
    juce::StringArray parts;

    // The iterator stays on one level; sub-menus are entered by the recursive call, which is what
    // puts their items inside the braces.
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();

        // The suffix makes the enabled state part of each expected text. An empty folder is thus
        // expected as "E{}", an empty sub-menu that is still enabled.
        if (item.subMenu != nullptr)
            parts.add (item.text + "{" + describe (*item.subMenu) + "}" + (item.isEnabled ? "" : "!disabled"));
        else
            parts.add (item.text + "=" + juce::String (item.itemID) + (item.isTicked ? "*" : "")
                       + (item.isEnabled ? "" : "!disabled"));
    }

    return parts.joinIntoString (" ");
}

class QmPresetFolderWalkTest : public ::testing::Test
{
protected:
    // create() also makes missing parent folders, so "B/C/c.zip" is enough to get B and C.
    void files (std::initializer_list<const char*> paths)
    {
        for (const auto* p : paths)
            root.getChildFile (p).create();
    }

    void folders (std::initializer_list<const char*> paths)
    {
        for (const auto* p : paths)
            root.getChildFile (p).createDirectory();
    }

    void link (const char* at, const juce::File& to)
    {
        // The object is what the link points to and the argument is where the link is made. The
        // target need not exist, which allows a dangling link.
        ASSERT_TRUE (to.createSymbolicLink (root.getChildFile (at), true));
    }

    juce::String path (const char* relative) const { return root.getChildFile (relative).getFullPathName(); }

    // Paths of a list relative to the root.
    juce::StringArray relative (const juce::StringArray& list) const
    {
        juce::StringArray out;
        for (const auto& p : list)
            out.add (juce::File (p).getRelativePathFrom (root));
        return out;
    }

    // Declared before root, which refers into it.
    qmtest::TempFolder temp { "qm-preset-walk" };
    const juce::File& root = temp.dir();
};
} // namespace

TEST_F (QmPresetFolderWalkTest, wholeStatePresetsNestDepthFirst)
{
    files ({ "A/a.zip", "B/C/c.zip", "B/b.zip", "z.zip", "x.ZIP", ".h.zip", ".hidden/h.zip", "B/.g.zip", "notes.txt",
             "B/C/readme" });
    // "F.zip" is a folder named like a preset; it must appear as a sub-menu and never as an item.
    folders ({ "E", "F.zip" });

    const Walk walk (root, ".zip");
    juce::PopupMenu menu;
    const auto list = walk.nestedList (&menu, 1, path ("B/b.zip"));

    // In each folder the sub-folders come before the files, so B/C/c.zip precedes B/b.zip. Hidden
    // files and folders and the upper-case "x.ZIP" are left out.
    EXPECT_EQ (relative (list), juce::StringArray ({ "A/a.zip", "B/C/c.zip", "B/b.zip", "z.zip" }));
    EXPECT_EQ (describe (menu), "A{a=1} B{C{c=2} b=3*} E{} F.zip{} z=4");

    // Ids past the plug-in menu's, nothing ticked for a path not listed.
    juce::PopupMenu other;
    walk.nestedList (&other, 7, path ("x.ZIP"));
    EXPECT_EQ (describe (other), "A{a=7} B{C{c=8} b=9} E{} F.zip{} z=10");
    // Without a menu the walk must give the same list, so that callers needing only paths agree
    // with the ids shown.
    EXPECT_EQ (walk.nestedList(), list);
}

TEST_F (QmPresetFolderWalkTest, linksAreFollowedButEveryRealFolderIsWalkedOnce)
{
    files ({ "A/a.zip", "B/C/c.zip", "B/b.zip", "z.zip", "elsewhere/e.zip" });
    link ("B/C/up", root);                                  // back to the root
    link ("B/C/self", root.getChildFile ("B/C"));           // to itself
    link ("A/toB", root.getChildFile ("B"));                // to a sibling
    link ("D", root.getChildFile ("elsewhere"));            // a second name for a folder
    link ("linked.zip", root.getChildFile ("z.zip"));       // a file
    link ("dangling.zip", root.getChildFile ("gone.zip"));

    const Walk walk (root, ".zip");
    juce::PopupMenu menu;
    const auto list = walk.nestedList (&menu);

    // The real folder wins over a link to it at the same level ("D").
    EXPECT_EQ (relative (list), juce::StringArray ({ "A/a.zip", "B/C/c.zip", "B/b.zip", "elsewhere/e.zip", "linked.zip",
                                                      "z.zip" }));
    // A is walked before B, yet A/toB adds nothing: B is listed at its real place. The walk-once
    // rule is for folders only, so the file link appears as "linked" next to "z", and the dangling
    // link is dropped.
    EXPECT_EQ (describe (menu), "A{a=1} B{C{c=2} b=3} elsewhere{e=4} linked=5 z=6");
}

TEST_F (QmPresetFolderWalkTest, stopsSixteenLevelsDown)
{
    juce::String deep;
    // Puts one preset on each of 20 levels, so the length of the list tells how far the walk went.
    for (int level = 1; level <= 20; ++level)
    {
        deep += "d" + juce::String (level) + "/";
        root.getChildFile (deep + "p" + juce::String (level) + ".zip").create();
    }

    const auto list = Walk (root, ".zip").nestedList();

    ASSERT_EQ (list.size(), Walk::maxDepth);
    // Sub-folders come first, so the deepest preset leads: index 0 holds level 16, index 15 holds
    // level 1, and levels 17 to 20 are absent.
    EXPECT_TRUE (list[0].endsWith ("/d16/p16.zip"));
    EXPECT_TRUE (list[15].endsWith ("/d1/p1.zip"));
}

TEST_F (QmPresetFolderWalkTest, effectPresetsListEveryFolderAtTheFirstLevel)
{
    files ({ "b.midifxoct", "a.midifxoct", "x/c.midifxoct", "x/.d.midifxoct", ".e.midifxoct", "x/c.zip" });
    folders ({ "y" });

    juce::PopupMenu effects;
    const auto list = Walk (root, ".midifxoct").flatList (&effects, 1006, path ("a.midifxoct"));
    // Unlike the nested form, this one lists the hidden ".d" inside a sub-folder, though ".e" in
    // the root stays out. Ids start at 1006 and run on across the folders into the root's own
    // files.
    EXPECT_EQ (describe (effects), "x{.d=1006 c=1007} y{} a=1008* b=1009");
    EXPECT_EQ (relative (list), juce::StringArray ({ "x/.d.midifxoct", "x/c.midifxoct", "a.midifxoct", "b.midifxoct" }));

    // Deeper folders stand beside their parents, in path order.
    files ({ "env/a.qmmpe", "env/Bass/b.qmmpe", "env/Bass/Deep/c.qmmpe", "env/Bass-2/d.qmmpe" });
    // Path order is by character: "-" sorts before "/", so "Bass-2" comes between "Bass" and
    // "Bass/Deep". Each sub-menu shows only the folder's own name.
    juce::PopupMenu envelopes;
    Walk (root.getChildFile ("env"), ".qmmpe").flatList (&envelopes, 1006);
    EXPECT_EQ (describe (envelopes), "Bass{b=1006} Bass-2{d=1007} Deep{c=1008} a=1009");
}

TEST_F (QmPresetFolderWalkTest, aMissingFolderListsNothing)
{
    // Covers a path that does not exist and an empty juce::File; neither may add anything to the
    // menu.
    for (const auto& missing : { root.getChildFile ("none"), juce::File() })
    {
        const Walk walk (missing, ".zip");
        juce::PopupMenu menu;
        EXPECT_TRUE (walk.nestedList (&menu).isEmpty());
        EXPECT_TRUE (walk.flatList (&menu).isEmpty());
        EXPECT_EQ (menu.getNumItems(), 0);
    }
}

TEST (QmPresetFolderWalk, arrowsPickTheNeighbour)
{
    const juce::StringArray three { "/p/a.zip", "/p/b.zip", "/p/c.zip" };
    const juce::StringArray one { "/p/a.zip" };

    // The expected index counts from 1, and 0 means nothing to load. An empty current path differs
    // from one no longer in the list: going back among three gives 2 for the former and 1 for the
    // latter. The {} lists are temporaries, kept alive as long as the array by its brace
    // initialisation.
    struct Case { const juce::StringArray& list; const char* current; bool next; int expected; };
    const Case cases[] = {
        { three, "/p/a.zip", false, 3 },   // first, previous: the last
        { three, "/p/c.zip", true, 1 },    // last, next: the first
        { three, "/p/b.zip", false, 1 },
        { three, "/p/b.zip", true, 3 },
        { three, "", false, 2 },           // no current: previous gives N - 1
        { three, "", true, 1 },
        { three, "/p/gone.zip", false, 1 },
        { three, "/p/gone.zip", true, 1 },
        { one, "", false, 0 },             // loads nothing
        { one, "", true, 1 },
        { one, "/p/a.zip", true, 1 },
        { one, "/p/a.zip", false, 1 },
        { {}, "", true, 0 },
        { {}, "", false, 0 },
        { {}, "/p/a.zip", true, 0 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (QmPresetFolderWalk::arrowIndex (c.list, c.current, c.next), c.expected)
            << c.list.size() << " " << c.current << " " << c.next;
}
