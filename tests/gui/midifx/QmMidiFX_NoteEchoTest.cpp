/*
 * Tests the note echo panel: pixel layout, knob texts, which columns are enabled, drawing in the
 * step rows with the mouse, and the reset. Mouse tests call the handlers of a whole row, which
 * finds the column under the pointer itself, so a drag is a mouseDown, some mouseDrags and a
 * mouseUp on the same row. They need laidOut() first, because the column positions come from the
 * layout. Array indices count from zero, parameter ids from one.
 */
#include "RackRig.h"

#include "MouseEvents.h"
#include "gui/midifx/QmMidiFX_NoteEcho.h"

#include <gtest/gtest.h>

namespace
{
using qmtest::RackRig;

QmMidiFX_NoteEcho& echo (RackRig& rig) { return dynamic_cast<QmMidiFX_NoteEcho&> (rig.rack().getPanel (6)); }

// The echo panel at the design height with the content area (26, 0, 374, 200).
QmMidiFX_NoteEcho& laidOut (RackRig& rig)
{
    auto& panel = echo (rig);
    // Setting the bounds runs the layout at once, so positions can be read as soon as this
    // returns.
    panel.setBounds (0, 0, 400, 200);
    return panel;
}

juce::String text (juce::Slider& s) { return s.getTextFromValue (s.getValue()); }

juce::MouseEvent at (juce::Component& c, int x, int y, juce::ModifierKeys::Flags buttons = juce::ModifierKeys::leftButtonModifier)
{
    // The position is relative to the component passed in, here a row and not one of its columns.
    return qmtest::mouseEvent (c, buttons, { (float) x, (float) y });
}

TEST (NoteEchoPanel, layoutOfTheDesignSize)
{
    RackRig rig;
    auto& panel = laidOut (rig);
    ASSERT_EQ (panel.contentArea, juce::Rectangle<int> (26, 0, 374, 200));

    // 35 to 391 leaves 9 pixels on both sides of the content area, which spans 26 to 400.
    EXPECT_EQ (panel.steps.getBounds(), juce::Rectangle<int> (35, 8, 356, 114));
    EXPECT_EQ (panel.steps.velocityRow.getBounds(), juce::Rectangle<int> (2, 2, 352, 63));
    EXPECT_EQ (panel.steps.onOffRow.getBounds(), juce::Rectangle<int> (2, 70, 352, 13));
    EXPECT_EQ (panel.steps.shiftRow.getBounds(), juce::Rectangle<int> (2, 88, 352, 20));

    for (int k = 0; k < 8; ++k)
    {
        // Columns repeat every 44 pixels: 2, 46, 90 and so on to 310. A cell 43 wide leaves a gap
        // of one pixel before the next column.
        EXPECT_EQ (panel.steps.velocityRow.sliders[(size_t) k].getX(), 2 + 44 * k);
        EXPECT_EQ (panel.steps.onOffRow.cells[(size_t) k].getWidth(), 43);
        EXPECT_EQ (panel.steps.shiftRow.knobs[(size_t) k].getX(), 2 + 44 * k);
    }

    juce::Label* labels[] = { &panel.delayLabel, &panel.offsetLabel, &panel.repeatLabel, &panel.pitchLabel };
    FxKnob* knobs[] = { &panel.syncedDelayKnob, &panel.offsetKnob, &panel.repeatKnob, &panel.pitchKnob };
    // Steps of 78: a knob of 57 and a gap of 21.
    const int xs[] = { 72, 150, 228, 306 };

    for (int k = 0; k < 4; ++k)
    {
        EXPECT_EQ (labels[k]->getBounds(), juce::Rectangle<int> (xs[k], 135, 57, 19)) << k;
        EXPECT_EQ (knobs[k]->getBounds(), juce::Rectangle<int> (xs[k], 161, 57, 24)) << k;
    }

    EXPECT_EQ (panel.syncButton.getBounds(), juce::Rectangle<int> (44, 161, 24, 24));
    // The two delay knobs share one place, since the sync state decides which of them is visible.
    EXPECT_EQ (panel.freeDelayKnob.getBounds(), panel.syncedDelayKnob.getBounds());
}

TEST (NoteEchoPanel, knobTexts)
{
    RackRig rig;
    auto& panel = echo (rig);

    struct Case { const char* id; float value; juce::Slider* knob; const char* text; };
    // Stored values of the synced delay and of repeat count from zero, so 15 reads 16/16 and 7
    // reads 8. The free delay follows a curve from 30 to 1000 ms: its middle is 207.4 ms, not 515.
    // Offsets and shifts span a third either way and are rounded down to one decimal, hence +16.6%
    // against -16.7%, and -0.1% for -0.001. The sign comes from the value before rounding, so
    // 0.003 reads "+0%".
    const Case cases[] = {
        { "fx_necho_delay_stime", 0.0f, &panel.syncedDelayKnob, "1/16" },
        { "fx_necho_delay_stime", 15.0f, &panel.syncedDelayKnob, "16/16" },
        { "fx_necho_delay_ftime", 0.0f, &panel.freeDelayKnob, "30ms" },
        { "fx_necho_delay_ftime", 0.25f, &panel.freeDelayKnob, "86.9ms" },
        { "fx_necho_delay_ftime", 0.5f, &panel.freeDelayKnob, "207.4ms" },
        { "fx_necho_delay_ftime", 1.0f, &panel.freeDelayKnob, "1000ms" },
        { "fx_necho_offset", 0.0f, &panel.offsetKnob, "0%" },
        { "fx_necho_offset", -1.0f, &panel.offsetKnob, "-33.3%" },
        { "fx_necho_offset", 1.0f, &panel.offsetKnob, "+33.3%" },
        { "fx_necho_offset", 0.003f, &panel.offsetKnob, "+0%" },
        { "fx_necho_offset", -0.001f, &panel.offsetKnob, "-0.1%" },
        { "fx_necho_stepshift4", 0.5f, &panel.steps.shiftRow.knobs[3], "+16.6%" },
        { "fx_necho_stepshift4", -0.5f, &panel.steps.shiftRow.knobs[3], "-16.7%" },
        { "fx_necho_repeat", 0.0f, &panel.repeatKnob, "1" },
        { "fx_necho_repeat", 7.0f, &panel.repeatKnob, "8" },
        { "fx_necho_pitch", 0.0f, &panel.pitchKnob, "0st" },
        { "fx_necho_pitch", 12.0f, &panel.pitchKnob, "+12st" },
        { "fx_necho_pitch", -5.0f, &panel.pitchKnob, "-5st" },
    };

    for (const auto& c : cases)
    {
        rig.setParam (c.id, c.value);
        // The text is asked of the slider directly, so it can also be read from a delay knob that
        // is hidden.
        EXPECT_EQ (text (*c.knob), c.text) << c.id << " " << c.value;
    }
}

TEST (NoteEchoPanel, repeatEnablesItsColumnsAndSyncPicksTheDelayKnob)
{
    RackRig rig;
    auto& panel = laidOut (rig);
    auto& rows = panel.steps;

    // Repeat value r enables the first r + 1 columns: 3 leaves indices 0 to 3 enabled. Going from
    // 8 columns down to 4 also shows that columns are disabled again.
    for (const auto& [repeat, enabled] : { std::pair { 0.0f, 1 }, std::pair { 7.0f, 8 }, std::pair { 3.0f, 4 } })
    {
        rig.setParam ("fx_necho_repeat", repeat);
        for (int k = 0; k < 8; ++k)
        {
            EXPECT_EQ (rows.velocityRow.sliders[(size_t) k].isEnabled(), k < enabled) << repeat << " " << k;
            EXPECT_EQ (rows.onOffRow.cells[(size_t) k].isEnabled(), k < enabled);
            EXPECT_EQ (rows.shiftRow.knobs[(size_t) k].isEnabled(), k < enabled);
        }
    }

    EXPECT_TRUE (panel.syncedDelayKnob.isVisible());
    EXPECT_FALSE (panel.freeDelayKnob.isVisible());

    rig.setParam ("fx_necho_delay_sync", 0.0f);   // automation
    EXPECT_FALSE (panel.syncedDelayKnob.isVisible());
    EXPECT_TRUE (panel.freeDelayKnob.isVisible());

    panel.syncButton.triggerClick();               // a click
    // The click is delivered as a message, so the parameter changes during this call.
    qmtest::pumpMessages (20);
    EXPECT_EQ (rig.param ("fx_necho_delay_sync"), 1.0f);
    EXPECT_TRUE (panel.syncedDelayKnob.isVisible());

    // Off: knobs and steps disabled, Sync still usable.
    panel.powerButton.setToggleState (false, juce::sendNotification);
    EXPECT_FALSE (panel.offsetKnob.isEnabled());
    EXPECT_FALSE (panel.steps.isEnabled());
    EXPECT_TRUE (panel.syncButton.isEnabled());
}

TEST (NoteEchoPanel, onOffCellsArePaintedByADrag)
{
    RackRig rig;
    auto& row = laidOut (rig).steps.onOffRow;
    rig.setParam ("fx_necho_repeat", 0.0f);   // columns 2..8 disabled: they still toggle
    // Step 6 is off before the drag crosses it. A drag that toggled cells would switch it on; one
    // that paints leaves it off.
    rig.setParam ("fx_necho_steponoff6", 0.0f);

    const auto centre = [&] (int k) { return row.cells[(size_t) k].getBounds().getCentreX(); };

    // The press flips the cell under it, and the new state is what the rest of the drag paints.
    row.mouseDown (at (row, centre (1), 5));
    EXPECT_EQ (rig.param ("fx_necho_steponoff2"), 0.0f) << "the press switches the on cell off";

    // Both heights lie outside the row, which is 13 high, so the column has to be found from x
    // alone.
    for (int k = 2; k <= 6; ++k)
        row.mouseDrag (at (row, centre (k), k % 2 == 0 ? -40 : 60));   // above and below the row

    row.mouseUp (at (row, centre (6), 60, juce::ModifierKeys::noModifiers));

    // Pressed at index 1 and dragged to index 6, which are steps 2 to 7; the outer two keep their
    // state.
    for (int n = 1; n <= 8; ++n)
        EXPECT_EQ (rig.param ("fx_necho_steponoff" + juce::String (n)), n >= 2 && n <= 7 ? 0.0f : 1.0f) << n;

    // From an off cell the drag paints cells on.
    row.mouseDown (at (row, centre (3), 5));
    row.mouseDrag (at (row, centre (4), 5));
    row.mouseUp (at (row, centre (4), 5, juce::ModifierKeys::noModifiers));
    EXPECT_EQ (rig.param ("fx_necho_steponoff4"), 1.0f);
    EXPECT_EQ (rig.param ("fx_necho_steponoff5"), 1.0f);
    // The second drag stopped at step 5, so its neighbour stays off.
    EXPECT_EQ (rig.param ("fx_necho_steponoff6"), 0.0f);
}

TEST (NoteEchoPanel, velocityDragSetsEveryCrossedColumnAndTheWheelDoesNothing)
{
    RackRig rig;
    auto& row = laidOut (rig).steps.velocityRow;
    // Enables the eight columns, so that no step in the drag is a disabled one.
    rig.setParam ("fx_necho_repeat", 7.0f);

    for (int n = 1; n <= 8; ++n)
        rig.setParam ("fx_necho_stepvel" + juce::String (n), 1.0f);

    const auto centre = [&] (int k) { return row.sliders[(size_t) k].getBounds().getCentreX(); };
    const int h = row.getHeight();

    // The top of the row is 1 and the bottom 0. With a height of 63, y = 47 gives 1 - 47 / 63,
    // about 0.25; half the height gives about 0.51. The tolerance of 0.03 covers this whole-pixel
    // rounding.
    row.mouseDown (at (row, centre (2), 3 * h / 4));
    for (int k = 3; k <= 7; ++k)
        row.mouseDrag (at (row, centre (k), 3 * h / 4));
    // Beyond the right edge the last column stays the target, so its value changes from about 0.25
    // to about 0.5.
    row.mouseDrag (at (row, row.getWidth() + 30, h / 2));   // past the last column
    row.mouseUp (at (row, row.getWidth() + 30, h / 2, juce::ModifierKeys::noModifiers));

    EXPECT_EQ (rig.param ("fx_necho_stepvel1"), 1.0f);
    EXPECT_EQ (rig.param ("fx_necho_stepvel2"), 1.0f);
    for (int n = 3; n <= 7; ++n)
        EXPECT_NEAR (rig.param ("fx_necho_stepvel" + juce::String (n)), 0.25f, 0.03f) << n;
    EXPECT_NEAR (rig.param ("fx_necho_stepvel8"), 0.5f, 0.03f) << "the end column follows the pointer";
    // The release must drop the target, or a column would stay held after the drag.
    EXPECT_EQ (row.target, nullptr);

    // A press in the gap between two columns sets nothing.
    row.mouseDown (at (row, row.sliders[0].getRight(), 2));
    // getRight() is the first pixel after the slider, which is the gap itself.
    EXPECT_EQ (row.target, nullptr);
    row.mouseUp (at (row, row.sliders[0].getRight(), 2, juce::ModifierKeys::noModifiers));

    juce::MouseWheelDetails wheel { 0.0f, 0.5f, false, false, false };
    row.mouseWheelMove (at (row, centre (0), 5, juce::ModifierKeys::noModifiers), wheel);
    EXPECT_EQ (rig.param ("fx_necho_stepvel1"), 1.0f);
}

TEST (NoteEchoPanel, initializeSetsTheFreeDelayToZero)
{
    RackRig rig;
    auto& panel = echo (rig);
    rig.setParam ("fx_necho_delay_ftime", 0.8f);
    rig.setParam ("fx_necho_delay_sync", 0.0f);
    rig.setParam ("fx_necho_repeat", 6.0f);
    rig.setParam ("fx_necho_stepvel3", 0.2f);
    rig.setParam ("fx_necho_steponoff5", 0.0f);
    rig.setParam ("fx_necho_stepshift8", 0.6f);
    rig.setParam ("fx_necho_pitch", 4.0f);

    panel.initialize();

    // Zero is the lower end of the free delay, 30 ms.
    EXPECT_EQ (rig.param ("fx_necho_delay_ftime"), 0.0f);
    EXPECT_EQ (rig.param ("fx_necho_delay_sync"), 1.0f);
    EXPECT_EQ (rig.param ("fx_necho_repeat"), 3.0f);
    EXPECT_EQ (rig.param ("fx_necho_stepvel3"), 1.0f);
    EXPECT_EQ (rig.param ("fx_necho_steponoff5"), 1.0f);
    EXPECT_EQ (rig.param ("fx_necho_stepshift8"), 0.0f);
    EXPECT_EQ (rig.param ("fx_necho_pitch"), 0.0f);
    // The repeat value of 3 reached the columns too: indices 0 to 3 are enabled and index 4 is
    // not.
    EXPECT_TRUE (panel.steps.onOffRow.cells[3].isEnabled());
    EXPECT_FALSE (panel.steps.onOffRow.cells[4].isEnabled());
}
} // namespace
