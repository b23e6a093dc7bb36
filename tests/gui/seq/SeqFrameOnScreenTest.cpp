#include "BareXServer.h"
#include "SeqFrameRig.h"

#include "gui/seq/QmPelo2_SeqModeMainPanel.h"
#include "gui/seq/QmResetCountWndw.h"

#include <gtest/gtest.h>

namespace
{
// The editor in a real window; mouse events arrive through its native peer as from the X server.
class FrameShown : public ::testing::Test
{
protected:
    qmtest::EditorRig rig;
    juce::int64 time = juce::Time::currentTimeMillis();

    void show (float scale)
    {
        rig.processor.setScaleFactor (scale);
        auto& editor = rig.open();
        editor.setTopLeftPosition (40, 40);
        editor.addToDesktop (0);
        editor.setVisible (true);
        qmtest::pumpMessages (150);
    }

    void SetUp() override
    {
        if (! qmtest::BareXServer::hasDisplay())
            GTEST_SKIP() << "needs a window on a screen";
    }

    void mouse (juce::Component& over, juce::Point<int> local, juce::ModifierKeys::Flags buttons)
    {
        auto& editor = rig.editor();
        auto* peer = editor.getPeer();
        ASSERT_NE (peer, nullptr);
        const auto inWindow = editor.getLocalPoint (&over, local.toFloat());
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, inWindow, juce::ModifierKeys (buttons),
                                juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                time += 20);
        qmtest::pumpMessages (20);
    }

    void click (juce::Component& over, juce::Point<int> local, juce::ModifierKeys::Flags button)
    {
        mouse (over, local, juce::ModifierKeys::noModifiers);
        mouse (over, local, button);
        mouse (over, local, juce::ModifierKeys::noModifiers);
    }
};

TEST_F (FrameShown, onlyALeftPressOnTheValueAreaOpensTheResetEntryAndADragNeverTurnsIt)
{
    show (1.0f);
    auto& knob = rig.frame().getCtrlPanel().acidPanel.resetKnob;
    const auto centre = knob.knobBounds.getCentre();

    click (knob, centre, juce::ModifierKeys::rightButtonModifier);
    click (knob, knob.modSlot1.getBounds().getCentre(), juce::ModifierKeys::leftButtonModifier);
    qmtest::pumpMessages (50);
    EXPECT_EQ (knob.getOpenBox(), nullptr);

    // Press, drag up across the knob, release: the box opens, the count stays.
    mouse (knob, centre, juce::ModifierKeys::noModifiers);
    mouse (knob, centre, juce::ModifierKeys::leftButtonModifier);
    for (int dy = 5; dy <= 60; dy += 5)
        mouse (knob, centre.translated (0, -dy), juce::ModifierKeys::leftButtonModifier);
    mouse (knob, centre.translated (0, -60), juce::ModifierKeys::noModifiers);

    EXPECT_EQ (qmtest::plainValue (rig.processor, "seq_reset"), 0.0f);
    ASSERT_TRUE (qmtest::pumpMessagesUntil ([&] { return knob.getOpenBox() != nullptr; }));
    EXPECT_EQ (knob.getOpenBox()->getParentComponent(), &rig.editor());
}

TEST_F (FrameShown, closingTheEditorWithTheEntryOpenLeavesReturnHarmless)
{
    show (1.0f);
    auto& knob = rig.frame().getCtrlPanel().acidPanel.resetKnob;
    click (knob, knob.knobBounds.getCentre(), juce::ModifierKeys::leftButtonModifier);
    ASSERT_TRUE (qmtest::pumpMessagesUntil ([&] { return knob.getOpenBox() != nullptr; }));

    juce::Component::SafePointer<QmResetCountWndw> window (
        dynamic_cast<QmResetCountWndw*> (knob.getOpenBox()->getChildComponent (0)));
    ASSERT_NE (window, nullptr);
    window->getEditor().setText ("9");

    rig.close();

    if (window != nullptr)
        window->getEditor().keyPressed (juce::KeyPress (juce::KeyPress::returnKey));

    qmtest::pumpMessages (100);
    EXPECT_EQ (window, nullptr);
    EXPECT_EQ (qmtest::plainValue (rig.processor, "seq_reset"), 0.0f);
}

TEST_F (FrameShown, theFloatingWindowLiesInsideTheSmallestEditorAndIsThePartsRectangleAtScaleOne)
{
    for (float scale : { 0.4f, 1.0f })
    {
        show (scale);
        auto& frame = rig.frame();
        frame.openModFloatWndw (2);
        qmtest::pumpMessages (50);
        auto& window = frame.getModFloatWindow();
        SCOPED_TRACE (scale);

        ASSERT_TRUE (window.isShowing());
        EXPECT_TRUE (rig.editor().getScreenBounds().contains (window.getScreenBounds()));

        if (scale == 1.0f)
        {
            EXPECT_NEAR (window.getWidth(), 522, 1);
            EXPECT_NEAR (window.getHeight(), 276, 1);
        }

        rig.close();
    }
}
} // namespace
