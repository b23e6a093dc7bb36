// A menu closed by a click leaves nothing of its picture on the editor, with the pointer still
// where it clicked: the plug-in menu, and a combo box's list whatever was chosen. The framework
// destroys a closed menu's window in a message of its own and waits for the X server there,
// which takes the editor window's expose event into the framework's queue unseen: a loop that
// waits on the X connection (a host's, or this test's) then paints the uncovered area only when
// the next X event arrives, a pointer move. A click outside hides the menu while an X event is handled, so the loop sees the
// expose at once; a list it closes is checked all the same.
#include "PresetFolderOnScreen.h"

#include "BareXServer.h"
#include "MessagePump.h"
#include "PointerWindow.h"
#include "TempFolder.h"

#include "DesktopStandIn.h"
#include "ImageProbe.h"
#include "ContactSheet.h"
#include "ScreenGrab.h"

#include "gui/editor/QmMainMenuHandler.h"
#include "gui/editor/QmMidiFX_MainPanel.h"
#include "gui/midifx/QmMidiFX_RackContentPanel.h"
#include "gui/midifx/QmMidiFX_Scaler3.h"
#include "gui/files/QmManualPage.h"

namespace
{
using qmtest::BareXServer;

// Share of the pixels of two pictures of one size whose colours differ by more than a few
// steps in some channel.
double differingShare (const juce::Image& a, const juce::Image& b)
{
    if (a.isNull() || a.getBounds() != b.getBounds())
        return 1.0;

    int differing = 0;

    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (! qmtest::near (a.getPixelAt (x, y).withAlpha (1.0f), b.getPixelAt (x, y).withAlpha (1.0f), 6))
                ++differing;

    return differing / (double) (a.getWidth() * a.getHeight());
}

// The place of an item in the shown plug-in menu: every item is a window child, separators
// too.
int placeInPluginMenu (const juce::String& text)
{
    int index = 0;
    // The iterator holds a reference: the menu must outlive it.
    const auto menu = QmMainMenuHandler::getMyPluginPopupMenu (1);

    for (juce::PopupMenu::MenuItemIterator it (menu); it.next(); ++index)
        if (it.getItem().text == text)
            return index;

    return -1;
}

// Items whose choice changes nothing on the editor, so nothing else paints the area again:
// with a page in the bundle "Go to Manual Page" only waits for the desktop's answer, and at
// scale 1 "Reset Window Size" keeps the window as it is (at another scale it resizes the
// window, which paints it all).
constexpr const char* chosenItems[] { "Reset Window Size", "Go to Manual Page" };
constexpr int rounds = 3;

// The real editor at a size and colour inside an opaque window of its own, as a VST3 host
// shows it: the framework's plug-in wrapper is opaque, so its window has no alpha and the X
// server leaves the area a closed menu uncovered to the window's owner. (Alone on the desktop the editor
// would get a window with alpha, whose contents the X server keeps and restores by itself.)
class MenuClosedByAClick : public ::testing::TestWithParam<qmtest::EditorLook>
{
protected:
    qmtest::EditorRig rig;
    qmtest::PointerWindow window;
    qmtest::PointerPutBack putBack;

    void SetUp() override
    {
        if (! BareXServer::hasDisplay())
            GTEST_SKIP() << "menus go on the desktop";

        // The rack holds the second scale, whose root chooser is a combo box.
        rig.processor.midiFxTree.setProperty ("midifx_order", "MIDIFX:100", nullptr);
        rig.processor.colorModeIndex = GetParam().colour;
        rig.processor.setScaleFactor ((float) GetParam().percent / 100.0f);
        auto& editor = rig.open();
        window.addAndMakeVisible (editor);
        window.setBounds (editor.getBounds().withPosition (0, 0));
        window.addToDesktop (0);
        window.setVisible (true);
        window.toFront (true);
        ASSERT_TRUE (qmtest::pumpMessagesUntil ([this] { return showsOwnPicture (window.getLocalBounds()); }, slowest))
            << "the editor never showed on the screen";

        // How long the area a menu leaves may take to come back: a look at the screen and one
        // paint of the whole editor, several times over (an instrumented build paints slowly).
        const auto start = juce::Time::getMillisecondCounterHiRes();
        showsOwnPicture (window.getLocalBounds());
        clearingTime = 2000 + 4 * juce::roundToInt (juce::Time::getMillisecondCounterHiRes() - start);
    }

    // Waits for what comes in the end may last this long on a busy machine.
    static constexpr int slowest = 30000;
    int clearingTime = 2000;

    // Whether the screen shows the editor's own picture over an area of it (the window's top
    // left at the screen's); the last grab and picture stay for a report.
    bool showsOwnPicture (juce::Rectangle<int> area)
    {
        lastGrab = qmtest::grabScreen (area);
        lastPicture = rig.editor().createComponentSnapshot (area, true, 1.0f);
        return differingShare (lastGrab, lastPicture) < 0.02;
    }

    juce::Image lastGrab, lastPicture;

    void TearDown() override
    {
        juce::PopupMenu::dismissAllActiveMenus();
        qmtest::pumpMessages (100);
        window.removeAllChildren();
    }

    // Opens a menu with a click on opener, then closes it with a click on the item at place
    // (every child of the menu's window counts), or beside the menu for a place below 0, and
    // expects the area the menu covered to show the editor again with the pointer left where it
    // clicked. The first round writes what the screen showed to a sheet.
    void closeAndExpectTheAreaBack (juce::Component& opener, const juce::String& sheetName, int round, int place)
    {
        const auto editorOnScreen = qmtest::onScreen (window);
        ASSERT_EQ (editorOnScreen, rig.editor().getBounds()) << "screen and editor pixels are the same here";

        clickOn (opener);
        ASSERT_TRUE (qmtest::pumpMessagesUntil ([] { return qmtest::shownMenus().size() == 1; }, slowest));
        auto* menu = qmtest::shownMenus()[0];

        // The part of the editor that the menu covers, once the menu shows there.
        const auto menuOnScreen = qmtest::onScreen (*menu);
        const auto covered = menuOnScreen.getIntersection (editorOnScreen);
        ASSERT_GT (covered.getWidth() * covered.getHeight(), 4000) << covered.toString();
        ASSERT_TRUE (qmtest::pumpMessagesUntil ([&] { return ! showsOwnPicture (covered); }, slowest)) << "the menu never showed";

        ASSERT_LT (place, menu->getNumChildComponents());
        // Beside the menu: the editor's corner farthest from it.
        const auto beside = [&]
        {
            const auto inner = editorOnScreen.reduced (8);
            juce::Point<int> best;

            for (const auto corner : { inner.getTopLeft(), inner.getTopRight(), inner.getBottomLeft(), inner.getBottomRight() })
                if (corner.getDistanceFrom (menuOnScreen.getCentre()) > best.getDistanceFrom (menuOnScreen.getCentre()))
                    best = corner;

            return best;
        };
        const auto at = place >= 0 ? qmtest::itemCentre (*menu, place) : beside();
        BareXServer::movePointer (at.x, at.y);
        // The framework takes a click on an item only a quarter of a second after it opened.
        qmtest::pumpMessages (300);
        ASSERT_EQ (qmtest::shownMenus().size(), 1u) << "the menu closed (another test took the focus?)";
        const auto whileShown = qmtest::grabScreen (covered);

        BareXServer::click (at.x, at.y);
        ASSERT_TRUE (qmtest::pumpMessagesUntil ([] { return qmtest::shownMenus().empty(); }, slowest));

        // The pointer stays where it clicked: the area must come back without its help.
        const auto cleared = qmtest::pumpMessagesUntil ([&] { return showsOwnPicture (covered); }, clearingTime);
        const auto onScreenNow = lastGrab, ownPicture = lastPicture;

        if (round == 1)
            qmtest::ContactSheet::writePicture (qmtest::ContactSheet::stacked ({ whileShown, onScreenNow, ownPicture }),
                                                sheetName + "-" + juce::String (GetParam().percent) + "-colour"
                                                    + juce::String (GetParam().colour));

        EXPECT_TRUE (cleared) << "the screen at " << covered.toString() << " still shows "
                              << juce::roundToInt (100.0 * (1.0 - differingShare (onScreenNow, whileShown)))
                              << " % of the menu's picture; "
                              << juce::roundToInt (100.0 * differingShare (onScreenNow, ownPicture))
                              << " % of its pixels differ from the editor's own picture";

        // The pointer leaves: whatever waited for an X event is handled before the next choice.
        BareXServer::movePointer (editorOnScreen.getRight() - 5, editorOnScreen.getBottom() - 5);
        ASSERT_TRUE (qmtest::pumpMessagesUntil ([&] { return showsOwnPicture (covered); }, slowest));
    }

    void clickOn (juce::Component& c)
    {
        const auto centre = c.localPointToGlobal (c.getLocalBounds().getCentre());
        BareXServer::click (centre.x, centre.y);
    }
};
} // namespace

TEST_P (MenuClosedByAClick, leavesNoPictureOfTheMenuWhereThePointerStays)
{
    qmtest::DesktopStandIn desktop;
    qmtest::TempFolder bundle { "qm-bundle" };
    QmManualPage::ScopedModuleFile running (bundle["QM-Pelorin2.vst3/Contents/x86_64-linux/QM-Pelorin2.so"]);
    ASSERT_TRUE (QmManualPage::current().create());

    // Other paints of the editor (a control that follows the focus or a timer) may wake the
    // loop by chance, so each item is chosen a few times: the picture must never stay.
    for (int round = 1; round <= rounds; ++round)
    {
        for (const juce::String item : chosenItems)
        {
            if (item == "Reset Window Size" && GetParam().percent != 100)
                continue;

            SCOPED_TRACE (item + ", round " + juce::String (round));
            const int place = placeInPluginMenu (item);
            ASSERT_GE (place, 0) << item;
            closeAndExpectTheAreaBack (rig.menuBar().menuButton, "menu-closed-by-a-click-" + item.removeCharacters (" ").toLowerCase(),
                                       round, place);

            if (HasFatalFailure())
                return;
        }
    }

    // The manual's item was chosen: its launch waits for the desktop's answer.
    EXPECT_TRUE (desktop.answerLaunch (true));
    qmtest::pumpMessages (50);
}

// The second scale's root chooser is a combo box: its list leaves nothing behind either,
// whether the root already chosen is chosen again (which changes nothing on the editor),
// another one, or none (a click beside the list).
TEST_P (MenuClosedByAClick, aComboBoxListLeavesNoPictureWhateverWasChosen)
{
    auto& panel = dynamic_cast<QmMidiFX_Scaler3&> (rig.mainPanel().getFxMainPanel().getRackContent().getPanel (9));
    ASSERT_TRUE (qmtest::pumpMessagesUntil ([&] { return panel.isShowing(); }, slowest));
    auto& box = panel.body.rootChooser;

    for (int round = 1; round <= rounds; ++round)
    {
        for (const juce::String choice : { "same", "other", "none" })
        {
            SCOPED_TRACE ("root chooser, " + choice + ", round " + juce::String (round));
            const int root = panel.body.rootIndex();

            // Every item of the list is a child of its window, in the order of the roots.
            closeAndExpectTheAreaBack (box, "combo-list-closed-" + choice, round,
                                       choice == "same" ? root : choice == "other" ? (root + 5) % 12 : -1);

            if (HasFatalFailure())
                return;

            if (choice == "other")
                EXPECT_TRUE (qmtest::pumpMessagesUntil ([&] { return panel.body.rootIndex() == (root + 5) % 12; }, slowest));
            else
                EXPECT_EQ (panel.body.rootIndex(), root);
        }
    }
}

INSTANTIATE_TEST_SUITE_P (AtSizesAndColours, MenuClosedByAClick,
                          ::testing::Values (qmtest::EditorLook { 100, 1 }, qmtest::EditorLook { 200, 8 }), qmtest::lookName);
