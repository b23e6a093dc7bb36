#include "dormant/gui/modulation/QmModMainPanel.h"
#include "dormant/gui/modulation/QmModUnitChoiceTarget.h"
#include "dormant/gui/modulation/QmModUnitSelPanel.h"
#include "gui/base/QmDefaultLookAndFeelHolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{
// A unit editor that records what the main panel asks of it.
struct FakeUnitEditor : QmModUnitEditor
{
    explicit FakeUnitEditor (int unit, std::vector<juce::String>& calls) : unit (unit), calls (calls) {}
    ~FakeUnitEditor() override { calls.push_back ("gone " + juce::String (unit)); }

    void setAttachments (juce::AudioProcessorValueTreeState&) override { calls.push_back ("attach " + juce::String (unit)); }
    void presetChanged() override { calls.push_back ("preset " + juce::String (unit)); }
    void initButtonClicked() override { calls.push_back ("init " + juce::String (unit)); }
    void clearEnvelopePoints() override { calls.push_back ("clear " + juce::String (unit)); }
    void showUnit (int i) override { calls.push_back ("show " + juce::String (unit) + ":" + juce::String (i)); }

    const int unit;
    std::vector<juce::String>& calls;
};

class ModMainPanel : public ::testing::Test
{
protected:
    QmDefaultLookAndFeelHolder defaultLook;
    std::vector<juce::String> calls;
    std::unique_ptr<QmModMainPanel> panel = std::make_unique<QmModMainPanel> (
        [this] (int unit) { return std::make_unique<FakeUnitEditor> (unit, calls); });
};

TEST_F (ModMainPanel, numberedButtonsSwitchTheTabs)
{
    auto& tabs = panel->getTabs();
    EXPECT_EQ (tabs.getNumTabs(), 4);
    EXPECT_EQ (tabs.getCurrentTabIndex(), 0);
    EXPECT_TRUE (panel->getButton (0).getToggleState());
    // The lit button's number stays readable on its white fill.
    EXPECT_NE (panel->getButton (0).findColour (juce::TextButton::textColourOnId), juce::Colours::white);

    panel->getButton (2).setToggleState (true, juce::sendNotificationSync);
    panel->getButton (2).onClick();
    EXPECT_EQ (tabs.getCurrentTabIndex(), 2);
    EXPECT_EQ (tabs.getCurrentContentComponent(), &panel->getEditor (2));

    // None on: the first tab.
    panel->getButton (2).setToggleState (false, juce::dontSendNotification);
    panel->updateTabDisp();
    EXPECT_EQ (tabs.getCurrentTabIndex(), 0);
}

TEST_F (ModMainPanel, editorsGoBeforeTheTabControl)
{
    // Each editor deleted once, by the panel (the tab control does not own them).
    panel.reset();
    std::sort (calls.begin(), calls.end());
    EXPECT_EQ (calls, (std::vector<juce::String> { "gone 0", "gone 1", "gone 2", "gone 3" }));
}

TEST_F (ModMainPanel, layoutOfTheLeftStrip)
{
    panel->setSize (500, 200);
    // m = 3, inner 494 x 194, strip 54: content from x 57; tabs less 1 on each side.
    EXPECT_EQ (panel->getTabs().getBounds(), juce::Rectangle<int> (58, 4, 438, 192));
    // c = 7, usable 43, column x 7, b = 23, gap 20, y0 = 24; reserve 18, handle gap 3.
    for (int k = 0; k < 4; ++k)
    {
        EXPECT_EQ (panel->getButton (k).getBounds(), juce::Rectangle<int> (7, 24 + 43 * k, 25, 23)) << k;
        EXPECT_EQ (panel->getHandle (k).getBounds(), juce::Rectangle<int> (35, 24 + 43 * k, 15, 23)) << k;
    }

    // Too small for anything: nothing negative.
    panel->setSize (3, 3);
    EXPECT_GE (panel->getTabs().getWidth(), 0);
    EXPECT_GE (panel->getButton (0).getWidth(), 0);
}

// A main panel stand-in that a unit editor reports its chosen unit to.
struct ChoiceTarget : juce::Component, QmModUnitChoiceTarget
{
    void modSelButtonClicked (int i) override { chosen.push_back (i); }
    std::vector<int> chosen;
};

TEST (ModUnitEditor, reportsTheChosenUnitToTheNearestMainPanel)
{
    std::vector<juce::String> calls;
    FakeUnitEditor editor (1, calls);
    EXPECT_FALSE (editor.reportChosenUnit (2));

    ChoiceTarget target;
    juce::Component between;
    target.addChildComponent (between);
    between.addChildComponent (editor);
    EXPECT_TRUE (editor.reportChosenUnit (2));
    EXPECT_EQ (target.chosen, (std::vector<int> { 2 }));
}

TEST (ModUnitSelPanel, buttonOverHandle)
{
    QmDefaultLookAndFeelHolder defaultLook;
    QmModUnitSelPanel sel ("Mod3", 2);
    EXPECT_EQ (sel.getButton().getButtonText(), "3");
    EXPECT_EQ (sel.getHandle().getDescription(), "Mod3");
    EXPECT_EQ (sel.getButton().findColour (juce::TextButton::buttonOnColourId), sel.theme->modUnitColour[2]);

    sel.setButtonStateWithoutNotif (true);
    EXPECT_TRUE (sel.getButton().getToggleState());

    sel.setSize (40, 100);
    EXPECT_EQ (sel.getButton().getBounds(), juce::Rectangle<int> (1, 1, 38, 53));
    EXPECT_EQ (sel.getHandle().getBounds(), juce::Rectangle<int> (1, 56, 38, 43));

    // Heights: the button vanishes at 3, the handle at 6.
    const std::tuple<int, int, int> cases[] = { { 3, 0, 0 }, { 4, 1, 0 }, { 6, 2, 0 }, { 7, 2, 1 } };
    for (const auto& [h, button, handle] : cases)
    {
        sel.setSize (40, h);
        EXPECT_EQ (sel.getButton().getHeight(), button) << h;
        EXPECT_EQ (sel.getHandle().getHeight(), handle) << h;
    }
}
} // namespace
