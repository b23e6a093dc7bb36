#include "BareXServer.h"
#include "ImageProbe.h"
#include "MessagePump.h"
#include "PointerWindow.h"
#include "ScreenGrab.h"
#include "tests/gui/base/EditorRig.h"

#include "gui/base/QmPelorin2_ColorTheme.h"
#include "gui/base/QmReadableColour.h"
#include "gui/editor/QmPelo2_SeqModeMainPanel.h"
#include "gui/seq/QmPelo2_Step16Panel.h"

#include <gtest/gtest.h>

namespace
{
using qmtest::BareXServer;

// The editor in a real window showing "Step16"; the real pointer clicks the divide/repeat
// switch of a step, and the screen shows the chosen word on a lit cell, the other on an unlit
// one, in a light and in a dark colour mode.
class Step16DivMulShown : public ::testing::TestWithParam<int>
{
protected:
    qmtest::EditorRig rig;
    qmtest::PointerPutBack putBack;

    void SetUp() override
    {
        if (! BareXServer::hasDisplay())
            GTEST_SKIP() << "needs a window on a screen";

        rig.processor.colorModeIndex = GetParam();
        auto* mode = rig.processor.getValueTreeState().getParameter ("seq_mode");
        mode->setValueNotifyingHost (mode->convertTo0to1 (3.0f));

        rig.openOnScreen();
        qmtest::pumpMessagesUntil ([&] { return rig.frame().getStep16Panel()->isShowing(); });
    }

    juce::Button& divMul (int step) { return rig.frame().getStep16Panel()->getStepActRow().getUnit (step).getDivMulButton(); }

    // The colour the screen shows most in a half of the switch (its cell, around the word).
    juce::Colour onScreen (juce::Button& b, bool rightHalf)
    {
        const auto half = b.getLocalBounds().withWidth (b.getWidth() / 2).translated (rightHalf ? b.getWidth() / 2 : 0, 0);
        return qmtest::mostCommonColour (qmtest::grabScreen ({ b.localPointToGlobal (half.getPosition()),
                                                               b.localPointToGlobal (half.getBottomRight()) }));
    }

    float repeat (int step)
    {
        auto* p = rig.processor.getValueTreeState().getParameter ("step16_stepactdivmul" + juce::String (step + 1));
        return p->getValue();
    }
};

TEST_P (Step16DivMulShown, aClickMovesTheLitCellToTheChosenWord)
{
    const juce::SharedResourcePointer<QmPelorin2_ColorTheme> theme;
    const int mode = GetParam();
    const auto lit = theme->accentStep16[mode], unlit = theme->stepButton[mode];
    auto& b = divMul (2);
    ASSERT_FALSE (b.getToggleState());

    // Divide chosen: its cell lit, the repeat cell not.
    EXPECT_TRUE (qmtest::near (onScreen (b, false), lit, 6)) << onScreen (b, false).toDisplayString (false);
    EXPECT_TRUE (qmtest::near (onScreen (b, true), unlit, 6)) << onScreen (b, true).toDisplayString (false);
    EXPECT_GE (QmReadableColour::contrast (lit, unlit), 1.5);

    for (const bool on : { true, false })
    {
        const auto centre = b.localPointToGlobal (b.getLocalBounds().getCentre());
        BareXServer::click (centre.x, centre.y);
        qmtest::pumpMessagesUntil ([&] { return b.getToggleState() == on; });
        // The repaint reaches the display a while after the click on a busy machine.
        qmtest::pumpMessagesUntil ([&] { return qmtest::near (onScreen (b, on), lit, 6)
                                                && qmtest::near (onScreen (b, ! on), unlit, 6); });

        EXPECT_EQ (b.getToggleState(), on);
        EXPECT_EQ (repeat (2), on ? 1.0f : 0.0f);
        EXPECT_TRUE (qmtest::near (onScreen (b, on), lit, 6)) << on;
        EXPECT_TRUE (qmtest::near (onScreen (b, ! on), unlit, 6)) << on;
    }
}

// Red (light) and Grey, where the chosen word was invisible.
INSTANTIATE_TEST_SUITE_P (Modes, Step16DivMulShown, ::testing::Values (0, 3));
} // namespace
