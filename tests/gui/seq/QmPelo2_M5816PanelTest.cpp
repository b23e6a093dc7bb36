/*
 * Checks the 16-step editor of mode 2, and with it the octave, velocity and gate rows that the
 * mode 3 editor has too. A test sets step parameters through its rig, acts on the editor by mouse,
 * button, command message or direct call, and then compares parameters or the notes of one played
 * bar. Parameter ids count steps from 1, while the row getters and BarPlayer::inStep count from 0.
 * The shared tests loop over a small table of modes and id prefixes and build a new rig for each
 * editor.
 */
#include "GridEditorRig.h"
#include "MouseEvents.h"
#include "SeqFrameRig.h"
#include "gui/seq/M5816Seq_StepActPopupWndw.h"

#include <gtest/gtest.h>

namespace
{
using qmtest::BarPlayer;
using qmtest::GridEditorRig;
constexpr auto left = juce::ModifierKeys::leftButtonModifier;

// Neighbouring steps get different pitches, so a turn of the bar by one step shows in the notes,
// and a sub-step count of 3 makes one note per step, 16 in a bar.
struct M5816Rig : GridEditorRig
{
    M5816Rig() : GridEditorRig (2)
    {
        setSteps ("m5816_pitch", [] (int s) { return s % 12; });
        setSteps ("m5816_scount", [] (int) { return 3; }); // "x1"
    }

    QmPelo2_M5816Panel& panel() { return *rig.frame().getM5816Panel(); }

    // Opens step j's window, as a press on its cell does.
    M5816Seq_StepActPopupWndw& openWindow (int j)
    {
        auto& cell = panel().getSubStepRow().getUnit (j);
        cell.mouseDown (qmtest::mouseEvent (cell, left));
        cell.mouseUp (qmtest::mouseEvent (cell, {}));
        // The cast is to a reference, so a box whose first child is some other component throws
        // std::bad_cast and fails the test here.
        return dynamic_cast<M5816Seq_StepActPopupWndw&> (*cell.getOpenBox()->getChildComponent (0));
    }
};

TEST (M5816Panel, everyRowStandsInTheSameSixteenColumns)
{
    M5816Rig t;
    auto& p = t.panel();
    ASSERT_GT (p.getWidth(), 500);
    // Buttons, boxes and knobs sit inside their rows, so their own x values can't be compared;
    // this takes a component's left edge into the panel's coordinates.
    auto xIn = [&] (juce::Component& c) { return p.getLocalPoint (&c, juce::Point<int>()).getX(); };

    for (int j = 0; j < 16; ++j)
    {
        const int x = xIn (p.getSkipRow().getButton (j));
        const int w = p.getSkipRow().getButton (j).getWidth();
        ASSERT_GT (w, 10);
        SCOPED_TRACE (j);

        for (auto* row : { &p.getSlideRow(), &p.getOnOffRow(), &p.getLockRow() })
            EXPECT_EQ (xIn (row->getButton (j)), x);
        for (auto* row : { &p.getOctRow(), &p.getVeloRow(), &p.getGateRow() })
            EXPECT_EQ (xIn (row->getBox (j)), x);

        EXPECT_EQ (xIn (p.getPitchRow().getKnob (j)), x);
        // The unit is inset by one pixel on both sides, hence x + 1 here and w - 2 below.
        EXPECT_EQ (xIn (p.getSubStepRow().getUnit (j)), x + 1);
        EXPECT_EQ (p.getSubStepRow().getUnit (j).getWidth(), w - 2);
        // Inset by 7 percent of the column, rounded down but at least 1: a width of 30 gives 2, a
        // width of 14 gives 0.98 and so 1.
        EXPECT_EQ (xIn (p.getProbRow().getSlider (j)), x + juce::jmax (1, (int) (0.07 * w)));
        EXPECT_EQ (xIn (p.getStepLights()) + (int) p.getStepLights().getCells()[(size_t) j].getX(), x);
    }

    // Top to bottom without overlap, the randomise column left of the first column.
    juce::Component* order[] { &p.getStepLights(), &p.getPitchRow(), &p.getOctRow(), &p.getVeloRow(), &p.getGateRow(),
                               &p.getSubStepRow(), &p.getSlideRow(), &p.getSkipRow(), &p.getOnOffRow(),
                               &p.getProbRow(), &p.getLockRow() };
    for (size_t i = 1; i < std::size (order); ++i)
    {
        EXPECT_LE (order[i - 1]->getBottom(), order[i]->getY()) << i;
        EXPECT_GT (order[i]->getHeight(), 5) << i;
    }
    EXPECT_LE (p.getLockRow().getBottom(), p.getHeight());
    EXPECT_LT (p.getRndPanel().getRight(), xIn (p.getSkipRow().getButton (0)));
}

TEST (M5816Panel, aShiftMovesEveryRowsStepWithItsSlotsAndWholeSubStepState)
{
    M5816Rig t;
    // Step 1 and step 2 differ in every id set below, so a shift that left a parameter behind
    // would show.
    auto set = [&] (const juce::String& id, int s, float first, float second, float others)
    { t.setParam (id, s == 1 ? first : (s == 2 ? second : others)); };

    for (int s = 1; s <= 16; ++s)
    {
        const auto n = juce::String (s);
        set ("m5816_pitch" + n, s, 9, 4, 0);
        set ("m5816_pitch" + n + "_modsrc1", s, 3, 0, 0);
        set ("m5816_oct" + n, s, 2, -1, 0);
        set ("m5816_oct" + n + "_modsrc1", s, 2, 0, 0);
        set ("m5816_oct" + n + "_moddep1", s, 0.5f, 0, 0);
        set ("m5816_velo" + n, s, 0.25f, 0.75f, 0.5f);
        set ("m5816_gate" + n, s, 0.125f, 0.875f, 0.5f);
        set ("m5816_gate" + n + "_modsrc1", s, 6, 0, 0);
        for (auto id : { "m5816_sld", "m5816_skip", "m5816_lock" })
            set (id + n, s, 1, 0, 0);
        set ("m5816_on" + n, s, 0, 1, 1);
        set ("m5816_prob" + n, s, 0.25f, 0.5f, 1);
        set ("m5816_scount" + n, s, 2, 6, 3);
        set ("m5816_step" + n + "_subonoff2", s, 0, 1, 1);
        set ("m5816_step" + n + "_subconnect1", s, 1, 0, 0);
        set ("m5816_step" + n + "_subconnect3", s, 0, 1, 0);
    }

    struct Expect
    {
        const char* id;
        float first, second;
    };

    const Expect moved[] {
        { "m5816_pitch", 9, 4 },   { "m5816_pitch#_modsrc1", 3, 0 }, { "m5816_oct", 2, -1 }, { "m5816_oct#_modsrc1", 2, 0 },
        { "m5816_oct#_moddep1", 0.5f, 0 },
        { "m5816_velo", 0.25f, 0.75f }, { "m5816_gate", 0.125f, 0.875f }, { "m5816_gate#_modsrc1", 6, 0 },
        { "m5816_sld", 1, 0 },     { "m5816_skip", 1, 0 },           { "m5816_lock", 1, 0 },  { "m5816_on", 0, 1 },
        { "m5816_prob", 0.25f, 0.5f }, { "m5816_scount", 2, 6 },     { "m5816_step#_subonoff2", 0, 1 },
        { "m5816_step#_subconnect1", 1, 0 }, { "m5816_step#_subconnect3", 0, 1 },
    };

    auto at = [&] (const char* id, int s)
    {
        // A # marks where the step number goes; without one it is appended. For step 16,
        // m5816_oct#_modsrc1 becomes m5816_oct16_modsrc1 and m5816_oct becomes m5816_oct16.
        const juce::String pattern (id);
        return t.param (pattern.contains ("#") ? pattern.replace ("#", juce::String (s)) : pattern + juce::String (s));
    };

    // Command message 6 shifts left: step 1 to 16, step 2 to 1.
    t.rig.editor().handleCommandMessage (6);
    for (const auto& e : moved)
    {
        EXPECT_NEAR (at (e.id, 16), e.first, 1e-6) << e.id;
        EXPECT_NEAR (at (e.id, 1), e.second, 1e-6) << e.id;
    }
    EXPECT_EQ (t.panel().getSubStepRow().getUnit (15).getCaption(), "Count /2");

    // 7 shifts back.
    t.rig.editor().handleCommandMessage (7);
    for (const auto& e : moved)
    {
        EXPECT_NEAR (at (e.id, 1), e.first, 1e-6) << e.id;
        EXPECT_NEAR (at (e.id, 2), e.second, 1e-6) << e.id;
    }
}

TEST (M5816Panel, anInitialiseOfAllRowsSparesLockedStepsAndIsOneUndoStep)
{
    M5816Rig t;
    t.setSteps ("m5816_oct", [] (int) { return 2; });
    t.setSteps ("m5816_skip", [] (int) { return 1; });
    t.setSteps ("m5816_scount", [] (int) { return 0; });
    t.setParam ("m5816_lock3", 1.0f);
    // The undo below has to stop at these set-up values, so they must be in an undo step of their
    // own before the initialise runs.
    qmtest::pumpMessages (60);

    // Group 9 is the one the All button uses in this mode, and 1 asks for initialising where 0
    // would randomise.
    t.panel().trigRndRst (9, 1);

    for (int s = 1; s <= 16; ++s)
    {
        const auto n = juce::String (s);
        SCOPED_TRACE (s);
        EXPECT_FLOAT_EQ (t.param ("m5816_oct" + n), s == 3 ? 2.0f : 0.0f);
        EXPECT_FLOAT_EQ (t.param ("m5816_skip" + n), s == 3 ? 1.0f : 0.0f);
        EXPECT_FLOAT_EQ (t.param ("m5816_scount" + n), s == 3 ? 0.0f : 3.0f);
    }

    // One undo must bring back the rows together; separate steps per row would leave some of them
    // initialised.
    t.rig.processor.undo();
    for (int s = 1; s <= 16; ++s)
    {
        EXPECT_FLOAT_EQ (t.param ("m5816_oct" + juce::String (s)), 2.0f) << s;
        EXPECT_FLOAT_EQ (t.param ("m5816_scount" + juce::String (s)), 0.0f) << s;
    }
}

//==============================================================================
// The rows the two editors share, checked on both.
struct SharedRows
{
    int mode;
    const char* prefix;
};

constexpr SharedRows bothEditors[] { { 2, "m5816_" }, { 3, "step16_" } };

// Any name but oct or velo gives the gate row, and any mode but 2 the Step16 panel.
NumbBox16Panel& row (GridEditorRig& t, int mode, const juce::String& which)
{
    auto& frame = t.rig.frame();
    if (mode == 2)
        return which == "oct" ? frame.getM5816Panel()->getOctRow()
                              : (which == "velo" ? frame.getM5816Panel()->getVeloRow() : frame.getM5816Panel()->getGateRow());
    return which == "oct" ? frame.getStep16Panel()->getOctRow()
                          : (which == "velo" ? frame.getStep16Panel()->getVeloRow() : frame.getStep16Panel()->getGateRow());
}

TEST (GridEditors, aLockedStepKeepsItsOctaveVelocityAndGateWhenAnotherBoxIsShiftDragged)
{
    for (const auto& e : bothEditors)
    {
        GridEditorRig t (e.mode);
        const juce::String p (e.prefix);
        SCOPED_TRACE (p);
        t.setSteps (p + "velo", [] (int) { return 0.5; });
        t.setSteps (p + "gate", [] (int) { return 0.5; });
        t.setSteps (p + "oct", [] (int) { return 0; });
        t.setParam (p + "lock5", 1.0f);

        // Dragging box 1 with shift sets the row: the other unlocked steps must end at the same
        // value, with step 5 left at its start.
        t.shiftDrag (row (t, e.mode, "oct"), 1, 1.0);
        t.shiftDrag (row (t, e.mode, "velo"), 1, 0.75);
        t.shiftDrag (row (t, e.mode, "gate"), 1, 0.25);

        for (int s : { 1, 5, 9, 16 })
        {
            const auto n = juce::String (s);
            EXPECT_FLOAT_EQ (t.param (p + "oct" + n), s == 5 ? 0.0f : 1.0f) << s;
            EXPECT_NEAR (t.param (p + "velo" + n), s == 5 ? 0.5f : 0.75f, 1e-5) << s;
            EXPECT_NEAR (t.param (p + "gate" + n), s == 5 ? 0.5f : 0.25f, 1e-5) << s;
        }
    }
}

TEST (GridEditors, velocityAndGateRowsAreLiveOnlyWhileTheirChoiceIsStep)
{
    for (const auto& e : bothEditors)
    {
        GridEditorRig t (0);
        SCOPED_TRACE (e.prefix);
        EXPECT_FALSE (row (t, e.mode, "velo").isEnabled());
        EXPECT_FALSE (row (t, e.mode, "gate").isEnabled());

        // Chosen while "Acid" shows: right as soon as the editor shows.
        t.setParam ("seqctrl_velo_globalstep", 1.0f);
        t.setParam ("seq_mode", (float) e.mode);
        EXPECT_TRUE (row (t, e.mode, "velo").isEnabled());
        EXPECT_FALSE (row (t, e.mode, "gate").isEnabled());
        // A JUCE component also counts as disabled when a parent is, so the knob in box 3 follows
        // its row.
        EXPECT_FALSE (row (t, e.mode, "gate").getBox (3).valueKnob.isEnabled());

        t.setParam ("seqctrl_gate_globalstep", 1.0f);
        t.setParam ("seqctrl_velo_globalstep", 0.0f);
        EXPECT_FALSE (row (t, e.mode, "velo").isEnabled());
        EXPECT_TRUE (row (t, e.mode, "gate").isEnabled());
    }
}

TEST (GridEditors, aShiftDragOfAVelocityBoxIsHeardOnEveryUnlockedStep)
{
    for (const auto& e : bothEditors)
    {
        GridEditorRig t (e.mode);
        const juce::String p (e.prefix);
        SCOPED_TRACE (p);
        // The velocity row is live only while this choice is 1, so it is set before the first bar
        // is played.
        t.setParam ("seqctrl_velo_globalstep", 1.0f);
        t.setSteps (p + "velo", [] (int) { return 0.5; });
        t.setSteps (p + "pitch", [] (int s) { return s % 12; });
        t.setParam (p + "lock7", 1.0f);

        const auto before = t.firstBar();
        // Notes are paired by index below, so both bars must have 16 of them or different steps
        // would be compared.
        ASSERT_EQ (before.size(), 16u);
        t.shiftDrag (row (t, e.mode, "velo"), 1, 0.9);
        const auto after = t.firstBar();
        ASSERT_EQ (after.size(), 16u);

        for (size_t i = 0; i < 16; ++i)
        {
            // step() counts from 0, so locked step 7 is 6 here. The margin of 20 asks for a clear
            // rise elsewhere.
            if (after[i].step() == 6)
                EXPECT_EQ (after[i].velocity, before[i].velocity) << "locked";
            else
                EXPECT_GT (after[i].velocity, before[i].velocity + 20) << after[i].step();
        }
    }
}

//==============================================================================
TEST (M5816Panel, subStepsSetInTheWindowAreHeardWithinTheirStep)
{
    M5816Rig t;
    const auto plain = t.firstBar();
    ASSERT_EQ (plain.size(), 16u);

    auto& w = t.openWindow (0);
    // Combo box ids start at 1, because 0 means nothing is selected, so id 3 stands for parameter
    // value 2.
    w.getControls().countBox.setSelectedId (3, juce::sendNotificationSync); // "/2"
    const auto halves = BarPlayer::inStep (t.firstBar(), 0);
    ASSERT_EQ (halves.size(), 2u);
    EXPECT_EQ (halves[1].at - halves[0].at, BarPlayer::stepSamples / 2);

    w.getControls().onOff[1].setToggleState (false, juce::sendNotificationSync);
    EXPECT_EQ (BarPlayer::inStep (t.firstBar(), 0).size(), 1u);

    // The second sub-step must be on again before it can be joined to the first; two notes then
    // become one.
    w.getControls().onOff[1].setToggleState (true, juce::sendNotificationSync);
    w.getControls().connect[0].setToggleState (true, juce::sendNotificationSync);
    const auto joined = BarPlayer::inStep (t.firstBar(), 0);
    ASSERT_EQ (joined.size(), 1u);
    EXPECT_GT (joined[0].length, halves[0].length + BarPlayer::stepSamples / 4);
    EXPECT_EQ (BarPlayer::inStep (t.firstBar(), 1).size(), 1u) << "step 2 unchanged";
}

TEST (M5816Panel, theLeftArrowMakesTheNextBarThePreviousTurnedByOneStep)
{
    M5816Rig t;
    t.setParam ("m5816_scount3", 2.0f); // "/2" on step 3

    const auto before = t.firstBar();
    ASSERT_EQ (BarPlayer::inStep (before, 2).size(), 2u);
    t.panel().getRndPanel().getLeftArrow().triggerClick();
    // triggerClick posts the click, so the parameter changes only once messages have run.
    ASSERT_TRUE (qmtest::pumpMessagesUntil ([&] { return t.param ("m5816_scount2") == 2.0f; }));
    const auto after = t.firstBar();

    for (int s = 0; s < 16; ++s)
    {
        // Step s now plays what s + 1 played before; for s = 15 the remainder wraps to 0.
        const auto now = BarPlayer::inStep (after, s), was = BarPlayer::inStep (before, (s + 1) % 16);
        ASSERT_EQ (now.size(), was.size()) << s;
        for (size_t i = 0; i < now.size(); ++i)
        {
            EXPECT_EQ (now[i].note, was[i].note) << s;
            EXPECT_EQ (now[i].velocity, was[i].velocity) << s;
        }
    }
}
} // namespace
