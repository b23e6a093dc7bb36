/*
 * Tests one LFO page bound to a real processor, and the wave picture it draws. Changes go in
 * through controls or host parameters and are read back on the other side, with the message loop
 * pumped where the update arrives later. The page's timer 0 rebuilds the picture after a pause and
 * its timer 1 polls the phase; the tests call both callbacks directly. The picture tests need no
 * page, as they build the path from a plain set of parameters.
 */
#include <gtest/gtest.h>

#include "MessagePump.h"

#include "ModParams.h"
#include "gui/styles/QmDefaultLookAndFeelHolder.h"
#include "gui/modulation/LfoUnitPanel.h"

namespace
{
using Proc = Qmpelorin2AudioProcessor;

struct LfoPage : ::testing::Test
{
    LfoPage()
    {
        page.setAttachments (processor.getValueTreeState(), 0);
        page.setSize (700, 370);
    }

    // The page shows unit index 0, whose parameter ids start with mod1.
    void setParam (const juce::String& suffix, float value) { qmtest::setModParam (processor, "mod1" + suffix, value); }

    QmDefaultLookAndFeelHolder look;
    Proc processor;
    // Declared after the processor, so the page and its attachments go before the parameters they
    // are bound to.
    LfoUnitPanel page { processor.lfoData[0], 0 };
};

// The path's points, in order.
std::vector<juce::Point<float>> pointsOf (const juce::Path& path)
{
    std::vector<juce::Point<float>> points;
    for (juce::Path::Iterator it (path); it.next();)
        if (it.elementType == juce::Path::Iterator::startNewSubPath || it.elementType == juce::Path::Iterator::lineTo)
            points.push_back ({ it.x1, it.y1 });
    return points;
}

// Heights 0..1 of the picture's points in a 100-high area.
std::vector<float> heights (const LfoPathParams& p)
{
    // The table is shared with other holders that are alive at the time, and is created here when
    // there are none.
    juce::SharedResourcePointer<LfoSharedTable> table;
    std::vector<float> ys;
    // An area 127 wide gives 128 points, one per pixel, so an index into the result is also the x
    // position. Path y grows downwards, so it is turned over.
    for (auto pt : pointsOf (LfoWaveDispPanel::buildWavePath (*table, p, { 0.0f, 0.0f, 127.0f, 100.0f })))
        ys.push_back (1.0f - pt.y / 100.0f);
    return ys;
}
} // namespace

TEST_F (LfoPage, rateTextIsHertzPaddedToFiveOrTheSyncedDivision)
{
    // The number is filled up with spaces to five characters, so "20" gets three and "0.01" one.
    // The middle of the knob is 3.66 Hz, not 10, as the scale is not linear.
    auto& rate = page.getKnob (LfoUnitPanel::rateKnob);
    struct Case { double v; const char* text; };
    for (auto c : { Case { 0.0, "0.01 Hz" }, Case { 0.25, "1.18 Hz" }, Case { 0.5, "3.66 Hz" }, Case { 0.75, "8.92 Hz" },
                    Case { 1.0, "20   Hz" } })
        EXPECT_EQ (rate.getTextFromValue (c.v), c.text) << c.v;

    // The knob keeps its value and only its text changes: with sync on, the same 0.5 reads as a
    // note division.
    setParam ("_lfo_sync", 1.0f);
    EXPECT_EQ (rate.getTextFromValue (0.5), "1/2T");
    EXPECT_EQ (rate.getTextFromValue (1.0), "1/64");
}

TEST_F (LfoPage, controlsBindTheirParametersAndLearnUnderThem)
{
    // The ids stand in the order of the knob indices, so moving a knob in the enum means moving
    // its id here.
    const char* ids[] = { "mod1_lfo_rate", "mod1_lfo_ph", "mod1_lfo_offst", "mod1_lfo_jit", "mod1_lfo_wid", "mod1_lfo_smth" };
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ (page.getKnob (i).paramId, ids[i]);

    page.getSwitch (LfoUnitPanel::expSwitch).setToggleState (true, juce::sendNotificationSync);
    EXPECT_EQ (qmtest::modParam (processor, "mod1_lfo_squ"), 1.0f);

    // triggerClick() only posts the click, so the parameter changes once the message loop has run.
    page.getWaveSelector().getButton (5).triggerClick();
    qmtest::pumpMessages (30);
    EXPECT_EQ (qmtest::modParam (processor, "mod1_lfo_wave"), 5.0f);

    // A wave set from elsewhere lights its button on the next message-loop turn.
    setParam ("_lfo_wave", 2.0f);
    qmtest::pumpMessages (30);
    EXPECT_TRUE (page.getWaveSelector().getButton (2).getToggleState());
    EXPECT_FALSE (page.getWaveSelector().getButton (5).getToggleState());
    EXPECT_EQ (page.getPramStatesForDrawPath().wave, 2);
}

TEST_F (LfoPage, syncRebuildsNoPictureAndABurstOfShapeChangesRebuildsItOnceAfterTheLast)
{
    auto& display = page.getWaveDisplay();
    // Setting up the page may have left a rebuild pending. It is cancelled so that the timer
    // checks below see only what this test causes.
    page.stopTimer (0);
    const int before = display.getPathBuildCount();

    page.getSwitch (LfoUnitPanel::syncSwitch).setToggleState (true, juce::sendNotificationSync);
    EXPECT_FALSE (page.isTimerRunning (0));

    // Four changes arrive with no message loop in between, so the rebuild count can move only
    // through the direct callback below.
    for (double phase : { 0.1, 0.2, 0.3, 0.4 })
        page.getKnob (LfoUnitPanel::phaseKnob).setValue (phase, juce::sendNotificationSync);
    EXPECT_EQ (display.getPathBuildCount(), before) << "nothing until the pause";
    EXPECT_TRUE (page.isTimerRunning (0));
    EXPECT_EQ (page.getTimerInterval (0), 10);

    page.timerCallback (0);
    EXPECT_EQ (display.getPathBuildCount(), before + 1);
    EXPECT_FALSE (page.isTimerRunning (0)) << "one-shot";
}

TEST (LfoWavePicture, followsTheControlsAsTheEngineShapesItsOutput)
{
    LfoPathParams tri;
    tri.wave = 1;
    tri.phase = 0.25f;
    auto ys = heights (tri);
    ASSERT_EQ (ys.size(), 128u);
    EXPECT_NEAR (ys[0], 0.5f, 0.01f);
    EXPECT_NEAR (*std::max_element (ys.begin(), ys.begin() + 40), 1.0f, 0.01f);
    // A phase of 0.25 starts the wave at mid height on its way up, so the peak comes a quarter of
    // the width in, at 127 / 4 = 31.75.
    EXPECT_NEAR ((float) (std::max_element (ys.begin(), ys.end()) - ys.begin()), 127.0f / 4.0f, 1.0f);

    LfoPathParams upDown;
    upDown.wave = 5;
    ys = heights (upDown);
    // This wave is low for the first half and high for the second, with the step between points 63
    // and 64.
    EXPECT_NEAR (ys[63], 0.0f, 1e-4f);
    EXPECT_NEAR (ys[64], 1.0f, 1e-3f);
    EXPECT_NEAR (ys[10], 0.0f, 1e-4f);
    EXPECT_NEAR (ys[100], 1.0f, 1e-4f);

    LfoPathParams flat;
    flat.width = 0.0f;
    // With no width left, every point rests on the centre line at 0.5.
    for (float y : heights (flat))
        EXPECT_NEAR (y, 0.5f, 1e-4f);

    LfoPathParams sat;
    sat.wave = 5;
    sat.saturate = true;
    ys = heights (sat);
    EXPECT_NEAR (*std::max_element (ys.begin(), ys.end()), 0.964f, 0.002f) << "tanh (2) as the engine plays it";

    LfoPathParams low;
    // An offset of 0 moves the wave down, and what would fall below the area is held at its bottom
    // edge.
    low.offset = 0.0f;
    for (float y : heights (low))
        EXPECT_GE (y, 0.0f);
    EXPECT_NEAR (heights (low)[0], 0.0f, 1e-4f) << "pushed to the bottom edge";
}

TEST_F (LfoPage, aPhaseThatStaysZeroDrawsNoMarkerAndANarrowDisplayKeepsItsPicture)
{
    auto& display = page.getWaveDisplay();
    // No audio has run, so the polled phase is still 0 and there is no position to mark.
    page.timerCallback (1);
    EXPECT_TRUE (display.getOverlay().getMarkerPath().isEmpty());

    display.updatePath();
    const auto before = display.getWavePath().getBounds();
    ASSERT_FALSE (before.isEmpty());
    // Two pixels are too narrow for a picture, and the resize must leave the earlier path as it
    // was instead of emptying it.
    display.setSize (2, 50);
    EXPECT_EQ (display.getWavePath().getBounds(), before);
}

TEST_F (LfoPage, hidingThePageStopsThePhasePollAndShowingItRestarts)
{
    page.setVisible (true);
    EXPECT_TRUE (page.isTimerRunning (1));
    page.setVisible (false);
    EXPECT_FALSE (page.isTimerRunning (1));
    page.controlPhasePosUpdateTimer (true);
    EXPECT_EQ (page.getTimerInterval (1), 60);
}
