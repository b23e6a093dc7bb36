#include "gui/base/QmHoverCursor.h"

#include "BareXServer.h"
#include "MessagePump.h"
#include "PointerWindow.h"

#include <gtest/gtest.h>

// With the real pointer on a window of the X screen: a cursor is made when the pointer first
// comes over its component and shows from then on; under the pointer, or the arrow, at once.
TEST (HoverCursor, aComponentShowsItsCursorFromThePointersFirstVisit)
{
    if (! qmtest::BareXServer::hasDisplay())
        GTEST_SKIP() << "needs a display";

    const qmtest::PointerPutBack putBack;
    const juce::MouseCursor arrow, upDown (juce::MouseCursor::UpDownResizeCursor),
        hand (juce::MouseCursor::PointingHandCursor);

    qmtest::PointerWindow window;
    juce::Component knob, button;
    window.addAndMakeVisible (knob);
    window.addAndMakeVisible (button);
    knob.setBounds (10, 10, 60, 60);
    button.setBounds (90, 10, 60, 60);

    const auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay();
    ASSERT_NE (display, nullptr);
    const auto screen = display->totalArea;
    window.setBounds (screen.getRight() - 200, screen.getBottom() - 120, 160, 80);
    const auto away = juce::Point<int> (window.getX() + 10, window.getBottom() + 30);
    qmtest::BareXServer::movePointer (away.x, away.y);

    window.addToDesktop (juce::ComponentPeer::windowIsTemporary);
    window.setVisible (true);
    ASSERT_TRUE (qmtest::pumpMessagesUntil ([&] { return window.painted; })) << "the window never showed";

    QmHoverCursor::set (knob, juce::MouseCursor::UpDownResizeCursor);
    EXPECT_TRUE (knob.getMouseCursor() == arrow) << "made before the pointer came";

    const auto overKnob = knob.getScreenBounds().getCentre();
    qmtest::BareXServer::movePointer (overKnob.x, overKnob.y);
    ASSERT_TRUE (qmtest::pumpMessagesUntil ([&] { return knob.isMouseOver(); })) << "the pointer never arrived";
    EXPECT_TRUE (knob.getMouseCursor() == upDown);

    // Under the pointer a new cursor shows at once, the arrow included.
    QmHoverCursor::set (knob, juce::MouseCursor::PointingHandCursor);
    EXPECT_TRUE (knob.getMouseCursor() == hand);
    QmHoverCursor::set (knob, juce::MouseCursor::NormalCursor);
    EXPECT_TRUE (knob.getMouseCursor() == arrow);

    // A cursor set and then taken back before the pointer came is never made.
    QmHoverCursor::set (button, juce::MouseCursor::PointingHandCursor);
    QmHoverCursor::set (button, juce::MouseCursor::NormalCursor);
    const auto overButton = button.getScreenBounds().getCentre();
    qmtest::BareXServer::movePointer (overButton.x, overButton.y);
    ASSERT_TRUE (qmtest::pumpMessagesUntil ([&] { return button.isMouseOver(); })) << "the pointer never arrived";
    EXPECT_TRUE (button.getMouseCursor() == arrow);

    qmtest::BareXServer::movePointer (away.x, away.y);
}
