#include "StepLfoFixture.h"

#include "MessagePump.h"
#include "gui/icons/LfoWavePath.h"

namespace
{
using qmtest::StepLfoFixture;
using SourceDetails = juce::DragAndDropTarget::SourceDetails;

class StepPanel : public StepLfoFixture
{
protected:
    QmStepLfo_StepPanel& row = host.stepPanel;

    float level (int step) const { return param ("_slfo_vl", step); }
    float wave (int step) const { return param ("_slfo_w", step); }

    void press (juce::Point<float> at) { row.mouseDown (on (row, at)); }
    void drag (juce::Point<float> at) { row.mouseDrag (on (row, at)); }
    void release (juce::Point<float> at) { row.mouseUp (on (row, at)); }

    void drop (const juce::String& description, juce::Point<int> at)
    {
        const SourceDetails details (description, nullptr, at);
        if (row.isInterestedInDragSource (details))
            row.itemDropped (details);
    }
};

TEST_F (StepPanel, sixteenBarsAreCentredInTheRowAndTheCellsBelowLineUpWithThem)
{
    ASSERT_EQ (row.getWidth(), 600);
    const auto& steps = row.getStepRects();
    ASSERT_EQ (steps.getNumRectangles(), 16);

    for (int k = 0; k < 16; ++k)
    {
        const auto expected = juce::Rectangle<int> (5 + 37 * k, 0, 35, row.getHeight());
        EXPECT_EQ (steps.getRectangle (k), expected) << k;
        EXPECT_EQ (row.getStepSlider (k).getBounds(), expected) << k;
        EXPECT_EQ (row.getStepSlider (k).index, k);

        for (auto* cell : { (juce::Component*) &host.lockRow.getCell (k), (juce::Component*) &host.onOffRow.getCell (k),
                            (juce::Component*) &host.rateRow.getMenu (k), (juce::Component*) &host.rateRow.getKnob (k) })
        {
            EXPECT_EQ (cell->getX(), 5 + 37 * k) << k;
            EXPECT_EQ (cell->getWidth(), 35) << k;
            EXPECT_EQ (cell->getHeight(), cell->getParentHeight()) << k;
        }
    }

    EXPECT_EQ (row.getLed().getBounds(), steps.getRectangle (0));
}

TEST_F (StepPanel, aPressSetsTheLevelFromItsHeightExceptOnALockedBar)
{
    press (bar (2, 0.0f));
    release (bar (2, 0.0f));
    EXPECT_FLOAT_EQ (level (3), 1.0f);

    press (bar (4, (float) row.getHeight() + 5.0f));
    EXPECT_FLOAT_EQ (level (5), 0.0f);
    press (bar (4, row.getHeight() * 0.5f));
    release (bar (4, row.getHeight() * 0.5f));
    EXPECT_NEAR (level (5), 0.5f, 0.02f);

    // Locked: a press changes nothing, but a drag that starts there and moves does.
    std::array<bool, 16> locks {};
    locks[6] = true;
    row.setStepLocks (locks);
    press (bar (6, 0.0f));
    EXPECT_FLOAT_EQ (level (7), 0.0f);
    drag (bar (6, 1.0f));
    release (bar (6, 1.0f));
    EXPECT_FLOAT_EQ (level (7), 1.0f);

    // A right press acts as a left one; a double click does nothing.
    row.mouseDown (qmtest::mouseEvent (row, juce::ModifierKeys::rightButtonModifier, bar (8, 0.0f)));
    row.mouseUp (qmtest::mouseEvent (row, juce::ModifierKeys::rightButtonModifier, bar (8, 0.0f)));
    EXPECT_FLOAT_EQ (level (9), 1.0f);
}

TEST_F (StepPanel, aDragEditsTheBarUnderThePointerLimitedToTheRowButNotInTheGaps)
{
    const float top = -30.0f, bottom = (float) row.getHeight() + 40.0f;

    press (bar (0, bottom));
    drag ({ -50.0f, top });   // left of the row: step 1
    EXPECT_FLOAT_EQ (level (1), 1.0f);

    drag ({ 700.0f, top });   // right of it: step 16
    EXPECT_FLOAT_EQ (level (16), 1.0f);

    // The 2-unit gap between bars 3 and 4 (x 114 and 115) edits nothing.
    for (float x : { 114.0f, 115.0f })
        drag ({ x, top });

    release ({ 115.0f, top });
    EXPECT_FLOAT_EQ (level (3), 0.0f);
    EXPECT_FLOAT_EQ (level (4), 0.0f);

    // A sweep from the right edge to the left below the row clears every bar it passes.
    press (bar (15, bottom));
    for (int k = 15; k >= 0; --k)
        drag (bar (k, bottom));
    release (bar (0, bottom));

    for (int n = 1; n <= 16; ++n)
        EXPECT_FLOAT_EQ (level (n), 0.0f) << n;
}

TEST_F (StepPanel, wavesAreDroppedOntoUnlockedStepsAndShiftPaintedOverTheRow)
{
    EXPECT_EQ (LfoWavePath::stepWaveNames()[3], "TriRev");

    drop ("steplfo3", bar (3, 20.0f).roundToInt());
    EXPECT_FLOAT_EQ (wave (4), 3.0f);
    EXPECT_EQ (row.getStepSlider (3).getTextValueSuffix(), "3");

    // Refused: names outside the 13, a wave past 12, a drop on a gap or outside the row.
    for (const auto* description : { "steplfo13", "steplfo-1", "steplfo", "Mod1", "STEPLFO4" })
        EXPECT_FALSE (row.isInterestedInDragSource (SourceDetails (description, nullptr, { 50, 20 }))) << description;

    drop ("steplfo5", { 41, 20 });
    drop ("steplfo5", { 598, 20 });
    for (int n = 1; n <= 16; ++n)
        EXPECT_FLOAT_EQ (wave (n), n == 4 ? 3.0f : 12.0f) << n;

    // A disabled row takes no drop.
    host.setEnabled (false);
    EXPECT_FALSE (row.isInterestedInDragSource (SourceDetails ("steplfo1", nullptr, { 50, 20 })));
    host.setEnabled (true);

    // Locked steps refuse a drop and a Shift-paint; a move without Shift sets nothing.
    std::array<bool, 16> locks {};
    locks[1] = locks[5] = true;
    row.setStepLocks (locks);
    drop ("steplfo7", bar (1, 20.0f).roundToInt());
    EXPECT_FLOAT_EQ (wave (2), 12.0f);

    const auto sweep = [this] (const char* description) {
        for (int x = 0; x < 600; x += 4)
            row.itemDragMove (SourceDetails (description, nullptr, { x, 30 }));
    };

    sweep ("steplfo9");
    for (int n = 1; n <= 16; ++n)
        EXPECT_FLOAT_EQ (wave (n), n == 4 ? 3.0f : 12.0f) << n;

    juce::ModifierKeys::currentModifiers = juce::ModifierKeys (juce::ModifierKeys::shiftModifier);
    sweep ("steplfo9");
    juce::ModifierKeys::currentModifiers = juce::ModifierKeys();

    for (int n = 1; n <= 16; ++n)
    {
        const float expected = (n == 2 || n == 6) ? 12.0f : 9.0f;
        EXPECT_FLOAT_EQ (wave (n), expected) << n;
        EXPECT_EQ (row.getStepSlider (n - 1).getTextValueSuffix(), juce::String ((int) expected)) << n;
    }
}

TEST_F (StepPanel, aWaveChangedByItsParameterShowsOnItsBar)
{
    setParam ("_slfo_w", 7, 10.0f);
    EXPECT_EQ (row.getStepSlider (6).getTextValueSuffix(), "10");

    // After attaching with default parameters every bar shows "Bias" at level 0.
    for (int k = 0; k < 16; ++k)
        if (k != 6)
            EXPECT_EQ (row.getStepSlider (k).getTextValueSuffix(), "12") << k;
}

TEST_F (StepPanel, rotationMovesLevelsAndWavesInsideTheWindowOnly)
{
    const auto fill = [this] {
        for (int n = 1; n <= 16; ++n)
        {
            setParam ("_slfo_vl", n, (float) n / 16.0f);
            setParam ("_slfo_w", n, (float) (n % 13));
        }
    };

    struct Case
    {
        int direction, start, size;
        std::array<int, 16> from;   // the step (1..16) whose content each step holds afterwards
    };

    const Case cases[] = {
        { 1, 14, 3, { 16, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 2, 15 } },
        { 0, 14, 3, { 2, 15, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 16, 1 } },
        { 0, 5, 0, { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16 } },
        { 1, 0, 15, { 16, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15 } },
        { 0, 0, 15, { 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 1 } },
        { 0, 3, 1, { 1, 2, 3, 5, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16 } },
        // Out-of-range windows are limited: start 40 reads 15, size -2 reads 0.
        { 1, 40, -2, { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16 } },
    };

    for (const auto& c : cases)
    {
        fill();
        row.shiftStepVal (c.direction, c.start, c.size);

        for (int n = 1; n <= 16; ++n)
        {
            const int from = c.from[(size_t) n - 1];
            EXPECT_NEAR (level (n), (float) from / 16.0f, 1.0e-6f) << c.start << "/" << c.size << " step " << n;
            EXPECT_FLOAT_EQ (wave (n), (float) (from % 13)) << c.start << "/" << c.size << " step " << n;
            EXPECT_EQ (row.getStepSlider (n - 1).getTextValueSuffix(), juce::String (from % 13)) << n;
        }
    }
}

TEST_F (StepPanel, theTreeCarriesLevelsAndWavesAndLoadsOnlyValidNumbers)
{
    QmStepLfo_StepPanel fresh (2);
    auto tree = fresh.getValueTreeState();
    EXPECT_EQ (tree.getType().toString(), "stepwave");
    ASSERT_EQ (tree.getNumProperties(), 32);
    EXPECT_EQ (tree.getPropertyName (0).toString(), "wf_step1");
    EXPECT_EQ (tree.getPropertyName (1).toString(), "wf_wave1");
    EXPECT_EQ (tree.getPropertyName (31).toString(), "wf_wave16");

    setParam ("_slfo_vl", 2, 0.3f);
    setParam ("_slfo_w", 2, 4.0f);
    tree = row.getValueTreeState();
    EXPECT_TRUE (tree["wf_step2"].isDouble());
    EXPECT_DOUBLE_EQ ((double) tree["wf_step2"], (double) 0.3f);
    EXPECT_TRUE (tree["wf_wave2"].isString());
    EXPECT_EQ (tree["wf_wave2"].toString(), "4");
    EXPECT_EQ (tree["wf_wave1"].toString(), "12");

    // A tree without properties gives level 0 and wave 0 everywhere.
    row.setValueTreeState (juce::ValueTree ("anything"));
    for (int n = 1; n <= 16; ++n)
    {
        EXPECT_FLOAT_EQ (level (n), 0.0f) << n;
        EXPECT_FLOAT_EQ (wave (n), 0.0f) << n;
    }

    // An invalid tree changes no bar; the next write starts from a fresh tree.
    setParam ("_slfo_vl", 1, 0.7f);
    row.setValueTreeState ({});
    EXPECT_NEAR (level (1), 0.7f, 1.0e-6f);
    EXPECT_EQ (row.getValueTreeState().getNumProperties(), 32);
}

TEST_F (StepPanel, theLedMovesToTheRunningStepLimitedToTheRowAndKeepsListeningWhileHidden)
{
    juce::Value runningStep (juce::var (0));
    row.bindRunningStep (runningStep);
    auto& led = row.getLed();

    const auto arrive = [&] (const juce::var& step) {
        runningStep = step;
        qmtest::pumpMessages (5);
        row.handleUpdateNowIfNeeded();
    };
    const auto ledReaches = [&] (int k) {
        return qmtest::pumpMessagesUntil ([&] { return led.getBounds() == row.getStepRects().getRectangle (k); });
    };

    arrive (20);
    EXPECT_EQ (row.getLedStep(), 15);
    EXPECT_TRUE (ledReaches (15));

    arrive (-1);
    EXPECT_EQ (row.getLedStep(), 15);

    // The same step again starts nothing: the LED stays where it is put.
    arrive (3);
    EXPECT_TRUE (ledReaches (3));
    led.setBounds (1, 1, 5, 5);
    arrive ("3.4");
    qmtest::pumpMessages (60);
    EXPECT_EQ (led.getBounds(), juce::Rectangle<int> (1, 1, 5, 5));

    // Text that is not a number reads as 0.
    arrive ("abc");
    EXPECT_TRUE (ledReaches (0));

    // A change while the page is hidden (row disabled) is ignored, but the LED follows the
    // next one once it is shown again.
    host.setEnabled (false);
    arrive (9);
    qmtest::pumpMessages (60);
    EXPECT_EQ (row.getLedStep(), 0);
    host.setEnabled (true);
    arrive (11);
    EXPECT_EQ (row.getLedStep(), 11);
    EXPECT_TRUE (ledReaches (11));

    // The LED stays on its step through a relayout.
    host.setSize (800, 260);
    EXPECT_EQ (led.getBounds(), row.getStepRects().getRectangle (11));
}
} // namespace
