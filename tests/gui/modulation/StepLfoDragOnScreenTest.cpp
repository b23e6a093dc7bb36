/*
 * Drags a wave button onto the step LFO's value row and checks which steps take the wave. A hover,
 * a press and two moves start the drag; further moves with the button held cross the bars, and an
 * event with the button up ends it. Messages are then pumped before the parameters are read. Bar
 * indices start at 0 and parameter numbers at 1, so bar 3 is step 4.
 */
#include "StepLfoFixture.h"

#include "BareXServer.h"
#include "MessagePump.h"
#include "PeerMouse.h"

namespace
{
// The test host in a real window: a wave button dragged with the mouse (events as the
// window's peer receives them from the X server) and dropped onto a bar of the value row.
class WaveDragWindow : public qmtest::StepLfoFixture
{
protected:
    void SetUp() override
    {
        if (! qmtest::BareXServer::hasDisplay())
            GTEST_SKIP() << "needs a window on a display";

        pointer = std::make_unique<qmtest::PeerMouse> (host, juce::Point<int> (30, 30));
    }

    // gtest runs this even when SetUp skipped the test; pointer is then still empty and reset()
    // does nothing. The modifiers are global to JUCE, so they are cleared to keep them out of the
    // next test.
    void TearDown() override
    {
        juce::ModifierKeys::currentModifiers = juce::ModifierKeys();
        pointer.reset();
    }

    void mouse (juce::Component& over, juce::Point<int> local, bool buttonDown)
    {
        // A failed assertion here only leaves this helper; the calling test goes on with its next
        // line.
        ASSERT_TRUE (pointer->send (over, local, buttonDown));
    }

    void startDraggingWave (int index)
    {
        auto& button = host.waveSelect.getButton (index);
        const auto centre = button.getLocalBounds().getCentre();
        mouse (button, centre, false);
        mouse (button, centre, true);
        mouse (button, centre + juce::Point<int> (6, 6), true);
        mouse (button, centre + juce::Point<int> (12, 14), true);
    }

    juce::Point<int> barCentre (int k) const { return host.stepPanel.getStepRects().getRectangle (k).getCentre(); }

    std::unique_ptr<qmtest::PeerMouse> pointer;
};

TEST_F (WaveDragWindow, aWaveButtonDraggedOntoABarGivesThatStepItsWave)
{
    auto& row = host.stepPanel;
    startDraggingWave (3);

    ASSERT_TRUE (host.waveSelect.isDragAndDropActive());
    EXPECT_EQ (host.waveSelect.getCurrentDragDescription().toString(), "steplfo3");

    mouse (row, barCentre (3) - juce::Point<int> (2, 2), true);
    mouse (row, barCentre (3), true);
    mouse (row, barCentre (3), false);
    qmtest::pumpMessages (60);

    for (int n = 1; n <= 16; ++n)
        EXPECT_EQ (param ("_slfo_w", n), n == 4 ? 3.0f : 12.0f) << n;
    EXPECT_EQ (row.getStepSlider (3).getTextValueSuffix(), "3");
}

TEST_F (WaveDragWindow, withShiftHeldTheDragPaintsEveryUnlockedStepItCrosses)
{
    auto& row = host.stepPanel;
    std::array<bool, 16> locks {};
    locks[2] = true;
    row.setStepLocks (locks);

    startDraggingWave (8);
    ASSERT_TRUE (host.waveSelect.isDragAndDropActive());

    // Shift is set directly because the pointer is given just a position and a button state. Bars
    // 0 to 5 are steps 1 to 6; step 3 is locked, so 1, 2, 4, 5 and 6 take wave 8.
    juce::ModifierKeys::currentModifiers = juce::ModifierKeys (juce::ModifierKeys::shiftModifier);
    for (int k = 0; k <= 5; ++k)
        mouse (row, barCentre (k), true);
    juce::ModifierKeys::currentModifiers = juce::ModifierKeys();

    mouse (host, { 5, 5 }, false);   // released outside the row: no drop
    qmtest::pumpMessages (60);

    for (int n = 1; n <= 16; ++n)
        EXPECT_EQ (param ("_slfo_w", n), (n <= 6 && n != 3) ? 8.0f : 12.0f) << n;
}
} // namespace
