#include "RackRig.h"

#include "BareXServer.h"

#include <gtest/gtest.h>

namespace
{
// The editor in a real window; mouse events reach it through its native peer as the X
// server would deliver them.
class RackDrag : public ::testing::Test
{
protected:
    qmtest::RackRig rig;
    juce::int64 time = juce::Time::currentTimeMillis();

    void SetUp() override
    {
        if (! qmtest::BareXServer::hasDisplay())
            GTEST_SKIP() << "needs a window on a display";

        rig.editor().setTopLeftPosition (10, 10);
        rig.editor().addToDesktop (0);
        rig.editor().setVisible (true);
        qmtest::pumpMessages (150);
    }

    void TearDown() override
    {
        for (int i = 0; i < 100 && juce::Desktop::getInstance().getAnimator().isAnimating(); ++i)
            qmtest::pumpMessages (20);
    }

    void mouse (juce::Component& over, juce::Point<int> local, bool buttonDown)
    {
        auto* peer = rig.editor().getPeer();
        ASSERT_NE (peer, nullptr);
        const auto inWindow = rig.editor().getLocalPoint (&over, local.toFloat());
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, inWindow,
                                buttonDown ? juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier) : juce::ModifierKeys(),
                                juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation, time += 20);
        qmtest::pumpMessages (20);
    }
};

TEST_F (RackDrag, aPanelDraggedByItsHeaderOntoAnotherTakesItsPlace)
{
    auto& transpose = rig.rack().getPanel (1);
    auto& scale = rig.rack().getPanel (3);
    const juce::Point<int> header (6, 60);

    mouse (transpose, header, false);
    mouse (transpose, header, true);
    EXPECT_TRUE (rig.rack().isDragAndDropActive()) << "a press in the header starts the drag";

    for (int step = 1; step <= 5; ++step)
        mouse (transpose, header + juce::Point<int> (step * 30, 0), true);

    mouse (scale, { 60, 60 }, true);
    mouse (scale, { 62, 60 }, true);
    mouse (scale, { 62, 60 }, false);
    qmtest::pumpMessages (100);

    EXPECT_FALSE (scale.isDragOver()) << "the highlight goes with the drop";
    EXPECT_EQ (rig.order(), "MIDIFX:10 40 20");
}
} // namespace
