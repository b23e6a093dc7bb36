#include "plugin/PluginProcessor.h"
#include "gui/editor/PluginEditor.h"
#include "gui/widgets/MappableButton.h"
#include "gui/widgets/QmComboBox.h"

#include "BareXServer.h"
#include "ContactSheet.h"
#include "MessagePump.h"
#include "MouseEvents.h"
#include "ScreenGrab.h"
#include "TempHome.h"

#include <gtest/gtest.h>

namespace
{
// What a shown menu looks like on the X screen.
struct ShownMenu
{
    juce::Rectangle<int> onScreen; // the X window
    int firstItemHeight = 0;       // on screen
    int logicalHeight = 0;         // the window's own height before the framework's scaling
};

// The menu window the framework put on the desktop, measured through the X server.
std::optional<ShownMenu> findShownMenu()
{
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
    {
        auto* window = desktop.getComponent (i);

        if (window == nullptr || window->getName() != "menu" || ! window->isVisible() || window->getPeer() == nullptr
            || window->getNumChildComponents() == 0)
            continue;

        const auto onScreen = qmtest::windowOnScreen (window->getPeer()->getNativeHandle());
        if (onScreen.isEmpty())
            return std::nullopt;

        ShownMenu menu;
        menu.onScreen = onScreen;
        menu.logicalHeight = window->getHeight();
        const float scale = (float) onScreen.getHeight() / (float) window->getHeight();
        menu.firstItemHeight = juce::roundToInt ((float) window->getChildComponent (0)->getHeight() * scale);
        return menu;
    }

    return std::nullopt;
}

// Measured as soon as it is shown (its window exists and has its size then); the picture is
// taken a moment later, once it is painted, if it is still open: tests running beside this one
// on the same display may take the focus away, and the framework closes menus without it.
std::optional<ShownMenu> measureThenPicture (const juce::String& name)
{
    const auto menu = findShownMenu();
    qmtest::pumpMessages (300);

    if (! menu.has_value() || ! findShownMenu().has_value())
        return menu;

    qmtest::ContactSheet::writePicture (qmtest::grabScreen (menu->onScreen.expanded (12)), name);
    return menu;
}

void closeMenus()
{
    juce::PopupMenu::dismissAllActiveMenus();
    qmtest::pumpMessages (100);
}

// An editor at a given size whose controls sit inside a child scaled like the main panel.
class ShownMenus : public ::testing::TestWithParam<int>
{
protected:
    qmtest::TempHome home; // scales stored by earlier editors stay out
    Qmpelorin2AudioProcessor processor;
    Qmpelorin2AudioProcessorEditor editor { processor };
    juce::Component mainPanel;
    MappableButton button { "Shift" };
    QmComboBox box;

    void SetUp() override
    {
        if (! qmtest::BareXServer::hasDisplay())
            GTEST_SKIP() << "menus go on the desktop";

        const int percent = GetParam();
        editor.setSize (1140 * percent / 100, 650 * percent / 100);
        editor.addAndMakeVisible (mainPanel);
        mainPanel.setBounds (0, 0, 1140, 650);
        mainPanel.setTransform (juce::AffineTransform::scale ((float) percent / 100.0f));

        mainPanel.addAndMakeVisible (button);
        button.setBounds (100, 100, 60, 20);
        button.paramId = "fx_oct_onoff";
        processor.ccParamMap[74] = "fx_oct_onoff";

        mainPanel.addAndMakeVisible (box);
        box.setBounds (200, 100, 80, 20);
        for (int i = 1; i <= 20; ++i)
            box.addItem ("1/" + juce::String (i), i);
        box.setSelectedId (5, juce::dontSendNotification);

        // As in a host: the editor's window has the focus, or the framework soon closes menus.
        editor.addToDesktop (0);
        editor.setVisible (true);
        qmtest::pumpMessages (100);
        editor.toFront (true);
        qmtest::pumpMessages (100);
    }

    void TearDown() override { closeMenus(); }
};

TEST_P (ShownMenus, learnMenuItemsAreTheirFractionOfTheEditorWidthOnScreen)
{
    button.mouseDown (qmtest::mouseEvent (button, juce::ModifierKeys::rightButtonModifier));

    const auto menu = measureThenPicture ("shown-learn-menu-" + juce::String (GetParam()));
    ASSERT_TRUE (menu.has_value());
    const int expected = (int) (0.026 * editor.getWidth()); // 29 at 100 %, 59 at 200 %
    EXPECT_NEAR (menu->firstItemHeight, expected, 2);
    EXPECT_GE (menu->onScreen.getWidth(), (int) (0.075 * editor.getWidth()) - 2);
}

TEST_P (ShownMenus, comboPopupItemsAreTheirFractionOfTheEditorWidthOnScreen)
{
    box.showPopup();

    const auto menu = measureThenPicture ("shown-combo-popup-" + juce::String (GetParam()));
    ASSERT_TRUE (menu.has_value());
    const int expected = (int) (0.023 * editor.getWidth()); // 26 at 100 %, 52 at 200 %
    EXPECT_NEAR (menu->firstItemHeight, expected, 2);
    // Twenty items in four columns of five.
    EXPECT_NEAR (menu->onScreen.getHeight(), 5 * expected, 5 * 2 + 12);
}

INSTANTIATE_TEST_SUITE_P (AtSizes, ShownMenus, ::testing::Values (100, 200),
                          [] (const auto& info) { return "percent" + std::to_string (info.param); });
} // namespace
