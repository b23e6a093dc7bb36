#include "StepLfoFixture.h"

#include "MessagePump.h"

#include <optional>

namespace
{
using qmtest::StepLfoFixture;

class ToggleRows : public StepLfoFixture
{
protected:
    QmStepLfo_LockButtonPanel& locks = host.lockRow;
    QmStepLfo_StepOnOffPanel& onOff = host.onOffRow;

    // The middle of cell k of a row, or the point at height y above or below it.
    juce::Point<float> cell (QmStepLfo_ToggleRow& row, int k, std::optional<float> y = {}) const
    {
        const auto c = row.getCellRects().getRectangle (k).toFloat().getCentre();
        return y.has_value() ? c.withY (*y) : c;
    }

    std::array<float, 16> all (const juce::String& suffix) const
    {
        std::array<float, 16> values {};
        for (int n = 1; n <= 16; ++n)
            values[(size_t) n - 1] = param (suffix, n);
        return values;
    }
};

TEST_F (ToggleRows, aPressFlipsItsCellAndADragPaintsThatStateOntoEveryCellEntered)
{
    locks.mouseDown (on (locks, cell (locks, 2)));
    for (int k = 3; k <= 5; ++k)
        locks.mouseDrag (on (locks, cell (locks, k)));
    locks.mouseUp (on (locks, cell (locks, 5)));

    for (int n = 1; n <= 16; ++n)
        EXPECT_EQ (param ("_slfo_lk", n), (n >= 3 && n <= 6) ? 1.0f : 0.0f) << n;

    // From a locked cell the same gesture unlocks.
    locks.mouseDown (on (locks, cell (locks, 5)));
    locks.mouseDrag (on (locks, cell (locks, 4)));
    locks.mouseDrag (on (locks, cell (locks, 3)));
    locks.mouseUp (on (locks, cell (locks, 3)));
    for (int n = 1; n <= 16; ++n)
        EXPECT_EQ (param ("_slfo_lk", n), n == 3 ? 1.0f : 0.0f) << n;

    // The lock row follows the pointer itself: above the row nothing changes; into a gap and
    // back sets the cell again (the same state).
    locks.mouseDown (on (locks, cell (locks, 9)));
    locks.mouseDrag (on (locks, cell (locks, 10, -20.0f)));
    locks.mouseDrag (on (locks, cell (locks, 9).withX (41.0f + 37.0f * 9)));
    locks.mouseDrag (on (locks, cell (locks, 9)));
    locks.mouseUp (on (locks, cell (locks, 9)));
    EXPECT_EQ (param ("_slfo_lk", 10), 1.0f);
    EXPECT_EQ (param ("_slfo_lk", 11), 0.0f);

    // A press outside every cell changes nothing.
    const auto before = all ("_slfo_lk");
    locks.mouseDown (on (locks, { 2.0f, 5.0f }));
    locks.mouseDrag (on (locks, { 598.0f, 5.0f }));
    EXPECT_EQ (all ("_slfo_lk"), before);
}

TEST_F (ToggleRows, theOnOffRowFollowsOnlyThePointersHorizontalPosition)
{
    const float farAbove = -200.0f, farBelow = 500.0f;

    onOff.mouseEnter (on (onOff, cell (onOff, 0)));
    onOff.mouseDown (on (onOff, cell (onOff, 0)));
    onOff.mouseDrag (on (onOff, cell (onOff, 1, farAbove)));
    onOff.mouseDrag (on (onOff, cell (onOff, 2, farBelow)));
    onOff.mouseDrag (on (onOff, { 41.0f + 37.0f * 2, farBelow }));   // the gap: nothing
    onOff.mouseDrag (on (onOff, { 900.0f, farAbove }));               // right of the row: the last cell
    onOff.mouseUp (on (onOff, { 900.0f, farAbove }));

    for (int n = 1; n <= 16; ++n)
        EXPECT_EQ (param ("_slfo_on", n), (n <= 3 || n == 16) ? 0.0f : 1.0f) << n;

    // Leaving the row returns the current cell to its normal look and forgets it.
    onOff.mouseDown (on (onOff, cell (onOff, 5)));
    onOff.getCell (5).setState (juce::Button::buttonOver);
    onOff.mouseExit (on (onOff, { 900.0f, farAbove }));
    EXPECT_EQ (onOff.getCell (5).getState(), juce::Button::buttonNormal);
    EXPECT_EQ (param ("_slfo_on", 6), 0.0f);
}

TEST_F (ToggleRows, lockChangesArePublishedOnce100MillisecondsAfterTheLast)
{
    // Five changes in quick succession restart the one-shot each time.
    for (int k = 0; k < 5; ++k)
    {
        locks.mouseDown (on (locks, cell (locks, k)));
        locks.mouseUp (on (locks, cell (locks, k)));
        EXPECT_TRUE (locks.isTimerRunning (0));
        EXPECT_EQ (locks.getTimerInterval (0), 100);
    }

    // (The framework's timer thread may shorten a fresh one-shot by the time it last slept, so
    // the delay itself is checked through the interval, not the clock.)
    EXPECT_EQ (host.lockPublications, 0);
    EXPECT_TRUE (qmtest::pumpMessagesUntil ([this] { return host.lockPublications > 0; }, 1000));
    qmtest::pumpMessages (150);
    EXPECT_EQ (host.lockPublications, 1);
    EXPECT_FALSE (locks.isTimerRunning (0));

    for (int k = 0; k < 16; ++k)
        EXPECT_EQ (host.stepPanel.getStepLocks()[(size_t) k], k < 5) << k;

    // A lock set by its parameter publishes too; a drop on that step is refused after it.
    setParam ("_slfo_lk", 9, 1.0f);
    EXPECT_TRUE (locks.isTimerRunning (0));
    locks.timerCallback (0);
    EXPECT_FALSE (locks.isTimerRunning (0));
    EXPECT_EQ (host.lockPublications, 2);

    const juce::DragAndDropTarget::SourceDetails drop ("steplfo2", nullptr, host.stepPanel.getStepRects().getRectangle (8).getCentre());
    host.stepPanel.itemDropped (drop);
    EXPECT_EQ (param ("_slfo_w", 9), 12.0f);

    std::array<bool, 16> list {};
    locks.getStepLockList (list);
    EXPECT_TRUE (list[8]);
}

TEST_F (ToggleRows, withoutAnEditorTheRowsKeepTheirCellsAndPublishNothing)
{
    QmStepLfo_LockButtonPanel alone;
    alone.getCell (3).setBounds (10, 0, 20, 20);
    alone.setSize (400, 30);
    EXPECT_EQ (alone.getCell (3).getBounds(), juce::Rectangle<int> (10, 0, 20, 20));
    EXPECT_TRUE (alone.getCellRects().isEmpty());

    alone.getCell (3).setToggleState (true, juce::sendNotification);
    alone.timerCallback (0);   // nothing to publish to
    EXPECT_FALSE (alone.isTimerRunning (0));

    juce::TextButton::Listener* none = nullptr;
    alone.addListener (none);
    EXPECT_EQ (alone.getCell (0).getComponentID(), "");

    struct Clicks : juce::Button::Listener
    {
        int count = 0;
        void buttonClicked (juce::Button*) override { ++count; }
    } clicks;
    alone.addListener (&clicks);
    EXPECT_EQ (alone.getCell (0).getComponentID(), "lock1");
    EXPECT_EQ (alone.getCell (15).getComponentID(), "lock16");
    alone.getCell (0).setToggleState (true, juce::sendNotification);
    EXPECT_EQ (clicks.count, 1);
}

TEST_F (ToggleRows, rotationMovesStatesInsideTheWindow)
{
    for (int n = 1; n <= 16; ++n)
        setParam ("_slfo_lk", n, n == 1 ? 1.0f : 0.0f);

    locks.shiftStepVal (0, 0, 15);
    for (int n = 1; n <= 16; ++n)
        EXPECT_EQ (param ("_slfo_lk", n), n == 16 ? 1.0f : 0.0f) << n;

    for (int n = 1; n <= 16; ++n)
        setParam ("_slfo_on", n, n == 7 ? 0.0f : 1.0f);

    onOff.shiftStepVal (1, 6, 2);
    onOff.shiftStepVal (1, 6, 2);
    for (int n = 1; n <= 16; ++n)
        EXPECT_EQ (param ("_slfo_on", n), n == 9 ? 0.0f : 1.0f) << n;

    onOff.shiftStepVal (1, 6, 2);   // the window's last step wraps to its first
    EXPECT_EQ (param ("_slfo_on", 7), 0.0f);
}

TEST_F (ToggleRows, treesHoldTheStatesAndLoadWithTheirDefaults)
{
    QmStepLfo_LockButtonPanel freshLocks;
    QmStepLfo_StepOnOffPanel freshOnOff;

    const auto lockTree = freshLocks.getValueTreeState();
    const auto onOffTree = freshOnOff.getValueTreeState();
    EXPECT_EQ (lockTree.getType().toString(), "steplock");
    EXPECT_EQ (onOffTree.getType().toString(), "steponoff");
    ASSERT_EQ (lockTree.getNumProperties(), 16);
    ASSERT_EQ (onOffTree.getNumProperties(), 16);

    for (int n = 1; n <= 16; ++n)
    {
        const auto lock = lockTree["lock_step" + juce::String (n)];
        const auto step = onOffTree["onoff_step" + juce::String (n)];
        EXPECT_TRUE (lock.isBool()) << n;
        EXPECT_FALSE ((bool) lock) << n;
        EXPECT_TRUE (step.isInt()) << n;
        EXPECT_EQ ((int) step, 1) << n;
    }

    // Trees without properties: every step unlocked and on.
    for (int n = 1; n <= 16; ++n)
    {
        setParam ("_slfo_lk", n, 1.0f);
        setParam ("_slfo_on", n, 0.0f);
    }

    locks.setValueTreeState (juce::ValueTree ("x"));
    onOff.setValueTreeState (juce::ValueTree ("y"));
    for (int n = 1; n <= 16; ++n)
    {
        EXPECT_EQ (param ("_slfo_lk", n), 0.0f) << n;
        EXPECT_EQ (param ("_slfo_on", n), 1.0f) << n;
    }

    // Written back: bools for locks, integers for on/off.
    setParam ("_slfo_on", 4, 0.0f);
    setParam ("_slfo_lk", 4, 1.0f);
    EXPECT_EQ ((int) onOff.getValueTreeState()["onoff_step4"], 0);
    EXPECT_TRUE (locks.getValueTreeState()["lock_step4"].isBool());
    EXPECT_TRUE ((bool) locks.getValueTreeState()["lock_step4"]);

    // An invalid tree changes no cell.
    locks.setValueTreeState ({});
    EXPECT_EQ (param ("_slfo_lk", 4), 1.0f);
}
} // namespace
