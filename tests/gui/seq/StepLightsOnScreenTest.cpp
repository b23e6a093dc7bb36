#include "../base/EditorRig.h"
#include "BareXServer.h"
#include "MessagePump.h"
#include "gui/seq/QmPelo2_AcidPanel.h"
#include "gui/editor/QmPelo2_SeqModeMainPanel.h"

#include <gtest/gtest.h>

namespace
{
// The step lights move only while their editor is on the screen, so the editor is shown in a
// real window.
class StepLightsShown : public ::testing::Test
{
protected:
    qmtest::EditorRig rig;

    void SetUp() override
    {
        if (! qmtest::BareXServer::hasDisplay())
            GTEST_SKIP() << "needs a window on a screen";

        rig.processor.setScaleFactor (0.5f);
        auto& editor = rig.open();
        editor.setTopLeftPosition (40, 40);
        editor.addToDesktop (0);
        editor.setVisible (true);
        // The test plays the engine's part: nothing else writes the playing step meanwhile.
        rig.processor.stopTimer (Qmpelorin2AudioProcessor::displayTimer);
        qmtest::pumpMessages (100);
    }

    AcidSeq_StepLedPanel& lights() { return rig.frame().getAcidPanel()->getStepLights(); }
    juce::Rectangle<float> lit() { return lights().getLight().getPath().getBounds(); }
    void setStep (const juce::var& v) { rig.processor.currentStepValue.setValue (v); }

    void setMode (int mode)
    {
        auto* p = rig.processor.getValueTreeState().getParameter ("seq_mode");
        p->setValueNotifyingHost (p->convertTo0to1 ((float) mode));
        qmtest::pumpMessagesUntil ([&] { return rig.frame().getAcidPanel()->isVisible() == (mode == 0); });
    }
};

TEST_F (StepLightsShown, theValueLightsItsCellAndNothingForMinusOne)
{
    ASSERT_TRUE (lights().isShowing());
    const auto& cells = lights().getCells();
    ASSERT_EQ (cells.size(), 16u);

    struct Case
    {
        juce::var value;
        int cell;
    };

    for (const auto& c : { Case { 0, 0 }, Case { 20, 15 }, Case { 15, 15 }, Case { 7, 7 }, Case { "abc", 0 }, Case { -1, -1 } })
    {
        setStep (c.value);
        qmtest::pumpMessages (20);

        if (c.cell < 0)
            EXPECT_TRUE (lit().isEmpty()) << c.value.toString();
        else
            EXPECT_EQ (lit(), cells[(size_t) c.cell]) << c.value.toString();
    }

    // Beat frames stand at steps 1, 5, 9 and 13 only: the left edge of those cells is drawn.
    const auto& back = lights().getBack().getPath();
    for (int j = 0; j < 16; ++j)
    {
        const juce::Point<float> edge (cells[(size_t) j].getX() + 0.5f, cells[(size_t) j].getY() + 1.0f);
        EXPECT_EQ (back.contains (edge, 0.1f), j % 4 == 0) << "step " << j + 1;
    }
}

TEST_F (StepLightsShown, aStepThatStopsWhileTheEditorIsHiddenIsNotLeftLit)
{
    setStep (5);
    qmtest::pumpMessages (20);
    ASSERT_FALSE (lit().isEmpty());

    setMode (1);
    ASSERT_FALSE (lights().isShowing());
    setStep (-1);
    qmtest::pumpMessages (20);
    EXPECT_FALSE (lit().isEmpty()) << "hidden: the change waits";

    setMode (0);
    ASSERT_TRUE (lights().isShowing());
    EXPECT_TRUE (lit().isEmpty());

    // Playing resumed while hidden: the playing step shows at once.
    setMode (1);
    setStep (9);
    setMode (0);
    EXPECT_EQ (lit(), lights().getCells()[9]);
}
} // namespace
