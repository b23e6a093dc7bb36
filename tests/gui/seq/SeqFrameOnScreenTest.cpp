/*
 * Runs the frame in a real window, where hit testing, scaling and window placement take part. The
 * FrameShown fixture opens the editor at a chosen scale and is skipped when there is no display.
 * The reset entry tests hand mouse events to the window's native peer, while the resize test moves
 * the real pointer and presses its real button through the X server. Messages are pumped after
 * each step, because the reactions arrive through the message loop.
 */
#include "BareXServer.h"
#include "PointerWindow.h"
#include "SeqFrameRig.h"

#include "gui/editor/QmPelo2_SeqModeMainPanel.h"
#include "gui/widgets/QmResetCountWndw.h"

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
        // The scale has to be set before the editor opens, as the window is created with it.
        rig.processor.setScaleFactor (scale);
        rig.openOnScreen ({ 40, 40 });
    }

    void SetUp() override
    {
        // A skip in SetUp also keeps the test body from running, so the bodies can rely on a
        // display.
        if (! qmtest::BareXServer::hasDisplay())
            GTEST_SKIP() << "needs a window on a screen";
    }

    // Translates a point of any component inside the editor into the editor's coordinates and
    // passes it to the peer. An event carries the buttons held at that moment, not a press or a
    // release; JUCE works those out from the change since the event before. The time goes up by 20
    // ms per event, so the events stay in order.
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
        // The move without a button comes first so that the pointer is already over the component
        // when the button goes down.
        mouse (over, local, juce::ModifierKeys::noModifiers);
        mouse (over, local, button);
        mouse (over, local, juce::ModifierKeys::noModifiers);
    }
};

TEST_F (FrameShown, onlyALeftPressOnTheValueAreaOpensTheResetEntryAndADragNeverTurnsIt)
{
    show (1.0f);
    auto& knob = rig.frame().getCtrlPanel().getAcidPanel().resetKnob;
    const auto centre = knob.knobBounds.getCentre();

    click (knob, centre, juce::ModifierKeys::rightButtonModifier);
    // The modulation slot lies within the knob's component but outside its value area, so a left
    // press there must not open the entry.
    click (knob, knob.modSlot1.getBounds().getCentre(), juce::ModifierKeys::leftButtonModifier);
    qmtest::pumpMessages (50);
    EXPECT_EQ (knob.getOpenBox(), nullptr);

    // Press, drag up across the knob, release: the box opens, the count stays.
    mouse (knob, centre, juce::ModifierKeys::noModifiers);
    mouse (knob, centre, juce::ModifierKeys::leftButtonModifier);
    // Twelve moves of 5 pixels, 60 in all, with the button held. On a knob that turns, this would
    // change the value, and the zero checked below would fail.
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
    auto& knob = rig.frame().getCtrlPanel().getAcidPanel().resetKnob;
    click (knob, knob.knobBounds.getCentre(), juce::ModifierKeys::leftButtonModifier);
    ASSERT_TRUE (qmtest::pumpMessagesUntil ([&] { return knob.getOpenBox() != nullptr; }));

    juce::Component::SafePointer<QmResetCountWndw> window (
        dynamic_cast<QmResetCountWndw*> (knob.getOpenBox()->getChildComponent (0)));
    ASSERT_NE (window, nullptr);
    window->getEditor().setText ("9");

    rig.close();

    // The key is sent only if the window outlived the editor. The checks below expect that it did
    // not, and that the typed 9 never reached the parameter.
    if (window != nullptr)
        window->getEditor().keyPressed (juce::KeyPress (juce::KeyPress::returnKey));

    qmtest::pumpMessages (100);
    EXPECT_EQ (window, nullptr);
    EXPECT_EQ (qmtest::plainValue (rig.processor, "seq_reset"), 0.0f);
}

TEST_F (FrameShown, theFloatingWindowLiesInsideTheSmallestEditorAndIsThePartsRectangleAtScaleOne)
{
    // Each pass opens a fresh editor at its own scale and closes it at the end, so the second pass
    // does not inherit the first one's window. The exact size is checked at scale 1 only; at 0.4
    // it is enough that the window lies within the editor.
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

// A drag of the real pointer with the real left button held, from a point of c by an offset,
// in small steps as a hand moves.
void dragWithThePointer (juce::Component& c, juce::Point<int> from, juce::Point<int> by)
{
    const auto start = c.localPointToGlobal (from);
    qmtest::BareXServer::movePointer (start.x, start.y);
    qmtest::pumpMessages (60);
    ASSERT_TRUE (qmtest::BareXServer::setLeftButton (true)) << "the X server has no test extension";
    qmtest::pumpMessages (60);

    for (int step = 1; step <= 10; ++step)
    {
        // Multiplying before dividing keeps the whole-number steps exact to the end: for an offset
        // of 120 the points are 12, 24 and so on up to 120, so the last one is the full offset.
        const auto p = start + by * step / 10;
        qmtest::BareXServer::movePointer (p.x, p.y);
        qmtest::pumpMessages (25);
    }

    qmtest::BareXServer::setLeftButton (false);
    qmtest::pumpMessages (80);
}

TEST_F (FrameShown, theFloatingWindowResizesFromItsBottomRightCornerAloneAndKeepsItsShape)
{
    qmtest::PointerPutBack putBack;
    show (1.0f);
    auto& frame = rig.frame();
    frame.openModFloatWndw (0);
    qmtest::pumpMessages (80);
    auto& window = frame.getModFloatWindow();
    ASSERT_TRUE (window.isShowing());
    const auto placed = window.getBounds();

    // Dragged outwards from two pixels inside an edge, the window keeps its size.
    const int w = placed.getWidth(), h = placed.getHeight();
    // Each entry is a start point and an offset. The last pixel column is w - 1, so w - 3 lies two
    // pixels inside the right edge, just as 2 does on the left. The fourth entry tries the bottom
    // left corner, which must not resize either.
    const std::pair<juce::Point<int>, juce::Point<int>> edges[] = {
        { { 2, h / 2 }, { -40, 0 } }, { { w - 3, h / 2 }, { 40, 0 } }, { { w / 2, h - 3 }, { 0, 40 } },
        { { 2, h - 3 }, { -30, 30 } },
    };

    for (const auto& [at, by] : edges)
    {
        dragWithThePointer (window, at, by);
        EXPECT_EQ (window.getWidth(), w) << at.toString();
        EXPECT_EQ (window.getHeight(), h) << at.toString();
        // Puts the window back, since a drag may have moved it even though its size stayed the
        // same, and the next start point should meet the same placement.
        window.setBounds (placed);
        qmtest::pumpMessages (40);
    }

    // From the corner it grows and shrinks at 1.89, down to half its size at the least, and
    // its content follows.
    dragWithThePointer (window, { w - 5, h - 5 }, { 120, 20 });
    EXPECT_GT (window.getWidth(), w + 60);
    // The top left corner stays where it was while the window grows, so only the right and bottom
    // edges move.
    EXPECT_EQ (window.getPosition(), placed.getPosition());
    EXPECT_NEAR ((double) window.getWidth() / window.getHeight(), 1.89, 0.01);
    EXPECT_EQ (frame.getModFloatingWndw()->getRight(), window.getWidth() - 1);

    // The start point is taken from the current size, because the first drag moved the corner. The
    // pull is meant to go beyond the lower limit, so that the limit and not the pointer decides
    // the final width.
    dragWithThePointer (window, { window.getWidth() - 5, window.getHeight() - 5 }, { -500, -400 });
    EXPECT_NEAR (window.getWidth(), w / 2, 1);
    EXPECT_NEAR ((double) window.getWidth() / window.getHeight(), 1.89, 0.01);
}
} // namespace
