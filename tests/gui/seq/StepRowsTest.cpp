#include "GridRig.h"
#include "MenuRecorder.h"
#include "MessagePump.h"
#include "SameAddress.h"
#include "gui/seq/Buttonx16Panel.h"
#include "gui/seq/NumbBox16Panel.h"
#include "gui/seq/OctSlider.h"
#include "gui/seq/StepProb16Panel.h"

#include <gtest/gtest.h>

namespace
{
using qmtest::GridRig;
using qmtest::mouseEvent;
using qmtest::stepPoint;
constexpr auto left = juce::ModifierKeys::leftButtonModifier;
constexpr auto right = juce::ModifierKeys::rightButtonModifier;

struct ToggleRig : GridRig
{
    explicit ToggleRig (const juce::String& text = "Acc", const juce::String& prefix = "seq_acc")
        : row (0, text, "tip"), prefix (prefix)
    {
        row.setBaseBoundsList (qmtest::testCells());
        place (row);
        row.setAttachments (state(), prefix);
    }

    std::vector<int> onSteps()
    {
        std::vector<int> on;
        for (int i = 1; i <= 16; ++i)
            if (param (prefix + juce::String (i)) > 0.5f)
                on.push_back (i);
        return on;
    }

    void clearAll()
    {
        for (int i = 1; i <= 16; ++i)
            setParam (prefix + juce::String (i), 0.0f);
    }

    Buttonx16Panel row;
    juce::String prefix;
};

TEST (Buttonx16Panel, aDragPaintsThePressedStateByColumnAndOnlyOncePerEntry)
{
    ToggleRig t;
    t.clearAll();

    t.row.mouseDown (mouseEvent (t.row, left, stepPoint (2)));
    for (int j = 3; j <= 7; ++j)
        t.row.mouseDrag (mouseEvent (t.row, left, stepPoint (j, j == 5 ? -40.0f : 15.0f))); // strays above the row
    EXPECT_EQ (t.onSteps(), (std::vector<int> { 3, 4, 5, 6, 7, 8 }));

    // Back over the painted steps: nothing changes, and a gap between cells changes nothing.
    for (int j = 6; j >= 3; --j)
        t.row.mouseDrag (mouseEvent (t.row, left, stepPoint (j)));
    t.row.mouseDrag (mouseEvent (t.row, left, { 20.5f, 15.0f }));
    t.row.mouseUp (mouseEvent (t.row, {}, stepPoint (3)));
    EXPECT_EQ (t.onSteps(), (std::vector<int> { 3, 4, 5, 6, 7, 8 }));

    // A press on an on step clears it and the steps the drag passes.
    t.row.mouseDown (mouseEvent (t.row, left, stepPoint (4)));
    t.row.mouseDrag (mouseEvent (t.row, left, stepPoint (5)));
    t.row.mouseDrag (mouseEvent (t.row, left, stepPoint (10)));
    t.row.mouseUp (mouseEvent (t.row, {}, stepPoint (10)));
    EXPECT_EQ (t.onSteps(), (std::vector<int> { 3, 4, 7, 8 }));
}

TEST (Buttonx16Panel, aRightPressOpensTheLearnMenuAndChangesNothing)
{
    ToggleRig t;
    t.clearAll();
    qmtest::MenuRecorder menus;

    t.row.mouseDown (mouseEvent (t.row, right, stepPoint (6)));
    t.row.mouseDrag (mouseEvent (t.row, right, stepPoint (8)));
    t.row.mouseUp (mouseEvent (t.row, {}, stepPoint (8)));

    EXPECT_TRUE (t.onSteps().empty());
    ASSERT_EQ (menus.count(), 1);
    EXPECT_EQ (menus.items()[0].text, "Midi Learn");
    EXPECT_EQ (menus.items().back().text, "Assigned CC: --");

    menus.choose (1);
    EXPECT_TRUE (t.rig.processor.midiLearnArmed.load());
    EXPECT_EQ (t.rig.processor.midiLearnTarget, "seq_acc7");
}

TEST (Buttonx16Panel, aLockRowKeepsItsEditorsFlagsEqualToTheParametersWhoeverChangesThem)
{
    ToggleRig t ("Lock", "seq_lock");
    t.setParam ("seq_lock3", 1.0f);
    EXPECT_TRUE (t.grid.flags()[2]);
    t.setParam ("seq_lock3", 0.0f);
    EXPECT_FALSE (t.grid.flags()[2]);

    t.row.mouseDown (mouseEvent (t.row, left, stepPoint (15)));
    t.row.mouseUp (mouseEvent (t.row, {}, stepPoint (15)));
    EXPECT_TRUE (t.grid.flags()[15]);

    // A shift carries the flags with the locks.
    t.row.stepShift (0);
    EXPECT_TRUE (t.grid.flags()[14]);
    EXPECT_FALSE (t.grid.flags()[15]);

    // A lock row of another mode's editor reports nothing to this one.
    Buttonx16Panel other (2, "Lock", "tip");
    t.place (other);
    other.setAttachments (t.state(), "m5816_lock");
    t.setParam ("m5816_lock1", 1.0f);
    EXPECT_FALSE (t.grid.flags()[0]);
}

struct BoxRig : GridRig
{
    BoxRig() : GridRig (2), row ("Velo", "Set the step velocity value")
    {
        row.setBaseBoundsList (qmtest::testCells());
        place (row);
        row.setAttachments (state(), "m5816_velo", 0.625);

        for (int i = 1; i <= 16; ++i)
            setParam ("m5816_velo" + juce::String (i), 0.5f);
    }

    ~BoxRig() { juce::ModifierKeys::currentModifiers = {}; }

    void setShift (bool down)
    {
        juce::ModifierKeys::currentModifiers = down ? juce::ModifierKeys (juce::ModifierKeys::shiftModifier) : juce::ModifierKeys();
    }

    // What the box's slider does during a drag: start, move, end.
    void drag (int step, std::initializer_list<double> values, bool end = true)
    {
        auto& knob = row.getBox (step).valueKnob;
        knob.onDragStart();
        for (auto v : values)
            knob.setValue (v, juce::sendNotificationSync);
        if (end)
            knob.onDragEnd();
    }

    float velo (int step) { return param ("m5816_velo" + juce::String (step + 1)); }

    NumbBox16Panel row;
};

TEST (NumbBox16Panel, aShiftDragMovesEveryOtherUnlockedStepAfterThePauseClampedToTheRange)
{
    BoxRig t;
    t.grid.flags()[5] = true;
    t.setParam ("m5816_velo4", 0.9f);
    t.setShift (true);

    t.drag (1, { 0.55, 0.6, 0.7 }, false);
    EXPECT_FLOAT_EQ (t.velo (1), 0.7f);
    EXPECT_FLOAT_EQ (t.velo (0), 0.5f) << "nothing before the pause";
    EXPECT_TRUE (t.row.isTimerRunning (NumbBox16Panel::groupEditTimer));
    EXPECT_EQ (t.row.getTimerInterval (NumbBox16Panel::groupEditTimer), 100);

    ASSERT_TRUE (qmtest::pumpMessagesUntil ([&] { return ! t.row.isTimerRunning (NumbBox16Panel::groupEditTimer); }));
    EXPECT_NEAR (t.velo (0), 0.7f, 1e-5);
    EXPECT_NEAR (t.velo (15), 0.7f, 1e-5);
    EXPECT_FLOAT_EQ (t.velo (3), 1.0f) << "clamped at the range's end";
    EXPECT_FLOAT_EQ (t.velo (5), 0.5f) << "locked";
    EXPECT_FLOAT_EQ (t.velo (1), 0.7f);
    t.row.getBox (1).valueKnob.onDragEnd();

    // A drag that ends before the pause brings its change along at its end, not later.
    t.drag (2, { 0.75 });
    EXPECT_FALSE (t.row.isTimerRunning (NumbBox16Panel::groupEditTimer));
    EXPECT_NEAR (t.velo (0), 0.75f, 1e-5);
    EXPECT_NEAR (t.velo (1), 0.75f, 1e-5);
    EXPECT_FLOAT_EQ (t.velo (5), 0.5f) << "locked";
}

TEST (NumbBox16Panel, onlyTheDraggedBoxesDragCountsAndShiftPressedMidDragBringsTheWholeChange)
{
    BoxRig t;

    // Without shift only the box moves.
    t.drag (1, { 0.8 });
    qmtest::pumpMessages (150);
    EXPECT_FLOAT_EQ (t.velo (1), 0.8f);
    EXPECT_FLOAT_EQ (t.velo (0), 0.5f);

    // With shift held but no drag: a shift of the row, a host change, another box.
    t.setShift (true);
    t.setParam ("m5816_velo2", 0.3f);
    t.row.stepShift (0);
    t.row.stepShift (1);
    t.row.getBox (7).valueKnob.setValue (0.2, juce::sendNotificationSync);
    EXPECT_FALSE (t.row.isTimerRunning (NumbBox16Panel::groupEditTimer));
    qmtest::pumpMessages (150);
    EXPECT_FLOAT_EQ (t.velo (0), 0.5f);

    // Shift pressed in the middle of a drag: the change since the drag began.
    t.setShift (false);
    t.drag (2, { 0.55 }, false);
    t.setShift (true);
    t.row.getBox (2).valueKnob.setValue (0.6, juce::sendNotificationSync);
    t.row.getBox (2).valueKnob.onDragEnd();
    // After the drag's end, shift held and a host change of the box: nothing more is added.
    t.setParam ("m5816_velo3", 0.9f);
    qmtest::pumpMessages (200);
    EXPECT_NEAR (t.velo (0), 0.6f, 1e-5);
    EXPECT_NEAR (t.velo (2), 0.9f, 1e-5);
}

TEST (StepRows, everyRowShiftedLeftThenRightOrSixteenTimesOneWayIsRestored)
{
    GridRig t (2);
    Buttonx16Panel toggles (2, "Skip", "tip");
    NumbBox16Panel boxes ("Oct", "tip");
    StepProb16Panel probs (2);
    toggles.setAttachments (t.state(), "m5816_skip");
    boxes.setAttachments (t.state(), "m5816_oct", 0.0);
    probs.setAttachments (t.state(), "m5816_prob", 1.0);

    for (int i = 1; i <= 16; ++i)
    {
        const auto n = juce::String (i);
        t.setParam ("m5816_skip" + n, (float) (i % 3 == 0));
        t.setParam ("m5816_oct" + n, (float) (i % 5 - 2));
        t.setParam ("m5816_oct" + n + "_modsrc1", (float) (i % 4 + 1));
        t.setParam ("m5816_oct" + n + "_moddep1", 0.05f * (float) i);
        t.setParam ("m5816_prob" + n, 0.06f * (float) i);
    }

    juce::StringArray ids;
    for (auto stem : { "m5816_skip", "m5816_oct", "m5816_prob" })
        for (int i = 1; i <= 16; ++i)
            ids.add (stem + juce::String (i));
    for (int i = 1; i <= 16; ++i)
        ids.addArray ({ "m5816_oct" + juce::String (i) + "_modsrc1", "m5816_oct" + juce::String (i) + "_moddep1" });

    std::vector<float> before;
    for (auto& id : ids)
        before.push_back (t.param (id));

    auto shiftAll = [&] (int direction)
    {
        toggles.stepShift (direction);
        boxes.stepShift (direction);
        probs.stepShift (direction);
    };

    shiftAll (0);
    EXPECT_FLOAT_EQ (t.param ("m5816_skip16"), 0.0f);
    EXPECT_FLOAT_EQ (t.param ("m5816_skip2"), 1.0f);
    EXPECT_FLOAT_EQ (t.param ("m5816_oct16_modsrc1"), 2.0f) << "step 1's slot went to step 16";
    EXPECT_NEAR (t.param ("m5816_prob16"), 0.06f, 1e-6);
    shiftAll (1);

    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_NEAR (t.param (ids[(int) i]), before[i], 1e-6) << ids[(int) i];

    for (int n = 0; n < 16; ++n)
        shiftAll (1);

    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_NEAR (t.param (ids[(int) i]), before[i], 1e-6) << ids[(int) i] << " after 16";
}

TEST (OctSlider, clicksChooseTheirCellDragsNeverAndTheMenuShowsTheController)
{
    GridRig t;
    OctSlider oct;
    t.place (oct);
    oct.setBounds (0, 0, 50, 20);
    auto attachment = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (t.state(), "seq_oct9", oct);
    oct.paramId = "seq_oct9";

    struct Case
    {
        float x;
        float value;
    };

    for (auto c : { Case { 2.0f, -2.0f }, Case { 48.0f, 2.0f }, Case { 25.0f, 0.0f }, Case { 35.0f, 1.0f } })
    {
        oct.mouseDown (mouseEvent (oct, left, { c.x, 10.0f }));
        oct.mouseDrag (mouseEvent (oct, left, { 2.0f, 10.0f }));
        oct.mouseUp (mouseEvent (oct, {}, { 2.0f, 10.0f }));
        EXPECT_FLOAT_EQ (t.param ("seq_oct9"), c.value) << c.x;
    }

    // The middle cell has the full height, the outer ones lose a fifth at top and bottom.
    EXPECT_FLOAT_EQ (oct.getInset (2), 0.0f);
    EXPECT_FLOAT_EQ (oct.getInset (0), 4.0f);
    EXPECT_EQ (OctSlider::cellForValue (7.0), 4);
    EXPECT_EQ (OctSlider::cellForValue (-9.0), 0);

    qmtest::MenuRecorder menus;
    oct.mouseDown (mouseEvent (oct, right, { 2.0f, 10.0f }));
    ASSERT_EQ (menus.count(), 1);
    EXPECT_EQ (menus.items().back().text, "Assigned CC: --");
    EXPECT_FLOAT_EQ (t.param ("seq_oct9"), 1.0f);
    attachment.reset();
}

TEST (StepProb16Panel, textsCutFractionsAndPopupsComeOnForDragThenForHover)
{
    struct Case
    {
        double value;
        const char* text;
    };

    for (auto c : { Case { 0.0, "Prob 0%" }, Case { 0.5, "Prob 50%" }, Case { 1.0, "Prob 100%" }, Case { 0.999, "Prob 99%" },
                    Case { (double) 0.29f, "Prob 29%" }, Case { std::nan (""), "Prob 0%" } })
        EXPECT_EQ (StepProb16Panel::probabilityText (c.value), c.text) << c.value;

    GridRig t;
    StepProb16Panel probs (0);
    probs.setBaseBoundsList (qmtest::testCells());
    t.place (probs);
    probs.setAttachments (t.state(), "seq_prob", 1.0);
    t.setParam ("seq_prob4", 0.5f);
    EXPECT_EQ (probs.getSlider (3).getTextFromValue (probs.getSlider (3).getValue()), "Prob 50%");
    EXPECT_EQ (probs.getSlider (3).paramId, "seq_prob4");

    EXPECT_FALSE (probs.popupsOnDrag());
    qmtest::pumpMessages (1000);
    EXPECT_FALSE (probs.popupsOnDrag());
    ASSERT_TRUE (qmtest::pumpMessagesUntil ([&] { return probs.popupsOnDrag(); }));
    EXPECT_FALSE (probs.popupsOnHover());

    // The owner shown again (a mode switch back).
    t.grid.setVisible (false);
    t.grid.setVisible (true);
    probs.setPopupDispState (true);
    EXPECT_TRUE (probs.popupsOnHover());

    // Sliders stand in their columns less the margin.
    EXPECT_EQ (probs.getSlider (0).getBounds(), juce::Rectangle<int> (1, 0, 18, 30));
}

// A row that goes before its delayed set-up leaves nothing behind that runs it. A call that
// outlived the row would run on whatever stands at the row's address next: here a second row
// built in the same place, never bound, whose pop-ups would then come on. (On freed memory the
// same fault would show only as a crash or a sanitizer's report, if at all.)
TEST (StepProb16Panel, theDelayedSetUpDoesNothingOnceTheRowIsGone)
{
    GridRig t;
    qmtest::SameAddress<StepProb16Panel> room;

    auto& gone = room.make (0);
    t.place (gone);
    gone.setAttachments (t.state(), "seq_prob", 1.0);

    // Bound after the gone row: its set-up is due no earlier than the gone row's would be.
    StepProb16Panel witness (0);
    t.place (witness);
    witness.setAttachments (t.state(), "seq_prob", 1.0);

    room.destroy();
    auto& successor = room.make (0);
    t.place (successor);

    ASSERT_TRUE (qmtest::pumpMessagesUntil ([&] { return witness.popupsOnDrag(); }, 20000))
        << "the bound row's delayed set-up never ran";
    EXPECT_FALSE (successor.popupsOnDrag()) << "the gone row's delayed set-up ran on the row built in its place";
    EXPECT_FALSE (successor.popupsOnHover());
}
} // namespace
