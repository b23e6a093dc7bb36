/*
 * Exercises the row of sixteen step-rate cells, each holding a menu and a knob of which at most
 * one is shown. Tests change a parameter and look at the control, or change the control and look
 * at the parameter, so both directions of the link are covered. The rate mode picks the visible
 * set, while rotation and trees act on both sets whether shown or not. Controls are indexed from 0
 * and parameters from 1, and a menu's item ID is its parameter value plus 1.
 */
#include "StepLfoFixture.h"

#include "GlyphRecorder.h"
#include "MessagePump.h"

namespace
{
using qmtest::StepLfoFixture;

class RateRow : public StepLfoFixture
{
protected:
    // Refers to the row inside the fixture's host, which exists by then because base classes are
    // constructed before derived members.
    QmStepLfo_StepRatePanel& row = host.rateRow;
};

TEST_F (RateRow, menusOfferSlaveAndTheSyncedLengthsWithTheParameterAsItemIndex)
{
    const auto& items = QmStepLfo_StepRatePanel::itemTexts();
    ASSERT_EQ (items.size(), 26);
    EXPECT_EQ (items[0], "Slave");
    EXPECT_EQ (items[1], "1/64");
    EXPECT_EQ (items[2], "1/32T");
    EXPECT_EQ (items[25], "4/1");

    auto& menu = row.getMenu (4);
    EXPECT_EQ (menu.getNumItems(), 26);
    EXPECT_EQ (menu.getName(), "Step Rate Menu");
    EXPECT_EQ (menu.getComponentID(), "mod1_slfo_m1_r5");
    EXPECT_EQ (row.getKnob (4).getComponentID(), "mod1_slfo_m2_r5");
    EXPECT_EQ (row.getKnob (4).getName(), "stepratemode2");
    EXPECT_EQ (menu.getText(), "Slave");

    setParam ("_slfo_m1_r", 5, 25.0f);
    EXPECT_EQ (menu.getText(), "4/1");
    setParam ("_slfo_m1_r", 5, 0.0f);
    EXPECT_EQ (menu.getText(), "Slave");

    // The synchronous notification lets the parameter be read on the next line: ID 11 gives value
    // 10.
    menu.setSelectedId (11, juce::sendNotificationSync);
    EXPECT_EQ (param ("_slfo_m1_r", 5), 10.0f);
    EXPECT_EQ (menu.getText(), "1/8");

    // The wheel over a visible menu steps its selection, and the parameter follows.
    menu.setBounds (row.getCellRects().getRectangle (4));
    juce::MouseWheelDetails wheel {};
    wheel.deltaY = -0.25f;
    menu.mouseWheelMove (qmtest::mouseEvent (menu, {}, { 5.0f, 5.0f }), wheel);
    // The new selection need not have reached the parameter when mouseWheelMove returns, so
    // messages are pumped until the value leaves 10. The check after it then demands exactly one
    // step down the list.
    qmtest::pumpMessagesUntil ([this] { return param ("_slfo_m1_r", 5) != 10.0f; });
    EXPECT_EQ (param ("_slfo_m1_r", 5), 11.0f);
}

TEST_F (RateRow, theRateModeShowsOneSetOfControlsAndKeepsTheOthersValues)
{
    // The knob's value is set while the menus are showing, so the later check on 0.8 also proves
    // that a hidden control follows its parameter.
    setParam ("_slfo_m1_r", 2, 7.0f);
    setParam ("_slfo_m2_r", 2, 0.8f);

    for (int k = 0; k < 16; ++k)
    {
        EXPECT_TRUE (row.getMenu (k).isVisible()) << k;
        EXPECT_FALSE (row.getKnob (k).isVisible()) << k;
    }

    // Step 0 is passed for a parameter that has no step number.
    setParam ("_slfo_stepratemode", 0, 1.0f);
    EXPECT_EQ (row.getActiveRateMode(), 1);
    EXPECT_EQ (host.rateModeCalls, 1);

    for (int k = 0; k < 16; ++k)
    {
        EXPECT_FALSE (row.getMenu (k).isVisible()) << k;
        EXPECT_TRUE (row.getKnob (k).isVisible()) << k;
    }

    setParam ("_slfo_stepratemode", 0, 0.0f);
    EXPECT_TRUE (row.getMenu (1).isVisible());
    EXPECT_EQ (row.getMenu (1).getSelectedId(), 8);
    EXPECT_NEAR (row.getKnob (1).getValue(), 0.8, 1.0e-6);

    // Other values hide both; the same mode again changes nothing.
    row.setActiveRateMode (2);
    EXPECT_FALSE (row.getMenu (0).isVisible());
    EXPECT_FALSE (row.getKnob (0).isVisible());
}

TEST_F (RateRow, knobsShowTheSpeedFactorTheirParameterGives)
{
    // Knobs are hidden in mode 0, and one without an area would have nothing to paint, so the mode
    // is switched and both conditions are asserted first.
    setParam ("_slfo_stepratemode", 0, 1.0f);
    auto& knob = row.getKnob (6);
    ASSERT_TRUE (knob.isVisible());
    ASSERT_FALSE (knob.getBounds().isEmpty());

    // Two straight lines meet at x1 in the middle. The lower half runs from 0.1 to 1, so 0.25
    // gives 0.1 + 0.9 / 2 = 0.55; the upper runs from 1 to 20, so 0.75 gives 1 + 19 / 2 = 10.5.
    for (const auto& [value, text] : { std::pair (0.0f, "x0.1"), std::pair (0.25f, "x0.55"), std::pair (0.5f, "x1"),
                                       std::pair (0.75f, "x10.5"), std::pair (1.0f, "x20") })
    {
        setParam ("_slfo_m2_r", 7, value);
        const auto drawn = qmtest::recordPaint (knob);
        EXPECT_EQ (drawn.glyphNumbers(), qmtest::glyphNumbersOf (drawn.font(), text)) << value;
    }
}

TEST_F (RateRow, rotationMovesMenuChoicesAndKnobValuesTogether)
{
    // Each step gets its own pair of values, so a misplaced one shows; dividing by 20 keeps the
    // knobs between 0.05 and 0.8.
    for (int n = 1; n <= 16; ++n)
    {
        setParam ("_slfo_m1_r", n, (float) n);
        setParam ("_slfo_m2_r", n, (float) n / 20.0f);
    }

    // Size is the distance to the window's last step, so start 0 and size 15 cover all sixteen.
    // Direction 1 moves content one step up and wraps: step 1 receives 16 and 0.8 from step 16.
    row.shiftStepVal (1, 0, 15);

    for (int n = 1; n <= 16; ++n)
    {
        const int from = n == 1 ? 16 : n - 1;
        EXPECT_EQ (param ("_slfo_m1_r", n), (float) from) << n;
        EXPECT_NEAR (param ("_slfo_m2_r", n), (float) from / 20.0f, 1.0e-6f) << n;
    }
}

TEST_F (RateRow, theTreeHoldsItemIdsAndKnobValues)
{
    // A panel outside the host still yields a complete tree, with the two properties of each step
    // side by side.
    QmStepLfo_StepRatePanel fresh;
    auto tree = fresh.getValueTreeState();
    EXPECT_EQ (tree.getType().toString(), "steprate");
    ASSERT_EQ (tree.getNumProperties(), 32);
    EXPECT_EQ (tree.getPropertyName (0).toString(), "rate_mode1_step1");
    EXPECT_EQ (tree.getPropertyName (1).toString(), "rate_mode2_step1");

    setParam ("_slfo_m1_r", 3, 12.0f);
    setParam ("_slfo_m2_r", 3, 0.25f);
    tree = row.getValueTreeState();
    EXPECT_TRUE (tree["rate_mode1_step3"].isInt());
    // The tree stores the item ID, so parameter value 12 is written as 13.
    EXPECT_EQ ((int) tree["rate_mode1_step3"], 13);
    EXPECT_DOUBLE_EQ ((double) tree["rate_mode2_step3"], 0.25);

    // Without properties: "Slave" and 0.5 everywhere.
    row.setValueTreeState (juce::ValueTree ("steprate"));
    // Step 3 still held 12 and 0.25 before this load, so missing properties must reset a step and
    // not leave it as it was.
    for (int n = 1; n <= 16; ++n)
    {
        EXPECT_EQ (param ("_slfo_m1_r", n), 0.0f) << n;
        EXPECT_FLOAT_EQ (param ("_slfo_m2_r", n), 0.5f) << n;
        EXPECT_EQ (row.getMenu (n - 1).getText(), "Slave");
    }
}
} // namespace
