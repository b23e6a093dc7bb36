/*
 * Drives the controller panel through a full rack built by RackRig, setting parameters and reading
 * back what the widgets show, and working the widgets to see what reaches the parameters. A test
 * takes the panel from the rack, then a slot by its zero-based index, while parameter ids and knob
 * names count from one. Button clicks arrive through the message queue, so messages have to be
 * pumped between a click and its checks.
 */
#include "RackRig.h"

#include "MouseEvents.h"
#include "gui/midifx/QmMidiFX_CC.h"

#include <gtest/gtest.h>

namespace
{
using qmtest::RackRig;

// The cast to a reference throws std::bad_cast if index 8 holds another panel, so a changed rack
// order fails the test at once.
QmMidiFX_CC& ccPanel (RackRig& rig) { return dynamic_cast<QmMidiFX_CC&> (rig.rack().getPanel (8)); }

// The slot numbers (1..8) on the page the panel shows.
juce::String shownSlots (QmMidiFX_CC& panel)
{
    juce::StringArray names;
    // With no page shown, or content of another type, the pointer is null and the result is an
    // empty string, which matches neither page.
    if (auto* page = dynamic_cast<CcPageUnit*> (panel.tabs.getCurrentContentComponent()))
        for (auto& slot : page->slots)
            names.add (slot.knob.valueKnob.getName());
    return names.joinIntoString (" ");
}

TEST (CcPanel, controllerMenuCountsItsItemsThroughTheSubMenus)
{
    RackRig rig;
    // Index 1 is the second slot, hence the "target2" ids below.
    auto& slot = ccPanel (rig).getSlot (1);

    // One "----------" entry plus the 128 controllers CC 0 to CC 127.
    EXPECT_EQ (slot.menu.getNumItems(), 129);
    rig.setParam ("fx_ccctrl_target2", 0.0f);
    EXPECT_EQ (slot.menu.getText(), "----------");
    // Value 0 is taken by the dashes, so value v stands for controller v - 1: 12 shows CC 11 and
    // 128 shows CC 127.
    rig.setParam ("fx_ccctrl_target2", 12.0f);
    EXPECT_EQ (slot.menu.getText(), "CC 11");
    rig.setParam ("fx_ccctrl_target2", 128.0f);
    EXPECT_EQ (slot.menu.getText(), "CC 127");

    // A person's choice reaches the parameter the same way back.
    slot.menu.setSelectedId (74 + 2, juce::sendNotificationSync);
    // Item ids lie one above the parameter value, as a ComboBox keeps id 0 for "nothing selected":
    // CC 74 has id 76 and value 75.
    EXPECT_EQ (rig.param ("fx_ccctrl_target2"), 75.0f);

    juce::StringArray groups;
    // The iterator stays on the root level by default, so it meets the groups and not their items:
    // 128 controllers in groups of 16 make 8.
    for (juce::PopupMenu::MenuItemIterator it (*slot.menu.getRootMenu()); it.next();)
        if (it.getItem().subMenu != nullptr)
            groups.add (it.getItem().text);
    ASSERT_EQ (groups.size(), 8);
    EXPECT_EQ (groups[0], "CC 0 - 15");
    EXPECT_EQ (groups[7], "CC 112 - 127");

    // The wheel over the menu changes nothing.
    static_cast<juce::Component&> (slot.menu).mouseWheelMove (qmtest::mouseEvent (slot.menu, juce::ModifierKeys::noModifiers),
                                                               { 0.0f, 1.0f, false, false, false });
    EXPECT_EQ (rig.param ("fx_ccctrl_target2"), 75.0f);
}

TEST (CcPanel, boxTextsAndTheKnobsOutput)
{
    RackRig rig;
    auto& slot = ccPanel (rig).getSlot (4);

    // The range scales what is left above the minimum: 0.5 + (1 - 0.5) * 0.5 * 1.0 = 0.75, times
    // 127 is 95.25, shown as 95. Fractions are cut, so 63.5 shows 63.
    struct Case { float min, range, value; const char* text; };
    for (const auto& c : { Case { 0.0f, 1.0f, 0.0f, "0" }, Case { 0.0f, 1.0f, 0.5f, "63" }, Case { 0.0f, 1.0f, 1.0f, "127" },
                           Case { 0.5f, 0.5f, 0.0f, "63" }, Case { 0.5f, 0.5f, 1.0f, "95" } })
    {
        rig.setParam ("fx_ccctrl_val5min", c.min);
        rig.setParam ("fx_ccctrl_val5max", c.range);
        rig.setParam ("fx_ccctrl_val5", c.value);
        EXPECT_EQ (slot.knob.valueKnob.getTextFromValue (slot.knob.valueKnob.getValue()), c.text);
    }

    rig.setParam ("fx_ccctrl_val5max", 0.5f);
    EXPECT_EQ (slot.rangeBox.getTextFromValue (slot.rangeBox.getValue()), "RNG 50%");
    rig.setParam ("fx_ccctrl_val5min", 1.0f);
    EXPECT_EQ (slot.minBox.getTextFromValue (slot.minBox.getValue()), "Min  127");
    // The one-based knob name is what shownSlots() collects.
    EXPECT_EQ (slot.knob.valueKnob.getName(), "5");
}

TEST (CcPanel, theShownPageFollowsThePageParameterWhateverSetsIt)
{
    RackRig rig;
    auto& panel = ccPanel (rig);
    EXPECT_EQ (shownSlots (panel), "1 2 3 4");

    // triggerClick() posts a message instead of acting at once; without the pumping the old page
    // would still be showing.
    panel.pageSwitch.page2.triggerClick();
    qmtest::pumpMessages (20);
    EXPECT_EQ (shownSlots (panel), "5 6 7 8");
    EXPECT_EQ (rig.param ("fx_ccctrl_page"), 1.0f);

    panel.pageSwitch.page2.triggerClick();
    qmtest::pumpMessages (20);
    EXPECT_EQ (shownSlots (panel), "5 6 7 8") << "clicking the lit button keeps its page";

    panel.pageSwitch.page1.triggerClick();
    qmtest::pumpMessages (20);
    EXPECT_EQ (shownSlots (panel), "1 2 3 4");
    EXPECT_EQ (rig.param ("fx_ccctrl_page"), 0.0f);

    // The host (automation, undo) moves the page: the button and the page follow.
    rig.setParam ("fx_ccctrl_page", 1.0f);
    // Waits for the condition, not a fixed time, and stops the test if the page does not follow.
    ASSERT_TRUE (qmtest::pumpMessagesUntil ([&] { return shownSlots (panel) == "5 6 7 8"; }));
    EXPECT_TRUE (panel.pageSwitch.page2.getToggleState());
    EXPECT_FALSE (panel.pageSwitch.page1.getToggleState());

    // An editor opened with page 2 stored shows page 2.
    rig.open();
    // Fetched again, because the earlier reference belongs to the editor that was open before.
    auto& reopened = ccPanel (rig);
    EXPECT_EQ (shownSlots (reopened), "5 6 7 8");
    EXPECT_TRUE (reopened.pageSwitch.page2.getToggleState());
}

TEST (CcPanel, initializeOnPageTwoReturnsToPageOneWithEverySlotOff)
{
    RackRig rig;
    auto& panel = ccPanel (rig);

    for (int n = 1; n <= 8; ++n)
    {
        const auto s = juce::String (n);
        // These values differ from what initialize() must leave, so the checks at the end cannot
        // pass on untouched parameters.
        rig.setParam ("fx_ccctrl_target" + s, (float) n * 10.0f);
        rig.setParam ("fx_ccctrl_val" + s, 0.8f);
        rig.setParam ("fx_ccctrl_val" + s + "_modsrc1", 3.0f);
        rig.setParam ("fx_ccctrl_val" + s + "max", 0.2f);
        rig.setParam ("fx_ccctrl_val" + s + "min", 0.4f);
    }

    panel.pageSwitch.page2.triggerClick();
    qmtest::pumpMessages (20);
    // Power goes off after the page click, since a disabled button ignores triggerClick().
    rig.setParam ("fx_ccctrl_onoff", 0.0f);
    EXPECT_FALSE (panel.pageSwitch.isEnabled());
    EXPECT_FALSE (panel.page1.isEnabled());
    EXPECT_FALSE (panel.page2.isEnabled());

    panel.initialize();
    qmtest::pumpMessages (20);

    EXPECT_TRUE (panel.isPowerOn());
    EXPECT_TRUE (panel.page2.isEnabled());
    EXPECT_EQ (rig.param ("fx_ccctrl_page"), 0.0f);
    EXPECT_EQ (shownSlots (panel), "1 2 3 4");

    for (int i = 0; i < 8; ++i)
    {
        // Indices 4 to 7 lie on the page that is now hidden; they must be reset too.
        auto& slot = panel.getSlot (i);
        EXPECT_EQ (slot.menu.getText(), "----------");
        EXPECT_EQ (slot.rangeBox.getTextFromValue (slot.rangeBox.getValue()), "RNG 100%");
        EXPECT_EQ (slot.minBox.getTextFromValue (slot.minBox.getValue()), "Min  0");
        EXPECT_EQ (rig.param ("fx_ccctrl_val" + juce::String (i + 1)), 0.0f);
        EXPECT_EQ (rig.param ("fx_ccctrl_val" + juce::String (i + 1) + "_modsrc1"), 0.0f);
    }
}

TEST (CcPanel, layoutPutsThePageSwitchAboveFourCentredSlots)
{
    RackRig rig;
    auto& panel = ccPanel (rig);
    panel.setBounds (0, 0, 295, 202);

    const auto c = panel.contentArea;
    // With a content height of 202, e is 24 + 1 = 25: the switch is 21 high from y = 2, and the
    // tabs begin at 26.
    const int e = (int) (0.12 * c.getHeight()) + 1;
    EXPECT_EQ (panel.pageSwitch.getBounds(),
               juce::Rectangle<int> (c.getX() + (int) (0.1 * c.getWidth()), 2, c.getWidth() - 2 * (int) (0.1 * c.getWidth()), e - 4));
    EXPECT_EQ (panel.tabs.getY(), e + 1);
    EXPECT_EQ (panel.tabs.getTabBarDepth(), 0);

    const auto& slots = panel.page1.slots;
    // Left and right margins may differ by one pixel when the spare width is odd.
    EXPECT_LE (std::abs (slots[0].getX() - (panel.page1.getWidth() - slots[3].getRight())), 1);
    EXPECT_EQ (slots[0].knob.getHeight(), (int) (0.57 * slots[0].getHeight()));
    EXPECT_GT (slots[0].menu.getY(), slots[0].knob.getBottom() - 1);
    EXPECT_GT (slots[0].minBox.getY(), slots[0].rangeBox.getY());
}
} // namespace
