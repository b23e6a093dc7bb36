/*
 * Tests the step cells of two sequencer rows, M5816 and Step16, and the window that a press on an
 * M5816 cell opens. The rigs bind a row to the processor's parameters; the tests then change
 * parameters, press buttons or shift the row, and compare the parameters with what the cells and
 * the window show. M5816 cells and windows lay themselves out after a delay, so a test must let
 * that pending layout run before it reads bars, except where it checks that a change shows at
 * once. Step numbers in parameter names start at 1, while cell indexes start at 0.
 */
#include "GridRig.h"
#include "MenuRecorder.h"
#include "MessagePump.h"
#include "SeqFrameRig.h"
#include "gui/seq/M5816Seq_StepActPopupWndw.h"
#include "gui/seq/M5816Seq_StepAct16Panel.h"
#include "gui/seq/Step16Seq_StepAct16Panel.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using qmtest::mouseEvent;
using BarRun = QmSubStepBars::Run;
constexpr auto left = juce::ModifierKeys::leftButtonModifier;
constexpr auto right = juce::ModifierKeys::rightButtonModifier;

// "m5816_scount" values by item text.
float countValue (const juce::String& item)
{
    // The parameter holds the zero-based index of the item, one less than the item id that the
    // count box uses. A text that is not in the list would give -1.
    return (float) QmSubStepBars::choiceTexts().indexOf (item);
}

// A left press and release on a button: its click, at once.
void press (juce::Button& b)
{
    const auto centre = b.getLocalBounds().getCentre().toFloat();
    // juce::Button declares its mouse handlers protected while juce::Component has them public, so
    // the calls go through the base class.
    juce::Component& c = b;
    c.mouseDown (mouseEvent (b, left, centre));
    c.mouseUp (mouseEvent (b, {}, centre));
}

// Passing both ends of both lists makes lists of different length unequal instead of reading past
// the shorter one.
bool sameRuns (const std::vector<BarRun>& a, const std::vector<BarRun>& b)
{
    return std::equal (a.begin(), a.end(), b.begin(), b.end(),
                       [] (const BarRun& x, const BarRun& y) { return x.first == y.first && x.last == y.last && x.filled == y.filled; });
}

// The M5816 sub-step row on the test cells of a stand-in grid inside an editor, bound to the
// processor's parameters.
struct SubStepRig : qmtest::GridRig
{
    SubStepRig() : GridRig (2)
    {
        row.setBaseBoundsList (qmtest::testCells());
        place (row, 60);
        row.setAttachments (state());
    }

    // Step s (1..16): count, on/offs, connects.
    void setStep (int s, const juce::String& count, std::array<bool, 4> on, std::array<bool, 3> connects)
    {
        const auto prefix = "m5816_step" + juce::String (s);
        setParam ("m5816_scount" + juce::String (s), countValue (count));
        for (int k = 0; k < 4; ++k)
            setParam (prefix + "_subonoff" + juce::String (k + 1), on[(size_t) k] ? 1.0f : 0.0f);
        for (int k = 0; k < 3; ++k)
            setParam (prefix + "_subconnect" + juce::String (k + 1), connects[(size_t) k] ? 1.0f : 0.0f);
    }

    M5816Seq_StepActUnit& cell (int j) { return row.getUnit (j); }

    // Lets the cell's pending redraw happen.
    void settle (int j)
    {
        // Waits on the cell's own timer rather than for a fixed time, and has nothing to wait for
        // when no redraw is pending.
        qmtest::pumpMessagesUntil ([&] { return ! cell (j).isTimerRunning (M5816Seq_StepActUnit::redrawTimer); });
    }

    M5816Seq_StepAct16Panel row;
};

TEST (SubStepCell, picturesFollowTheCountTheOnOffsAndTheConnects)
{
    struct Case
    {
        const char* count;
        std::array<bool, 4> on;
        std::array<bool, 3> connects;
        std::vector<BarRun> runs;
        const char* caption;
    };

    // In the third case connects 1 and 2 join sub-steps 1 to 3 into the run 0..2. Its first on/off
    // is false, so the run is outlined although 2 and 3 are on; sub-step 4 stands alone and is
    // filled.
    const Case cases[] {
        // One sub-step is always filled, whatever its on/off says.
        { "x1", { false, false, false, false }, {}, { { 0, 0, true } }, "Count x1" },
        { "/4", { true, false, true, false }, {}, { { 0, 0, true }, { 1, 1, false }, { 2, 2, true }, { 3, 3, false } }, "Count /4" },
        // A run is filled or outlined by its first sub-step alone.
        { "x4", { false, true, true, true }, { true, true, false }, { { 0, 2, false }, { 3, 3, true } }, "Count x4" },
        { "x4", { true, false, false, false }, { true, true, false }, { { 0, 2, true }, { 3, 3, false } }, "Count x4" },
        // A connect beyond the drawn sub-steps changes nothing.
        { "/2", { true, true, true, true }, { false, false, true }, { { 0, 0, true }, { 1, 1, true } }, "Count /2" },
    };

    SubStepRig t;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.count) + " " + c.caption);
        t.setStep (3, c.count, c.on, c.connects);
        t.settle (2);
        const auto& cell = t.cell (2);
        EXPECT_TRUE (sameRuns (cell.getRuns(), c.runs));
        EXPECT_EQ (cell.getCaption(), c.caption);
        // subStepsFor takes the one-based item id, hence the 1 added to the index.
        EXPECT_EQ ((int) cell.getSubSteps().size(), QmSubStepBars::subStepsFor (QmSubStepBars::choiceTexts().indexOf (c.count) + 1));
    }

    // "x1": one bar 0.7 of the area wide, centred, in the lower half.
    t.setStep (3, "x1", {}, {});
    t.settle (2);
    const auto& cell = t.cell (2);
    ASSERT_EQ (cell.getSubSteps().size(), 1u);
    const auto bar = cell.getSubSteps()[0];
    // The bars' area is two pixels narrower than the cell. In a cell 20 wide it is 18, and the
    // single bar is 0.7 * 18 = 12.6 wide.
    const float areaWidth = (float) cell.getWidth() - 2.0f;
    EXPECT_NEAR (bar.getWidth(), 0.7f * areaWidth, 1e-3);
    EXPECT_NEAR (bar.getCentreX(), (float) cell.getWidth() * 0.5f, 1e-3);
    EXPECT_GT (bar.getY(), (float) cell.getHeight() * 0.5f);

    // "/3" and "x3" draw the same bars.
    t.setStep (3, "/3", { true, false, true, true }, {});
    t.settle (2);
    // These are copies: the same cell is laid out again below, and a reference would end up
    // comparing the new bars with themselves.
    const auto thirds = cell.getSubSteps();
    const auto thirdRuns = cell.getRuns();
    t.setStep (3, "x3", { true, false, true, true }, {});
    t.settle (2);
    EXPECT_EQ (cell.getSubSteps(), thirds);
    EXPECT_TRUE (sameRuns (cell.getRuns(), thirdRuns));
    EXPECT_EQ (cell.getCaption(), "Count x3");
}

TEST (SubStepCell, aBurstOfChangesRedrawsOnceAndNoSelectionReadsAsAQuarter)
{
    SubStepRig t;
    auto& cell = t.cell (4);
    const int before = cell.getLayoutCount();

    // Eight parameters change without any message being pumped between them, so a redraw per
    // change would show up in the layout count.
    t.setStep (5, "x4", { true, true, false, true }, { true, false, true });
    EXPECT_EQ (cell.getLayoutCount(), before) << "nothing before the pause";
    EXPECT_TRUE (cell.isTimerRunning (M5816Seq_StepActUnit::redrawTimer));
    EXPECT_EQ (cell.getTimerInterval (M5816Seq_StepActUnit::redrawTimer), 100);
    t.settle (4);
    // Longer than the 100 ms redraw delay, so a second redraw left pending would have run before
    // the count is read.
    qmtest::pumpMessages (150);
    EXPECT_EQ (cell.getLayoutCount(), before + 1);
    EXPECT_EQ (cell.getCaption(), "Count x4");

    // A box without a selection (outside input) draws and lays out as "/4".
    cell.getControls().countBox.setSelectedId (0, juce::dontSendNotification);
    cell.calcGuiBaseStuff();
    EXPECT_EQ (cell.getCaption(), "Count /4");
    EXPECT_EQ (cell.getSubSteps().size(), 4u);
}

TEST (SubStepRow, aShiftMovesEveryStepsWholeStateAndBack)
{
    SubStepRig t;

    // Steps 1 and 2 get states that differ from each other and from the remaining steps, so the
    // checks can tell where each one went.
    for (int s = 1; s <= 16; ++s)
        t.setStep (s, s == 1 ? "x2" : (s == 2 ? "/3" : "x1"), { s != 1, true, s == 2, true }, { s == 1, false, s == 2 });

    QmSubStepBars::State first, second;
    t.cell (0).getAllStates (first);
    t.cell (1).getAllStates (second);

    // Direction 0 shifts left: step 2 moves to step 1, and step 1 wraps round to step 16.
    t.row.stepShift (0);
    QmSubStepBars::State s16, s1;
    t.cell (15).getAllStates (s16);
    t.cell (0).getAllStates (s1);
    EXPECT_EQ (s16, first);
    EXPECT_EQ (s1, second);
    EXPECT_FLOAT_EQ (t.param ("m5816_scount16"), countValue ("x2"));
    EXPECT_FLOAT_EQ (t.param ("m5816_step16_subonoff1"), 0.0f);
    EXPECT_FLOAT_EQ (t.param ("m5816_step16_subconnect1"), 1.0f);
    // Connect 3 lies beyond the three sub-steps that "/3" draws, yet it travels with the step: the
    // shift carries hidden values too.
    EXPECT_FLOAT_EQ (t.param ("m5816_step1_subconnect3"), 1.0f);
    EXPECT_EQ (t.cell (15).getCaption(), "Count x2") << "redrawn at once";

    // Direction 1 shifts right and undoes the shift above.
    t.row.stepShift (1);
    t.cell (0).getAllStates (s1);
    EXPECT_EQ (s1, first);
    EXPECT_FLOAT_EQ (t.param ("m5816_scount2"), countValue ("/3"));
}

//==============================================================================
// The window lives in a call-out box, which closes itself 200 ms after it finds that no
// window has the focus (as on a bare test display). The tests hold the window by a safe
// pointer and run its pending layout directly instead of pumping messages, which would also
// run that check.
using WindowPtr = juce::Component::SafePointer<M5816Seq_StepActPopupWndw>;

// Starts step 2 at "x4" with its on/offs on and its connects off. Tests that narrow the count can
// therefore tell a toggle that is merely hidden from one whose value was lost.
struct WindowRig : SubStepRig
{
    WindowRig()
    {
        t().setStep (2, "x4", { true, true, true, true }, { false, false, false });
        settle (1);
    }

    SubStepRig& t() { return *this; }

    WindowPtr open()
    {
        auto& c = cell (1);
        c.mouseDown (mouseEvent (c, left));
        c.mouseUp (mouseEvent (c, {}));
        return shownWindow (c);
    }

    // Finds the window as the box's first child. The expectations here do not stop the test, as
    // googletest's ASSERT macros cannot be used in a function that returns a value; callers must
    // check the result for null before using it.
    static WindowPtr shownWindow (M5816Seq_StepActUnit& c)
    {
        auto* box = c.getOpenBox();
        EXPECT_NE (box, nullptr);
        WindowPtr window (box != nullptr ? dynamic_cast<M5816Seq_StepActPopupWndw*> (box->getChildComponent (0)) : nullptr);
        EXPECT_NE (window, nullptr);
        return window;
    }

    // The window's own pending layout, now.
    static void settleWindow (M5816Seq_StepActPopupWndw& w)
    {
        // Runs the callback just when the timer is pending, so a test cannot force a layout that
        // the window never asked for.
        if (w.isTimerRunning (M5816Seq_StepActPopupWndw::layoutTimer))
            w.timerCallback (M5816Seq_StepActPopupWndw::layoutTimer);
    }

    static void select (M5816Seq_StepActPopupWndw& w, const juce::String& count)
    {
        // Item ids start at 1. The synchronous notification makes the box's listeners run before
        // this returns, so the parameter can be checked right after.
        w.getControls().countBox.setSelectedId (QmSubStepBars::choiceTexts().indexOf (count) + 1, juce::sendNotificationSync);
        settleWindow (w);
    }

    static int shownToggles (M5816Seq_StepActPopupWndw& w)
    {
        int n = 0;
        // isVisible reads the toggle's own flag, so the count does not depend on whether the
        // editor is on a screen.
        for (auto& b : w.getControls().onOff)
            n += b.isVisible() ? 1 : 0;
        for (auto& b : w.getControls().connect)
            n += b.isVisible() ? 1 : 0;
        return n;
    }
};

TEST (StepActWindow, aPressOpensItOverTheEditorSizedInEditorPixels)
{
    for (float scale : { 1.0f, 2.0f })
    {
        qmtest::EditorRig rig;
        rig.processor.setScaleFactor (scale);
        rig.open();
        qmtest::hostSet (rig.processor, "seq_mode", 2.0f);
        auto& c = rig.frame().getM5816Panel()->getSubStepRow().getUnit (1);
        c.mouseDown (mouseEvent (c, left));
        c.mouseUp (mouseEvent (c, {}));
        const auto window = WindowRig::shownWindow (c);
        ASSERT_NE (window, nullptr);
        auto& w = *window;

        SCOPED_TRACE (scale);
        EXPECT_EQ (c.getOpenBox()->getParentComponent(), &rig.editor());
        // The size is cut to whole pixels before scaling and again after it. A cell 21 high gives
        // 21 * 2.8 = 58.8, cut to 58, and at scale 2 a height of 116, not 117.
        EXPECT_EQ (w.getWidth(), (int) ((int) (c.getWidth() * 3.0) * scale));
        EXPECT_EQ (w.getHeight(), (int) ((int) (c.getHeight() * 2.8) * scale));
        EXPECT_EQ (c.getOpenBox()->findColour (juce::BubbleComponent::backgroundColourId), juce::Colour (0xff202020));
        WindowRig::settleWindow (w);
        EXPECT_EQ (w.getBars().size(), 1u) << "the default count x1";
        EXPECT_EQ (WindowRig::shownToggles (w), 0);
        // The title is made but has no place.
        EXPECT_TRUE (w.getTitleLabel().getBounds().isEmpty());
    }
}

TEST (StepActWindow, theCountShowsTheTogglesInUseAndEditsRedrawTheCell)
{
    WindowRig t;
    const auto window = t.open();
    ASSERT_NE (window, nullptr);
    auto& w = *window;
    // Runs the layout left pending by the opening, so that what follows comes from the edits.
    t.settleWindow (w);

    // "x4" to "/2": on/offs 3, 4 and connects 2, 3 hide and keep their values.
    WindowRig::select (w, "/2");
    EXPECT_FLOAT_EQ (t.param ("m5816_scount2"), countValue ("/2"));
    EXPECT_EQ (w.getBars().size(), 2u);
    EXPECT_TRUE (w.getControls().onOff[1].isVisible());
    EXPECT_FALSE (w.getControls().onOff[2].isVisible());
    EXPECT_FALSE (w.getControls().onOff[3].isVisible());
    EXPECT_TRUE (w.getControls().connect[0].isVisible());
    EXPECT_FALSE (w.getControls().connect[1].isVisible());
    EXPECT_FALSE (w.getControls().connect[2].isVisible());
    // Hiding a toggle must not write its parameter: on/offs 3 and 4 still hold the 1 that the rig
    // gave them.
    EXPECT_FLOAT_EQ (t.param ("m5816_step2_subonoff3"), 1.0f);
    EXPECT_FLOAT_EQ (t.param ("m5816_step2_subonoff4"), 1.0f);
    // A connect toggle straddles the gap between its bars.
    EXPECT_LT (w.getControls().connect[0].getX(), w.getBars()[1].getX());
    EXPECT_GT (w.getControls().connect[0].getRight(), w.getBars()[1].getX());

    // "x1": one bar, the area less a tenth each side, no toggle.
    WindowRig::select (w, "x1");
    ASSERT_EQ (w.getBars().size(), 1u);
    const auto area = w.getBarArea();
    // The tenth is cut to whole pixels: an area 205 wide loses 20 on each side, which leaves a bar
    // of 165.
    EXPECT_EQ (w.getBars()[0], area.reduced ((int) (0.1 * area.getWidth()), 0));
    EXPECT_EQ (WindowRig::shownToggles (w), 0);

    // "x3", connect 1 on, on/off 1 on and 2 off: one filled bar over 1 and 2, bar 3 alone.
    WindowRig::select (w, "x3");
    // On/off 1 is still on from the rig, so the joined run 0..1 stays filled although on/off 2 is
    // switched off next. Connect 2 is off, which leaves the third sub-step as a run of its own.
    w.getControls().connect[0].setToggleState (true, juce::sendNotificationSync);
    w.getControls().onOff[1].setToggleState (false, juce::sendNotificationSync);
    WindowRig::settleWindow (w);
    EXPECT_FLOAT_EQ (t.param ("m5816_step2_subconnect1"), 1.0f);
    EXPECT_FLOAT_EQ (t.param ("m5816_step2_subonoff2"), 0.0f);
    EXPECT_TRUE (sameRuns (w.getRuns(), { { 0, 1, true }, { 2, 2, true } }));

    // The cell shows the same at once.
    EXPECT_TRUE (sameRuns (t.cell (1).getRuns(), w.getRuns()));
    EXPECT_EQ (t.cell (1).getCaption(), "Count x3");
}

TEST (StepActWindow, closeButtonAndAClickOutsideDismissIt)
{
    WindowRig t;

    // Both ways use the same cell, so the second pass also shows that a cell can open a window
    // again after the first was dismissed.
    for (int way = 0; way < 2; ++way)
    {
        const auto w = t.open();
        ASSERT_NE (w, nullptr);
        juce::Component::SafePointer<juce::CallOutBox> box (t.cell (1).getOpenBox());

        if (way == 0)
            qmtest::click (w->getCloseButton());
        else
            box->inputAttemptWhenModal();

        SCOPED_TRACE (way);
        EXPECT_TRUE (qmtest::pumpMessagesUntil ([&] { return box == nullptr; }));
        // The cell must forget its box once that is deleted, or it would hand out a dangling
        // pointer.
        EXPECT_EQ (t.cell (1).getOpenBox(), nullptr);
    }
}

TEST (StepActWindow, goingBeforeItsCellOrAfterIsHarmless)
{
    // The editor closes with the window open and an edit pending: the cell goes first.
    {
        qmtest::EditorRig rig;
        rig.open();
        qmtest::hostSet (rig.processor, "seq_mode", 2.0f);
        auto& c = rig.frame().getM5816Panel()->getSubStepRow().getUnit (6);
        // The press alone opens the box; no release is sent in this case.
        c.mouseDown (mouseEvent (c, left));
        juce::Component::SafePointer<juce::CallOutBox> box (c.getOpenBox());
        const auto w = WindowRig::shownWindow (c);
        ASSERT_NE (w, nullptr);
        // No message is pumped between this edit and the close, so the work it left pending has
        // not run when the cell is destroyed.
        w->getControls().countBox.setSelectedId (1, juce::sendNotificationSync);
        EXPECT_FLOAT_EQ (qmtest::plainValue (rig.processor, "m5816_scount7"), 0.0f);

        rig.close();
        EXPECT_TRUE (qmtest::pumpMessagesUntil ([&] { return box == nullptr; }));
        // Gives timers that outlived the cell the time to fire, so a callback that still reached
        // for it would run inside the test.
        qmtest::pumpMessages (60);
        EXPECT_FLOAT_EQ (qmtest::plainValue (rig.processor, "m5816_scount7"), 0.0f) << "the parameter keeps the edit";
    }

    // The row goes while a window edit is still pending; later the processor goes too.
    {
        WindowRig t;
        // Held by a raw pointer because the test deletes it by hand while its window is still
        // open. Adding it to the grid does not pass on ownership, and deleting it takes it out of
        // its parent.
        auto* row = new M5816Seq_StepAct16Panel();
        t.grid.addAndMakeVisible (row);
        row->setBaseBoundsList (qmtest::testCells());
        row->setBounds (0, 100, 340, 60);
        row->setAttachments (t.state());
        auto& c = row->getUnit (3);
        c.mouseDown (mouseEvent (c, left));
        const auto window = WindowRig::shownWindow (c);
        ASSERT_NE (window, nullptr);
        window->getControls().connect[0].setToggleState (true, juce::sendNotificationSync);
        // Makes sure that the edit really is pending, otherwise the deletion below would not test
        // that case.
        EXPECT_TRUE (window->isTimerRunning (M5816Seq_StepActPopupWndw::layoutTimer));
        delete row;
        qmtest::pumpMessages (80);
        EXPECT_FLOAT_EQ (t.param ("m5816_step4_subconnect1"), 1.0f);
    }
}

TEST (SubStepCell, withoutAnEditorAPressOpensNothing)
{
    // The row has no parent and is bound to no parameters, so a press finds no editor to place a
    // box over. It must cope with that and leave no box.
    M5816Seq_StepAct16Panel row;
    row.setBounds (0, 0, 340, 60);
    auto& c = row.getUnit (0);
    c.mouseDown (mouseEvent (c, left));
    c.mouseUp (mouseEvent (c, {}));
    EXPECT_EQ (c.getOpenBox(), nullptr);
}

//==============================================================================
struct ActionRig : qmtest::GridRig
{
    ActionRig() : GridRig (3)
    {
        row.setBaseBoundsList (qmtest::testCells());
        place (row, 90);
        row.setAttachments (state());
    }

    Step16Seq_StepActUnit& cell (int j) { return row.getUnit (j); }

    // Returns the index of the lit button, or -1 when none is lit. A second lit button fails the
    // expectation, and the highest index is then returned.
    int litAction (int j)
    {
        int lit = -1;
        for (int i = 0; i < Step16Seq_StepActUnit::numActions; ++i)
            if (cell (j).getActionButton (i).getToggleState())
            {
                EXPECT_EQ (lit, -1) << "one button lit";
                lit = i;
            }
        return lit;
    }

    Step16Seq_StepAct16Panel row;
};

TEST (Step16Actions, theHostsActionLightsItsButtonAndWritesNothing)
{
    ActionRig t;
    // Counts writes to the parameter from here on. If lighting the button wrote the value back,
    // the count below would be 2 instead of 1.
    qmtest::WriteCounter writes (t.rig.processor, "step16_stepact5");
    EXPECT_EQ (t.litAction (4), 0);

    t.setParam ("step16_stepact5", 6.0f);
    EXPECT_EQ (writes.writes, 1) << "the host's own write only";
    EXPECT_EQ (t.litAction (4), 6);
    EXPECT_EQ (t.cell (4).getActionButton (6).getButtonText(), "<");
    EXPECT_EQ (t.litAction (3), 0);
}

TEST (Step16Actions, aClickWritesTheActionOnceAndTheSwitchRelabelsWithoutChangingIt)
{
    ActionRig t;
    auto& s = t.cell (4).getActionButton (5);
    ASSERT_EQ (s.getButtonText(), "S");

    press (s);
    EXPECT_FLOAT_EQ (t.param ("step16_stepact5"), 5.0f);
    // Pressing the lit button again must not switch it off, since a step has an action at any
    // time.
    press (s);
    EXPECT_FLOAT_EQ (t.param ("step16_stepact5"), 5.0f);
    EXPECT_EQ (t.litAction (4), 5);

    press (t.cell (4).getActionButton (2));
    EXPECT_FLOAT_EQ (t.param ("step16_stepact5"), 2.0f);

    // Joins the labels of buttons 1 to 3, the ones that the switch renames.
    auto texts = [&]
    {
        return t.cell (4).getActionButton (1).getButtonText() + t.cell (4).getActionButton (2).getButtonText()
             + t.cell (4).getActionButton (3).getButtonText();
    };

    t.setParam ("step16_stepactdivmul5", 1.0f);
    EXPECT_EQ (texts(), "x2x3x4");
    // The lit index stays at 2 while its label goes from "/3" to "x3": the action parameter stores
    // the button, not the ratio shown on it.
    EXPECT_EQ (t.litAction (4), 2);
    t.setParam ("step16_stepactdivmul5", 0.0f);
    EXPECT_EQ (texts(), "/2/3/4");
    EXPECT_EQ (t.litAction (4), 2);
    EXPECT_FLOAT_EQ (t.param ("step16_stepact5"), 2.0f);

    press (t.cell (4).getDivMulButton());
    EXPECT_FLOAT_EQ (t.param ("step16_stepactdivmul5"), 1.0f);
    EXPECT_EQ (texts(), "x2x3x4");
}

TEST (Step16Actions, rightPressesLearnTheStepsActionOrItsSwitch)
{
    ActionRig t;
    qmtest::MenuRecorder menus;

    int shown = 0;

    // The buttons of one step share one parameter, so the first, a middle and the last one must
    // lead to the same learn target.
    for (int i : { 0, 3, 7 })
    {
        auto& b = t.cell (6).getActionButton (i);
        b.mouseDown (mouseEvent (b, right));
        ASSERT_EQ (menus.count(), ++shown);
        menus.choose (1);
        EXPECT_EQ (t.rig.processor.midiLearnTarget, "step16_stepact7") << i;
    }

    auto& divMul = t.cell (6).getDivMulButton();
    divMul.mouseDown (mouseEvent (divMul, right));
    ASSERT_EQ (menus.count(), ++shown);
    EXPECT_EQ (menus.items()[0].text, "Midi Learn");
    menus.choose (1);
    EXPECT_EQ (t.rig.processor.midiLearnTarget, "step16_stepactdivmul7");
    EXPECT_FLOAT_EQ (t.param ("step16_stepact7"), 0.0f) << "a right press picks nothing";
}

TEST (Step16Actions, actionValuesAreTruncatedAndLimited)
{
    // Fractions are cut, not rounded, so 3.99 gives 3, and finite values are held within 0..7.
    // Infinity gives 0 like NaN, where plain limiting would have given 7.
    const std::pair<double, int> cases[] { { 0.0, 0 }, { 3.99, 3 }, { 7.0, 7 }, { 7.9, 7 }, { 12.0, 7 },
                                           { -3.0, 0 }, { std::nan (""), 0 }, { INFINITY, 0 } };

    for (const auto& [value, action] : cases)
        EXPECT_EQ (Step16Seq_StepActUnit::actionOf (value), action) << value;
}

TEST (Step16Actions, aShiftMovesEachActionWithItsSwitch)
{
    ActionRig t;

    // Step s gets action s % 8, so steps 1 and 2 hold 1 and 2 while steps 8 and 16 hold 0. The
    // switch is on for step 1 alone, which lets the test follow it.
    for (int s = 1; s <= 16; ++s)
    {
        t.setParam ("step16_stepact" + juce::String (s), (float) (s % 8));
        t.setParam ("step16_stepactdivmul" + juce::String (s), s == 1 ? 1.0f : 0.0f);
    }

    t.row.stepShift (0);
    EXPECT_FLOAT_EQ (t.param ("step16_stepact16"), 1.0f);
    EXPECT_FLOAT_EQ (t.param ("step16_stepactdivmul16"), 1.0f);
    EXPECT_FLOAT_EQ (t.param ("step16_stepact1"), 2.0f);
    EXPECT_FLOAT_EQ (t.param ("step16_stepactdivmul1"), 0.0f);
    EXPECT_EQ (t.litAction (15), 1);
    // Action 1 reads "x2" here because the switch came along from step 1; had it stayed behind,
    // the label would be "/2".
    EXPECT_EQ (t.cell (15).getActionButton (1).getButtonText(), "x2");

    t.row.stepShift (1);
    EXPECT_FLOAT_EQ (t.param ("step16_stepact1"), 1.0f);
    EXPECT_FLOAT_EQ (t.param ("step16_stepactdivmul1"), 1.0f);
}
} // namespace
