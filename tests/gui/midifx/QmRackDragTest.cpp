/*
 * Drags one rack panel onto another with mouse events sent to the editor's window, covering the
 * whole path from the press in the header to the new order text. It is skipped where there is no
 * display.
 */
#include "RackRig.h"

#include "BareXServer.h"
#include "PeerMouse.h"

#include <gtest/gtest.h>

#include <optional>

namespace
{
TEST (RackDrag, aPanelDraggedByItsHeaderOntoAnotherTakesItsPlace)
{
    if (! qmtest::BareXServer::hasDisplay())
        GTEST_SKIP() << "needs a window on a display";

    qmtest::RackRig rig;
    std::optional<qmtest::PeerMouse> mouse;
    mouse.emplace (rig.editor(), juce::Point<int> (10, 10));
    auto& transpose = rig.rack().getPanel (1);
    auto& scale = rig.rack().getPanel (3);
    const juce::Point<int> header (6, 60);

    ASSERT_TRUE (mouse->send (transpose, header, false));
    mouse->send (transpose, header, true);
    EXPECT_TRUE (rig.rack().isDragAndDropActive()) << "a press in the header starts the drag";

    for (int step = 1; step <= 5; ++step)
        mouse->send (transpose, header + juce::Point<int> (step * 30, 0), true);

    // The pointer moves within the target before the button is released there. Type 1 then takes
    // the last place, turning 20 10 40 into 10 40 20.
    mouse->send (scale, { 60, 60 }, true);
    mouse->send (scale, { 62, 60 }, true);
    mouse->send (scale, { 62, 60 }, false);
    qmtest::pumpMessages (100);

    EXPECT_FALSE (scale.isDragOver()) << "the highlight goes with the drop";
    EXPECT_EQ (rig.order(), "MIDIFX:10 40 20");
    mouse.reset();
}
} // namespace
