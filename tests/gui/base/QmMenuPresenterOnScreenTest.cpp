// An item chosen from a menu by a click leaves nothing of the menu's picture on the editor,
// with the pointer still where it clicked. The framework destroys a closed menu's window in a
// message of its own and waits for the X server there, which takes the editor window's expose
// event into the framework's queue unseen: a loop that waits on the X connection (a host's, or
// this test's) then paints the uncovered area only when the next X event arrives, a pointer
// move. The escape key and a click outside hide the menu while an X event is handled, so the
// loop sees the expose at once; those paths are not at stake here.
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

    const auto editorOnScreen = qmtest::onScreen (window);
    ASSERT_EQ (editorOnScreen, rig.editor().getBounds()) << "screen and editor pixels are the same here";

    // Other paints of the editor (a control that follows the focus or a timer) may wake the
    // loop by chance, so each item is chosen a few times: the picture must never stay.
    for (int round = 1; round <= rounds; ++round)
    {
        for (const juce::String item : chosenItems)
        {
            if (item == "Reset Window Size" && GetParam().percent != 100)
                continue;

            SCOPED_TRACE (item + ", round " + juce::String (round));

            clickOn (rig.menuBar().menuButton);
            ASSERT_TRUE (qmtest::pumpMessagesUntil ([] { return qmtest::shownMenus().size() == 1; }, slowest));
            auto* menu = qmtest::shownMenus()[0];

            // The part of the editor that the menu covers, once the menu shows there.
            const auto covered = qmtest::onScreen (*menu).getIntersection (editorOnScreen);
            ASSERT_GT (covered.getWidth() * covered.getHeight(), 10000) << covered.toString();
            ASSERT_TRUE (qmtest::pumpMessagesUntil ([&] { return ! showsOwnPicture (covered); }, slowest)) << "the menu never showed";

            const int place = placeInPluginMenu (item);
            ASSERT_TRUE (place >= 0 && place < menu->getNumChildComponents()) << place;
            const auto at = qmtest::itemCentre (*menu, place);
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
                                                    "menu-closed-by-a-click-" + item.removeCharacters (" ").toLowerCase() + "-"
                                                        + juce::String (GetParam().percent) + "-colour" + juce::String (GetParam().colour));

            EXPECT_TRUE (cleared) << "after \"" << item << "\" the screen at " << covered.toString() << " still shows "
                                  << juce::roundToInt (100.0 * (1.0 - differingShare (onScreenNow, whileShown)))
                                  << " % of the menu's picture; "
                                  << juce::roundToInt (100.0 * differingShare (onScreenNow, ownPicture))
                                  << " % of its pixels differ from the editor's own picture";

            // The pointer leaves: whatever waited for an X event is handled before the next choice.
            BareXServer::movePointer (editorOnScreen.getRight() - 5, editorOnScreen.getBottom() - 5);
            ASSERT_TRUE (qmtest::pumpMessagesUntil ([&] { return showsOwnPicture (covered); }, slowest));
        }
    }

    // The manual's item was chosen: its launch waits for the desktop's answer.
    EXPECT_TRUE (desktop.answerLaunch (true));
    qmtest::pumpMessages (50);
}

INSTANTIATE_TEST_SUITE_P (AtSizesAndColours, MenuClosedByAClick,
                          ::testing::Values (qmtest::EditorLook { 100, 1 }, qmtest::EditorLook { 200, 8 }), qmtest::lookName);
