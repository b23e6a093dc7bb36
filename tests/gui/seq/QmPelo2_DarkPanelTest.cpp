/*
 * Exercises the dark sequencer panel in an open editor: pitch names, wheel snapping, step buttons,
 * randomise and lock buttons, the rotating arrows and the notes the engine plays. The tests work
 * in both directions: they write a parameter as the host would and look at the controls, or send a
 * mouse event to a control and look at the parameter. Several switch to another sequencer mode
 * first, because the panel has to follow parameters while it isn't showing. Unit indices count
 * from 0 and parameter ids from 1, so unit (2) shows "darkseq_pitch3".
 */
#include "DarkEditorRig.h"

#include <gtest/gtest.h>

namespace
{
using qmtest::mouseEvent;

struct DarkRig : qmtest::ModeEditorRig
{
    // Mode 1 is the sequencer mode in which these tests expect the dark panel.
    DarkRig() : ModeEditorRig (1) {}

    QmPelo2_DarkPanel& dark() { return *frame().getDarkPanel(); }
    DarkSeq_StepUnit& unit (int step) { return dark().getUnit (step); }
    FxKnob& knob (int step) { return unit (step).getKnob().valueKnob; }

    void wheel (int step, float deltaY)
    {
        // Goes through the knob's own wheel handler with no modifier keys; only the vertical delta
        // is set, and the wheel is neither reversed, smooth nor inertial.
        knob (step).mouseWheelMove (mouseEvent (knob (step), juce::ModifierKeys::noModifiers),
                                    { 0.0f, deltaY, false, false, false });
    }
};

TEST (DarkPanel, namesFollowTheKnobAndTheRangeWhoeverChangesIt)
{
    DarkRig t;

    struct Case
    {
        float value;
        float range;
        const char* name;
    };

    // floor ((r + 1) * v * 12 + 0.9999) modulo 12, 0 beyond five octaves' reach.
    for (auto c : { Case { 0.5f, 0.0f, "F#" }, Case { 1.0f, 4.0f, "C" }, Case { 0.5f, 1.0f, "C" },
                    Case { 0.26f, 0.0f, "E" }, Case { 0.0f, 2.0f, "C" } })
    {
        t.set ("darkseq_pitch3", c.value);
        t.set ("darkseq_knobrng", c.range);
        // The 0.9999 rounds up to the next semitone: 0.26 at range 0 gives floor (3.12 + 0.9999) =
        // 4, an E, while 0.5 gives floor (6.9999) = 6, an F#. At range 1 the same 0.5 reaches 12,
        // which wraps to C.
        EXPECT_EQ (t.unit (2).getPitchName().getText(), c.name) << c.value << " at range " << c.range;
    }

    // The range alone, set while another mode shows, renames every step at once.
    t.set ("darkseq_pitch3", 0.5f);
    t.set ("darkseq_pitch16", 0.5f);
    // At range 0 both steps read F#, so the C expected below can only come from the range write
    // made while the panel is hidden.
    t.set ("darkseq_knobrng", 0.0f);
    t.set ("seq_mode", 0.0f);
    t.set ("darkseq_knobrng", 1.0f);
    EXPECT_EQ (t.unit (2).getPitchName().getText(), "C");
    EXPECT_EQ (t.unit (15).getPitchName().getText(), "C");

    // A scale change renames.
    t.unit (2).getPitchName().setText ("stale", juce::dontSendNotification);
    t.dark().scaleIsUpdated();
    EXPECT_EQ (t.unit (2).getPitchName().getText(), "C");
}

TEST (DarkPanel, snapNotchesAreOneSemitoneOfTheRangeAndDragsAreNeverSnapped)
{
    DarkRig t;
    // Snap is on for the whole table: a notch is 1 / (12 * (range + 1)) of the knob's travel, so
    // 1/12 at range 0 and 1/60 at range 4.
    t.set ("darkseq_mwsnap", 1.0f);

    struct Case
    {
        float range;
        float deltaY;
        double expected;
    };

    for (auto c : { Case { 0.0f, 0.2f, 1.0 / 12 }, Case { 4.0f, 0.2f, 1.0 / 60 }, Case { 0.0f, -0.2f, 0.0 },
                    Case { 4.0f, -0.2f, 0.0 } })
    {
        // Each case starts from the bottom of the knob, so the downward notches also check that
        // the value stops at 0.
        t.set ("darkseq_pitch1", 0.0f);
        t.set ("darkseq_knobrng", c.range);
        t.wheel (0, c.deltaY);
        EXPECT_NEAR (t.param ("darkseq_pitch1"), c.expected, 1e-6) << "range " << c.range << " delta " << c.deltaY;
    }

    // A snap switched on by the host while another mode shows reaches the knobs too.
    t.set ("darkseq_mwsnap", 0.0f);
    t.set ("seq_mode", 0.0f);
    t.set ("darkseq_mwsnap", 1.0f);
    t.set ("darkseq_knobrng", 0.0f);
    t.set ("darkseq_pitch2", 0.5f);
    // 0.5 is 6/12 at range 0, so one notch up lands on 7/12.
    t.wheel (1, 0.2f);
    EXPECT_NEAR (t.param ("darkseq_pitch2"), 7.0 / 12, 1e-6);

    // A notch after a host change steps from the new value.
    t.set ("darkseq_pitch2", 0.25f);
    // 0.25 is 3/12, so one notch down gives 2/12. Stepping from the 7/12 left by the previous
    // notch would give 6/12 instead.
    t.wheel (1, -0.2f);
    EXPECT_NEAR (t.param ("darkseq_pitch2"), 2.0 / 12, 1e-6);

    // While a button is held (a drag) the knob takes any value; without one, the wheel rule.
    auto& k = t.knob (1);
    // The current modifiers are global to JUCE, so they are saved here and put back before the
    // next check; otherwise the button would stay held for whatever runs afterwards.
    const auto held = juce::ModifierKeys::currentModifiers;
    juce::ModifierKeys::currentModifiers = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);
    EXPECT_DOUBLE_EQ (k.snapValue (0.4321, juce::Slider::absoluteDrag), 0.4321);
    juce::ModifierKeys::currentModifiers = held;
    // The knob stands at 2/12, and the wheel rule moves it one notch towards the requested value,
    // giving 3/12. Rounding 0.4321 to the nearest semitone would have given 5/12.
    EXPECT_NEAR (k.snapValue (0.4321, juce::Slider::notDragging), 3.0 / 12, 1e-9);
}

TEST (DarkPanel, stepButtonsShowTheirParametersAndWriteOnlyChanges)
{
    DarkRig t;
    // getButton takes the row first and the choice second. Each row of three stands for one
    // parameter, whose value is the index of the lit button.
    auto& buttons = t.unit (4).getStepButtons();
    EXPECT_TRUE (buttons.getButton (0, 0).getToggleState()) << "On";
    EXPECT_TRUE (buttons.getButton (1, 0).getToggleState()) << "Cont";
    EXPECT_EQ (buttons.getButton (0, 2).getButtonText(), "Skip");
    EXPECT_EQ (buttons.getButton (1, 2).getTooltip(), "Sequencer will stop here");

    {
        // Counts writes to this one parameter for the length of the block, so the undo further
        // down isn't included.
        qmtest::WriteCounter writes (t.rig.processor, "darkseq_buttona5");
        qmtest::click (buttons.getButton (0, 2));
        EXPECT_EQ (t.param ("darkseq_buttona5"), 2.0f);
        EXPECT_EQ (writes.writes, 1);
        EXPECT_FALSE (buttons.getButton (0, 0).getToggleState());
        EXPECT_FALSE (buttons.getButton (0, 1).getToggleState());
        // A second click on the button already lit must neither write again nor switch it off.
        qmtest::click (buttons.getButton (0, 2));
        EXPECT_EQ (writes.writes, 1);
        EXPECT_TRUE (buttons.getButton (0, 2).getToggleState());
    }

    // The click is an undo step of its own, even without a pointer; undo lights the restored
    // button.
    t.undo();
    EXPECT_EQ (t.param ("darkseq_buttona5"), 0.0f);
    EXPECT_TRUE (buttons.getButton (0, 0).getToggleState());

    {
        qmtest::WriteCounter writes (t.rig.processor, "darkseq_buttonb5");
        t.set ("darkseq_buttonb5", 2.0f);
        EXPECT_TRUE (buttons.getButton (1, 2).getToggleState()) << "Stop";
        EXPECT_FALSE (buttons.getButton (1, 0).getToggleState());
        // Lighting another button in answer to the host must not send the value back, which would
        // make this 2.
        EXPECT_EQ (writes.writes, 1) << "the host's own write only";
    }
    EXPECT_EQ (buttons.getButton (0, 1).paramId, "darkseq_buttona5");
}

TEST (DarkPanel, rowRandomiseKeepsLockedStepsAndIsOneUndoStep)
{
    DarkRig t;
    // The upper row holds steps 1 to 8 and the bottom row steps 9 to 16; each has its own
    // randomise panel.
    auto& upper = t.dark().getRow (true).getRndPanel();
    auto& bottom = t.dark().getRow (false).getRndPanel();

    // The upper row shows "All" and no arrows, the bottom row the arrows and no "All".
    EXPECT_TRUE (upper.getRowButton (3).isVisible());
    EXPECT_FALSE (upper.getLeftArrow().isVisible());
    // A hidden control also takes no space in the layout, so both visibility and bounds are
    // checked.
    EXPECT_TRUE (upper.getLeftArrow().getBounds().isEmpty());
    EXPECT_FALSE (bottom.getRowButton (3).isVisible());
    EXPECT_TRUE (bottom.getRowButton (3).getBounds().isEmpty());
    EXPECT_TRUE (bottom.getLeftArrow().isVisible());
    EXPECT_FALSE (bottom.getLeftArrow().getBounds().isEmpty());

    t.set ("darkseq_lock3", 1.0f);
    auto& pitch = upper.getRowButton (0);
    pitch.mouseDown (mouseEvent (pitch, juce::ModifierKeys::leftButtonModifier));

    int changed = 0;
    for (int s = 1; s <= 16; ++s)
        if (t.param ("darkseq_pitch" + juce::String (s)) != 0.0f)
            ++changed;

    EXPECT_EQ (t.param ("darkseq_pitch3"), 0.0f) << "locked";
    // Seven steps are free to change; asking for six leaves room for one random value that lands
    // on 0 again.
    EXPECT_GE (changed, 6) << "steps 1 to 8 but 3";
    for (int s = 9; s <= 16; ++s)
        EXPECT_EQ (t.param ("darkseq_pitch" + juce::String (s)), 0.0f) << s;

    t.undo();
    for (int s = 1; s <= 8; ++s)
        EXPECT_EQ (t.param ("darkseq_pitch" + juce::String (s)), 0.0f) << s;

    // The menu's initialise clears the bottom row's first buttons.
    t.set ("darkseq_buttona12", 2.0f);
    // Must exist before the right press, so that the menu is recorded and can be answered from the
    // test.
    qmtest::MenuRecorder menus;
    auto& b1 = bottom.getRowButton (1);
    b1.mouseDown (mouseEvent (b1, juce::ModifierKeys::rightButtonModifier));
    ASSERT_EQ (menus.count(), 1);
    EXPECT_EQ (menus.items().back().text, "Initialize Step Params");
    menus.choose (QmRndRstButton::initialiseItem);
    // Step 12 lies in the bottom row, so that row's button resets it.
    EXPECT_EQ (t.param ("darkseq_buttona12"), 0.0f);
}

TEST (DarkPanel, aRowLockHidesItsButtonInBothRowsAndKeepsAllAway)
{
    DarkRig t;
    auto& upper = t.dark().getRow (true).getRndPanel();
    auto& bottom = t.dark().getRow (false).getRndPanel();

    // A click on one row's lock writes the shared parameter, which both rows then follow.
    qmtest::click (upper.getLock (0));
    EXPECT_EQ (t.param ("paramhorilock1"), 1.0f);
    EXPECT_FALSE (upper.getRowButton (0).isVisible());
    EXPECT_FALSE (bottom.getRowButton (0).isVisible());
    EXPECT_TRUE (bottom.getLock (0).getToggleState());

    // "All" leaves the locked pitch row alone.
    auto& all = upper.getRowButton (3);
    // Repeated presses make it very unlikely that an unprotected pitch row would stay at 0 by
    // chance.
    for (int round = 0; round < 4; ++round)
        all.mouseDown (mouseEvent (all, juce::ModifierKeys::leftButtonModifier));
    for (int s = 1; s <= 8; ++s)
        EXPECT_EQ (t.param ("darkseq_pitch" + juce::String (s)), 0.0f) << s;

    // The host sets the "Button1" lock.
    t.set ("paramhorilock5", 1.0f);
    // Lock parameters aren't numbered by row button: button 0 follows "paramhorilock1" and button
    // 1 follows "paramhorilock5".
    EXPECT_FALSE (upper.getRowButton (1).isVisible());
    EXPECT_FALSE (bottom.getRowButton (1).isVisible());
    t.set ("paramhorilock5", 0.0f);
    EXPECT_TRUE (bottom.getRowButton (1).isVisible());
}

TEST (DarkPanel, arrowsRotateWholeStepsAndTheMenuShowsALearnedController)
{
    DarkRig t;
    t.set ("darkseq_pitch1", 0.75f);
    t.set ("darkseq_pitch1_modsrc1", 3.0f);
    t.set ("darkseq_pitch1_moddep1", -0.5f);
    t.set ("darkseq_buttona1", 1.0f);
    t.set ("darkseq_buttonb1", 2.0f);
    t.set ("darkseq_lock1", 1.0f);

    auto& bottom = t.dark().getRow (false).getRndPanel();
    // The arrows sit in the bottom row but turn all sixteen steps, so step 1 of the upper row
    // wraps round to step 16.
    qmtest::click (bottom.getLeftArrow());
    EXPECT_FLOAT_EQ (t.param ("darkseq_pitch16"), 0.75f);
    EXPECT_FLOAT_EQ (t.param ("darkseq_pitch16_modsrc1"), 3.0f);
    EXPECT_FLOAT_EQ (t.param ("darkseq_pitch16_moddep1"), -0.5f);
    EXPECT_FLOAT_EQ (t.param ("darkseq_buttona16"), 1.0f);
    EXPECT_FLOAT_EQ (t.param ("darkseq_buttonb16"), 2.0f);
    EXPECT_FLOAT_EQ (t.param ("darkseq_lock16"), 1.0f);
    EXPECT_FLOAT_EQ (t.param ("darkseq_pitch1"), 0.0f);
    // The controls of the receiving step must follow too, not just its parameters.
    EXPECT_TRUE (t.unit (15).getLock().getToggleState());
    EXPECT_TRUE (t.unit (15).getStepButtons().getButton (1, 2).getToggleState());

    qmtest::click (bottom.getRightArrow());
    EXPECT_FLOAT_EQ (t.param ("darkseq_pitch1"), 0.75f);

    auto& button2 = bottom.getRowButton (2);
    EXPECT_EQ (button2.paramId, "rndtrig7");
    t.learnController (button2, 21);
    qmtest::MenuRecorder menus;
    button2.mouseDown (mouseEvent (button2, juce::ModifierKeys::rightButtonModifier));
    EXPECT_TRUE (t.texts (menus).contains ("Assigned CC: 21")) << t.texts (menus).joinIntoString (", ");
    // Item 2 of this menu removes the learned controller, which leaves the map entry for 21 empty.
    menus.choose (2);
    EXPECT_TRUE (t.rig.processor.ccParamMap[21].isEmpty());
}

TEST (DarkPanel, editsReachTheNotesTheDarkEnginePlays)
{
    // Two fresh instances, so both play from the same step: one untouched, one edited.
    DarkRig plain, edited;
    qmtest::settle (plain.rig.processor);
    const auto before = qmtest::renderNoteOns (plain.rig.processor, 96000);
    // Guards the unchecked indexing below: with at least 16 notes here and exactly one fewer in
    // the edited run, indices 0 to 2 exist where they are used.
    ASSERT_GE (before.size(), 16u);

    // One notch up on step 1 raises its note a semitone; "Off" on step 2 silences it.
    edited.set ("darkseq_mwsnap", 1.0f);
    // With snap on, one notch is a semitone at whatever range the knob has, so this needs no range
    // of its own.
    edited.wheel (0, 0.2f);
    qmtest::click (edited.unit (1).getStepButtons().getButton (0, 1));
    qmtest::settle (edited.rig.processor);
    const auto after = qmtest::renderNoteOns (edited.rig.processor, 96000);

    ASSERT_EQ (after.size() + 1, before.size());
    EXPECT_EQ (after[0].sample, before[0].sample);
    EXPECT_EQ (after[0].note, before[0].note + 1);
    EXPECT_EQ (after[1].sample, before[2].sample) << "step 2 is silent";
    EXPECT_EQ (after[1].note, before[2].note);
}
} // namespace
