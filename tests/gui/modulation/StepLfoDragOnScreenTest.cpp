#include "StepLfoFixture.h"

#include "BareXServer.h"
#include "MessagePump.h"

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

        host.setTopLeftPosition (30, 30);
        host.addToDesktop (0);
        host.setVisible (true);
        qmtest::pumpMessages (150);
    }

    // The drag image snaps back or fades after a release; it must be gone before the
    // framework shuts down.
    void TearDown() override
    {
        juce::ModifierKeys::currentModifiers = juce::ModifierKeys();
        for (int i = 0; i < 100 && juce::Desktop::getInstance().getAnimator().isAnimating(); ++i)
            qmtest::pumpMessages (20);
    }

    void mouse (juce::Component& over, juce::Point<int> local, bool buttonDown)
    {
        auto* peer = host.getPeer();
        ASSERT_NE (peer, nullptr);
        const auto inWindow = host.getLocalPoint (&over, local).toFloat();
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, inWindow,
                                buttonDown ? juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier) : juce::ModifierKeys(),
                                juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation, time += 20);
        qmtest::pumpMessages (20);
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

    juce::int64 time = juce::Time::currentTimeMillis();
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
