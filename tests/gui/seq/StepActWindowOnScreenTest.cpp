/*
 * Sends real mouse events to an editor standing on the desktop and checks that a sub-step cell
 * opens its call-out box and that the box goes again. The fixture opens the editor, sets
 * "seq_mode" to 2 and puts the window on the screen; the test then feeds clicks in through the
 * native peer. Messages are pumped after each event, because opening and closing depend on the
 * message loop.
 */
#include "BareXServer.h"
#include "SeqFrameRig.h"

#include "gui/seq/M5816Seq_StepActPopupWndw.h"
#include "gui/editor/QmPelo2_SeqModeMainPanel.h"

#include <gtest/gtest.h>

namespace
{
// The editor showing "M5816" in a real window; mouse events arrive through its native peer.
class M5816Shown : public ::testing::Test
{
protected:
    qmtest::EditorRig rig;
    // Event time in milliseconds, moved on by 20 for each event sent, so that successive events
    // never carry the same or an earlier time.
    juce::int64 time = juce::Time::currentTimeMillis();

    void SetUp() override
    {
        if (! qmtest::BareXServer::hasDisplay())
            GTEST_SKIP() << "needs a window on a screen";

        auto& editor = rig.open();
        qmtest::hostSet (rig.processor, "seq_mode", 2.0f);
        editor.setTopLeftPosition (40, 40);
        editor.addToDesktop (0);
        editor.setVisible (true);
        qmtest::pumpMessages (150);
    }

    // One left click at a point of a component, as the window system delivers it.
    void click (juce::Component& over, juce::Point<int> local)
    {
        auto* peer = rig.editor().getPeer();
        ASSERT_NE (peer, nullptr);
        // The peer takes positions relative to the editor it carries, so the component's own point
        // is converted first.
        const auto at = rig.editor().getLocalPoint (&over, local.toFloat());

        // A move without buttons brings the pointer there, then come the press and the release.
        for (auto buttons : { juce::ModifierKeys::noModifiers, juce::ModifierKeys::leftButtonModifier, juce::ModifierKeys::noModifiers })
        {
            peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, at, juce::ModifierKeys (buttons),
                                    juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                    time += 20);
            qmtest::pumpMessages (20);
        }
    }

    M5816Seq_StepActUnit& cell (int j) { return rig.frame().getM5816Panel()->getSubStepRow().getUnit (j); }
};

TEST_F (M5816Shown, aClickOnACellOpensItsWindowAndAClickOutsideOrTheCloseButtonDismissesIt)
{
    click (cell (4), cell (4).getLocalBounds().getCentre());
    ASSERT_NE (cell (4).getOpenBox(), nullptr);
    // The safe pointer turns null when the box is deleted, which is how the test sees the
    // dismissal.
    juce::Component::SafePointer<juce::CallOutBox> box (cell (4).getOpenBox());
    EXPECT_EQ (box->getParentComponent(), &rig.editor());
    EXPECT_TRUE (box->isShowing());

    // A click outside the box, on the lock row far from it.
    auto& lock = rig.frame().getM5816Panel()->getLockRow().getButton (14);
    click (lock, lock.getLocalBounds().getCentre());
    EXPECT_TRUE (qmtest::pumpMessagesUntil ([&] { return box == nullptr; }));

    click (cell (9), cell (9).getLocalBounds().getCentre());
    ASSERT_NE (cell (9).getOpenBox(), nullptr);
    box = cell (9).getOpenBox();
    auto& window = dynamic_cast<M5816Seq_StepActPopupWndw&> (*box->getChildComponent (0));
    click (window.getCloseButton(), window.getCloseButton().getLocalBounds().getCentre());
    EXPECT_TRUE (qmtest::pumpMessagesUntil ([&] { return box == nullptr; }));
}
} // namespace
