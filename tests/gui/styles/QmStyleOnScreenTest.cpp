#include "gui/styles/QmDefaultLookAndFeelHolder.h"
#include "gui/styles/QmCLAF_TabbedComp.h"
#include "gui/styles/QmMod2_CLAF_FlatButton.h"
#include "gui/styles/QmMod2_CLAF_FlatMenu.h"
#include "gui/styles/QmMod2_CLAF_StepRateModeButton.h"

#include "BareXServer.h"
#include "ContactSheet.h"
#include "GlyphRecorder.h"
#include "ImageProbe.h"
#include "MessagePump.h"
#include "ScreenGrab.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

// The looks that follow the real pointer and the lists that open from a combo box, in a
// window shown on the (virtual) X screen.
namespace
{
const juce::Colour body (0xff202020), on (0xff0073a8), textOff (0xff808080), textOn (0xfff0f0f0);

// The menu style, noting each item the framework asks it to draw.
struct NotingFlatMenu : QmMod2_CLAF_FlatMenu
{
    struct Item
    {
        juce::String text;
        bool ticked, highlighted;
    };

    void drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator, bool isActive, bool isHighlighted,
                            bool isTicked, bool hasSubMenu, const juce::String& text, const juce::String& shortcut,
                            const juce::Drawable* icon, const juce::Colour* colour) override
    {
        items.push_back ({ text, isTicked, isHighlighted });
        QmMod2_CLAF_FlatMenu::drawPopupMenuItem (g, area, isSeparator, isActive, isHighlighted, isTicked, hasSubMenu, text,
                                                 shortcut, icon, colour);
    }

    std::vector<Item> items;
};

juce::Component* shownMenuWindow()
{
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* window = desktop.getComponent (i); window != nullptr && window->getName() == "menu" && window->isVisible())
            return window;
    return nullptr;
}

class QmStylePointerTest : public ::testing::Test
{
protected:
    QmDefaultLookAndFeelHolder defaultLook;
    juce::SharedResourcePointer<QmMod2_CLAF_FlatButton> flatButton;
    juce::SharedResourcePointer<QmMod2_CLAF_StepRateModeButton> rateMode;
    juce::SharedResourcePointer<QmCLAF_TabbedComp> tabs;
    NotingFlatMenu menuStyle;

    juce::Component window;
    juce::ComboBox box;
    juce::TextButton option { "Hold" }, mode { "Rate" };
    juce::TabbedButtonBar bar { juce::TabbedButtonBar::TabsAtTop };

    // Where the pointer was: the screen is shared with the tests that run after this one.
    juce::Point<int> pointerBefore;

    void SetUp() override
    {
        if (! qmtest::BareXServer::hasDisplay())
            GTEST_SKIP() << "needs a window on a screen";

        pointerBefore = juce::Desktop::getMousePosition();

        for (auto* button : { &option, &mode })
        {
            button->setColour (juce::TextButton::buttonColourId, body);
            button->setColour (juce::TextButton::buttonOnColourId, on);
            button->setColour (juce::TextButton::textColourOffId, textOff);
            button->setColour (juce::TextButton::textColourOnId, textOn);
        }
        option.setLookAndFeel (&*flatButton);
        mode.setLookAndFeel (&*rateMode);
        bar.setLookAndFeel (&*tabs);
        bar.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff505050));
        bar.addTab ("LFO", juce::Colour (0xff2a83f7), -1);
        bar.addTab ("Macro", juce::Colour (0xff2a83f7), -1);

        menuStyle.setColour (juce::PopupMenu::highlightedBackgroundColourId, on);
        box.setLookAndFeel (&menuStyle);
        box.addItemList ({ "Sin", "Tri", "Saw" }, 1);
        box.setSelectedId (2, juce::dontSendNotification);

        window.setOpaque (true);
        window.setSize (300, 120);
        for (auto* c : std::initializer_list<juce::Component*> { &box, &option, &mode, &bar })
            window.addAndMakeVisible (c);
        box.setBounds (10, 10, 100, 20);
        option.setBounds (10, 50, 50, 20);
        mode.setBounds (80, 50, 40, 20);
        bar.setBounds (140, 50, 150, 24);

        // As in a host: the window has the focus, or the framework soon closes menus.
        window.setTopLeftPosition (900, 860); // clear of the editors other tests open at the top left
        window.addToDesktop (0);
        window.setVisible (true);
        qmtest::pumpMessages (100);
        window.toFront (true);
        qmtest::pumpMessages (100);
    }

    void TearDown() override
    {
        if (! qmtest::BareXServer::hasDisplay())
            return;

        qmtest::movePointer (pointerBefore);
        juce::PopupMenu::dismissAllActiveMenus();
        qmtest::pumpMessages (100);
        for (auto* c : std::initializer_list<juce::Component*> { &box, &option, &mode, &bar })
            c->setLookAndFeel (nullptr);
    }

    // Moves the X pointer over a component's centre and lets the window notice. Other tests
    // may show windows on the same screen meanwhile, so the window is raised first and the
    // move is tried again (from a corner, so that it is a move) until the pointer is seen.
    bool pointAt (juce::Component& c, std::optional<juce::Point<int>> local = {})
    {
        for (int attempt = 0; attempt < 20 && ! c.isMouseOver(); ++attempt)
        {
            window.toFront (false);
            qmtest::movePointer (window.getScreenBounds().getTopLeft() + juce::Point<int> (1, 1));
            qmtest::pumpMessages (50);
            qmtest::movePointer (c.localPointToGlobal (local.value_or (c.getLocalBounds().getCentre())));
            qmtest::pumpMessages (150);
        }
        return c.isMouseOver();
    }

    // Brings the window to the front with the keyboard focus, until this process has it.
    bool takeFocus()
    {
        return qmtest::pumpMessagesUntil (
            [&]
            {
                if (! juce::Process::isForegroundProcess())
                    window.toFront (true);
                return juce::Process::isForegroundProcess();
            });
    }

    void comboBoxListOpensDrawnByItsStyleWithTheCurrentItemTicked();
    void optionToggleWithTheKeyboardFocusIsMoreSaturated();
    void buttonsAndTabsFollowTheRealPointer();
};

void QmStylePointerTest::comboBoxListOpensDrawnByItsStyleWithTheCurrentItemTicked()
{
    // A shown list closes as soon as this process loses the keyboard focus, so the window takes
    // it first; should the list close all the same, the step fails and says so.
    ASSERT_TRUE (takeFocus()) << "the window never got the keyboard focus";

    box.showPopup();
    ASSERT_TRUE (qmtest::pumpMessagesUntil (
        [&]
        {
            auto* menu = shownMenuWindow();
            return menu != nullptr && menu->getNumChildComponents() > 0 && menuStyle.items.size() >= 3;
        }))
        << "the list did not open, or its items were not drawn (" << menuStyle.items.size() << " drawn)";

    for (const auto& item : menuStyle.items)
        EXPECT_EQ (item.ticked, item.text == "Tri") << item.text;

    // The pointer over the first item highlights it: the last highlight drawn is that item's,
    // and the screen shows it in the highlight colour.
    const auto closedMessage = []
    {
        return juce::String ("the list closed before its first item was seen highlighted")
               + (juce::Process::isForegroundProcess() ? "" : " (this process lost the keyboard focus)");
    };
    auto* menu = shownMenuWindow();
    ASSERT_TRUE (menu != nullptr && menu->getNumChildComponents() > 0) << closedMessage();
    const auto firstItem = menu->getChildComponent (0)->getScreenBounds();
    const auto lastHighlighted = [&]
    {
        const auto found = std::find_if (menuStyle.items.rbegin(), menuStyle.items.rend(), [] (const auto& i) { return i.highlighted; });
        return found == menuStyle.items.rend() ? juce::String ("(none)") : found->text;
    };
    const auto highlightOnScreen = [&]
    {
        const auto shot = qmtest::grabScreen (firstItem);
        return shot.isValid() && qmtest::near (shot.getPixelAt (3, shot.getHeight() / 2), on);
    };

    menuStyle.items.clear();
    qmtest::movePointer (firstItem.getCentre());

    const bool drawn = qmtest::pumpMessagesUntil ([&] { return shownMenuWindow() == nullptr || lastHighlighted() == "Sin"; }, 10000);
    ASSERT_NE (shownMenuWindow(), nullptr) << closedMessage();
    EXPECT_TRUE (drawn) << "the last item drawn highlighted is " << lastHighlighted() << ", not the first one under the pointer";

    // The screen is read only now and then: each look opens a connection of its own.
    juce::uint32 lastLook = 0;
    const bool shown = qmtest::pumpMessagesUntil (
        [&]
        {
            if (shownMenuWindow() == nullptr)
                return true;
            if (juce::Time::getMillisecondCounter() - lastLook < 25)
                return false;
            lastLook = juce::Time::getMillisecondCounter();
            return highlightOnScreen();
        },
        10000);
    ASSERT_NE (shownMenuWindow(), nullptr) << closedMessage();
    EXPECT_TRUE (shown || highlightOnScreen()) << "the first item is not shown in the highlight colour: "
                                               << qmtest::grabScreen (firstItem).getPixelAt (3, firstItem.getHeight() / 2).toString();

    if (auto* peer = shownMenuWindow()->getPeer())
    {
        qmtest::ContactSheet::writePicture (
            qmtest::grabScreen (qmtest::windowOnScreen (peer->getNativeHandle()).expanded (8)), "mod-menus-shown");
    }
}

void QmStylePointerTest::optionToggleWithTheKeyboardFocusIsMoreSaturated()
{
    const juce::Colour muted (0xff6080a0); // an on colour with room for more saturation
    option.setColour (juce::TextButton::buttonOnColourId, muted);
    option.setToggleState (true, juce::dontSendNotification);
    const auto unfocused = qmtest::recordPaint (option).image.getPixelAt (25, 3);

    option.setWantsKeyboardFocus (true);
    for (int attempt = 0; attempt < 5 && ! option.hasKeyboardFocus (true); ++attempt)
    {
        window.toFront (true);
        option.grabKeyboardFocus();
        qmtest::pumpMessages (100);
    }
    ASSERT_TRUE (option.hasKeyboardFocus (true));

    EXPECT_EQ (unfocused, muted);
    const auto focused = qmtest::recordPaint (option).image.getPixelAt (25, 3);
    EXPECT_TRUE (qmtest::near (focused, muted.withMultipliedSaturation (1.3f), 1));
    EXPECT_GT (focused.getSaturation(), muted.getSaturation() + 0.05f);
}

void QmStylePointerTest::buttonsAndTabsFollowTheRealPointer()
{
    ASSERT_TRUE (pointAt (window, juce::Point<int> (150, 100))); // inside the window, away from every control

    const auto restText = qmtest::recordPaint (option).glyphs.front().colour;
    const auto restFrame = qmtest::recordPaint (mode).image.getPixelAt (30, 0); // the top edge of the unselected cell "2"
    auto& backTab = *bar.getTabButton (1);
    const auto restTab = qmtest::recordPaint (backTab).image.getPixelAt (3, backTab.getHeight() / 2);

    EXPECT_EQ (restText, textOff);
    EXPECT_TRUE (qmtest::near (restFrame, body, 40));
    EXPECT_EQ (restTab, juce::Colour (0xff505050));

    ASSERT_TRUE (pointAt (option));
    EXPECT_EQ (qmtest::recordPaint (option).glyphs.front().colour, textOff.brighter (0.7f));

    ASSERT_TRUE (pointAt (mode));
    EXPECT_TRUE (qmtest::near (qmtest::recordPaint (mode).image.getPixelAt (30, 0), on, 40));

    ASSERT_TRUE (pointAt (backTab));
    EXPECT_TRUE (qmtest::near (qmtest::recordPaint (backTab).image.getPixelAt (3, backTab.getHeight() / 2),
                               juce::Colour (0xff505050).brighter (0.15f), 1));
}
// One test, so that no two processes move the one X pointer at the same time.
TEST_F (QmStylePointerTest, listsPointerAndFocusLooksInAShownWindow)
{
    {
        SCOPED_TRACE ("a combo box's list");
        comboBoxListOpensDrawnByItsStyleWithTheCurrentItemTicked();
    }
    juce::PopupMenu::dismissAllActiveMenus();
    qmtest::pumpMessages (100);
    {
        SCOPED_TRACE ("the real pointer");
        buttonsAndTabsFollowTheRealPointer();
    }
    {
        SCOPED_TRACE ("the keyboard focus");
        optionToggleWithTheKeyboardFocusIsMoreSaturated();
    }
}
} // namespace
