#include "BareXServer.h"
#include "../base/EditorRig.h"
#include "MessagePump.h"
#include "ScreenGrab.h"

#include <gtest/gtest.h>

namespace
{
using qmtest::movePointer;

// With the editor in a real window, the tooltip line follows the pointer.
class BottomPanelShown : public ::testing::Test
{
protected:
    qmtest::EditorRig rig;
    juce::Point<int> pointerBefore;

    void SetUp() override
    {
        if (! qmtest::BareXServer::hasDisplay())
            GTEST_SKIP() << "needs a window on a screen";

        pointerBefore = juce::Desktop::getMousePosition();
        rig.processor.setScaleFactor (0.5f);
        auto& editor = rig.open();
        editor.setTopLeftPosition (100, 620);
        editor.addToDesktop (0);
        editor.setVisible (true);
        editor.toFront (true);
        qmtest::pumpMessages (150);
    }

    void TearDown() override
    {
        if (qmtest::BareXServer::hasDisplay())
            movePointer (pointerBefore);
    }

    // Points at a spot of c and waits one tick of the line. A window left by an earlier test
    // may still cover the editor for a moment, so the move is tried again (from a corner, so
    // that it is a move) until the line shows the expected text.
    juce::String pointAt (juce::Component& c, juce::Point<int> local, const juce::String& expected)
    {
        auto& line = rig.mainPanel().getBottomPanel().getTooltipLine();

        for (int attempt = 0; attempt < 20; ++attempt)
        {
            rig.editor().toFront (false);
            movePointer (rig.editor().getScreenBounds().getTopLeft() + juce::Point<int> (1, 1));
            qmtest::pumpMessages (30);
            movePointer (c.localPointToGlobal (local));
            qmtest::pumpMessages (TooltipComponent::refreshMs + 40);

            if (line.getText() == expected)
                break;
        }

        return line.getText();
    }
};

TEST_F (BottomPanelShown, thePointerOverThruShowsItsTooltipWithinOneTickAndEmptySpaceClearsIt)
{
    auto& bar = rig.menuBar();
    EXPECT_EQ (pointAt (bar.thruButton, { 10, 9 }, QmPelorin2_MenuPanel::thruTooltip), QmPelorin2_MenuPanel::thruTooltip);
    EXPECT_EQ (pointAt (rig.frame(), { 400, 200 }, ""), "");
    EXPECT_EQ (pointAt (bar.undoButton, { 10, 9 }, "Undo"), "Undo");
}
} // namespace
