#include <gtest/gtest.h>

#include "MessagePump.h"
#include "TestParamModel.h"
#include "params/QmParamIndex.h"

#include <initializer_list>
#include <thread>

// Undo steps are the user's actions: a gesture of a control from its begin to its end, a
// command's scope, the loose writes from code of one message. The pointer's part (a press holds its step
// open) needs a window and is walked on screen (UndoStepsOnScreenTest).
namespace
{
namespace ix = QmParamIndex;

class UndoHistory : public ::testing::Test
{
protected:
    void SetUp() override { model.makeMyParamState(); }

    float def (int i) const { return model.paramProfile.getDefVal (i); }

    void set (int i, float plain) { model.param (i).setValueNotifyingHost (model.param (i).convertTo0to1 (plain)); }

    // A control moved as an attachment moves it: begin, the values, end.
    void gesture (int i, std::initializer_list<float> values)
    {
        model.param (i).beginChangeGesture();
        for (float v : values)
            set (i, v);
        model.param (i).endChangeGesture();
    }

    // The messages that follow an action run: its step ends.
    static void settle() { qmtest::pumpMessages (5); }

    qmtest::TestParamModel model;
};
} // namespace

TEST_F (UndoHistory, aGestureOrACommandIsOneStepHoweverManyMessagesItTakes)
{
    // A drag: the gesture stays open across messages.
    model.param (ix::seq_clock).beginChangeGesture();
    for (float v : { 2.0f, 3.0f, 4.0f })
    {
        set (ix::seq_clock, v);
        settle();
    }
    model.param (ix::seq_clock).endChangeGesture();
    settle();

    // A command writing two parameters.
    {
        const QmUndoHistory::ScopedAction command (model.undoManager);
        model.setValueToValueTree (ix::fx_tp, 3.0f);
        model.setValueToValueTree (ix::seq_clktype, 1.0f);
    }
    settle();

    model.undo();
    EXPECT_FLOAT_EQ (model.valueAt (ix::fx_tp), def (ix::fx_tp));
    EXPECT_FLOAT_EQ (model.valueAt (ix::seq_clktype), def (ix::seq_clktype));
    EXPECT_FLOAT_EQ (model.valueAt (ix::seq_clock), 4.0f);

    model.undo();
    EXPECT_FLOAT_EQ (model.valueAt (ix::seq_clock), def (ix::seq_clock)) << "the drag's first value before";
    EXPECT_FALSE (model.isUndoReady());

    model.redo();
    EXPECT_FLOAT_EQ (model.valueAt (ix::seq_clock), 4.0f);
    EXPECT_FLOAT_EQ (model.valueAt (ix::fx_tp), def (ix::fx_tp));
    model.redo();
    EXPECT_FLOAT_EQ (model.valueAt (ix::fx_tp), 3.0f);
    EXPECT_FLOAT_EQ (model.valueAt (ix::seq_clktype), 1.0f);
}

TEST_F (UndoHistory, outsideAPressEachGestureIsAStepAndLooseWritesShareTheirMessagesStep)
{
    // Two controls typed into one after the other: two steps.
    gesture (ix::seq_clock, { 2.0f });
    gesture (ix::fx_tp, { 5.0f });

    // Writes from code in no action: one step per message.
    model.setValueToValueTree (ix::seq_clktype, 1.0f);
    model.setValueToValueTree (ix::seq_shuffle, 0.25f);
    settle();
    model.setValueToValueTree (ix::seq_dir, 2.0f);

    // Undo right away takes the step still open as a whole.
    model.undo();
    EXPECT_FLOAT_EQ (model.valueAt (ix::seq_dir), def (ix::seq_dir));
    EXPECT_FLOAT_EQ (model.valueAt (ix::seq_shuffle), 0.25f);

    model.undo();
    EXPECT_FLOAT_EQ (model.valueAt (ix::seq_shuffle), def (ix::seq_shuffle));
    EXPECT_FLOAT_EQ (model.valueAt (ix::seq_clktype), def (ix::seq_clktype));
    EXPECT_FLOAT_EQ (model.valueAt (ix::fx_tp), 5.0f);

    model.undo();
    EXPECT_FLOAT_EQ (model.valueAt (ix::fx_tp), def (ix::fx_tp));
    EXPECT_FLOAT_EQ (model.valueAt (ix::seq_clock), 2.0f);

    model.undo();
    EXPECT_FLOAT_EQ (model.valueAt (ix::seq_clock), def (ix::seq_clock));
    EXPECT_FALSE (model.isUndoReady());
}

TEST_F (UndoHistory, automationControllersAndDerivedValuesAreNeverRecorded)
{
    model.param (ix::seq_clock).beginChangeGesture();
    set (ix::seq_clock, 2.0f);

    // A host automating another parameter from its audio thread during the drag.
    std::thread host ([this] { set (ix::fx_tp, 4.0f); });
    host.join();

    set (ix::seq_clock, 3.0f);
    model.param (ix::seq_clock).endChangeGesture();

    // A host's edit on the message thread (a VST3 host sets parameters there while its
    // transport stands): no gesture, no action.
    set (ix::seq_clktype, 1.0f);
    settle();

    // A controller's value, a recalled one, a loaded one.
    model.setValueToValueTreeWithoutUndo (ix::seq_shuffle, 0.3f);
    model.setValueFromAnyThread (ix::seq_dir, 2.0f);
    settle();

    model.undo();
    EXPECT_FLOAT_EQ (model.valueAt (ix::seq_clock), def (ix::seq_clock));
    EXPECT_FALSE (model.isUndoReady()) << "the drag is the only step";
    EXPECT_FLOAT_EQ (model.valueAt (ix::fx_tp), 4.0f);
    EXPECT_FLOAT_EQ (model.valueAt (ix::seq_clktype), 1.0f);
    EXPECT_FLOAT_EQ (model.valueAt (ix::seq_shuffle), 0.3f);
    EXPECT_FLOAT_EQ (model.valueAt (ix::seq_dir), 2.0f);

    model.redo();
    EXPECT_FLOAT_EQ (model.valueAt (ix::seq_clock), 3.0f);
    EXPECT_FLOAT_EQ (model.valueAt (ix::fx_tp), 4.0f);
}
