/*
 * Shows the "Dark", "Hexa" and "Euclid" editors in a real window and checks that their displays
 * follow the playing step or the published patterns while visible, stand still while hidden, and
 * catch up when shown again. The fixture opens the editor and stops the processor's display timer;
 * tests then feed steps through setStep and switch editors through setMode. Both helpers pump
 * messages before returning, so a check may follow directly.
 */
#include "../base/EditorRig.h"
#include "BareXServer.h"
#include "MessagePump.h"
#include "PeerMouse.h"
#include "gui/editor/QmPelo2_SeqModeMainPanel.h"

#include <gtest/gtest.h>

namespace
{
// What follows the playing step moves only while its editor shows, so the editor is in a real
// window; the test plays the engine's part.
class ModeEditorsShown : public ::testing::Test
{
protected:
    qmtest::EditorRig rig;
    // Declared after the rig and reset in TearDown, so it is gone before the editor it refers to.
    std::unique_ptr<qmtest::PeerMouse> mouse;

    void SetUp() override
    {
        // Skipping in SetUp also keeps the test body from running; mouse is then still null, which
        // the reset in TearDown allows.
        if (! qmtest::BareXServer::hasDisplay())
            GTEST_SKIP() << "needs a window on a screen";

        auto& editor = rig.open();
        editor.setSize (1140, 650);
        // With this timer running, the processor could replace the steps that setStep puts in.
        rig.processor.stopTimer (Qmpelorin2AudioProcessor::displayTimer);
        mouse = std::make_unique<qmtest::PeerMouse> (editor, juce::Point<int> { 30, 30 });
    }

    void TearDown() override { mouse.reset(); }

    void setStep (const juce::var& v)
    {
        // A juce::Value tells its listeners asynchronously, hence the pump.
        rig.processor.currentStepValue.setValue (v);
        qmtest::pumpMessages (20);
    }

    void setMode (int mode)
    {
        auto* p = rig.processor.getValueTreeState().getParameter ("seq_mode");
        p->setValueNotifyingHost (p->convertTo0to1 ((float) mode));
        // The frame changes mode some time after the parameter, so wait for it to report the new
        // one; the short pump after that lets the newly shown editor settle.
        qmtest::pumpMessagesUntil ([&] { return rig.frame().getCurSeqMode() == mode; });
        qmtest::pumpMessages (20);
    }

    float param (const juce::String& id)
    {
        auto* p = rig.processor.getValueTreeState().getParameter (id);
        return p->convertFrom0to1 (p->getValue());
    }

    QmPelo2_DarkPanel& dark() { return *rig.frame().getDarkPanel(); }
    HexaSeq_HexaPanel& hexagon() { return rig.frame().getHexaPanel()->getHexagon(); }
    EuclidSeq_RhythmDispPanel& rings() { return rig.frame().getEuclidPanel()->getDisplay(); }

    // Lists the indices of all lit steps, separated by spaces: steps 5 and 8 lit together would
    // read "5 8". Comparing the whole text therefore also catches a light left on.
    juce::String litSteps()
    {
        juce::String s;
        for (int j = 0; j < 16; ++j)
            if (dark().getUnit (j).isLedOn())
                s << (s.isEmpty() ? "" : " ") << j;
        return s;
    }
};

TEST_F (ModeEditorsShown, darkLightsFollowTheStepAndCatchUpWhenShownAgain)
{
    setMode (1);
    ASSERT_TRUE (dark().isShowing());

    struct Case
    {
        int step;
        const char* lit;
    };

    // -1 means no step is playing. 20 lies beyond the row and lights the last step, 15; the second
    // -1 in a row must change nothing.
    for (auto c : { Case { -1, "" }, Case { 0, "0" }, Case { 8, "8" }, Case { 20, "15" }, Case { -1, "" }, Case { -1, "" } })
    {
        setStep (c.step);
        EXPECT_EQ (litSteps(), c.lit) << c.step;
    }

    EXPECT_EQ (dark().getUnit (8).getLed().getFill().colour, dark().getUnit (8).getLedOffColour());

    // A stop while another mode shows is seen as soon as "Dark" shows again.
    setStep (5);
    setMode (0);
    setStep (-1);
    // Step 5 was lit before the switch, and the stop has not reached the hidden lights.
    EXPECT_EQ (litSteps(), "5");
    setMode (1);
    EXPECT_EQ (litSteps(), "");
}

TEST_F (ModeEditorsShown, hexaLightSitsOnTheNumberOfThePlayingStep)
{
    setMode (4);
    auto& led = hexagon().getLed();

    setStep (0);
    // Step 0 sits on circle 0, from whose centre the other steps are measured below.
    EXPECT_EQ (led.getBounds(), hexagon().getNumberCircle (0).toNearestInt());
    EXPECT_EQ (led.findColour (juce::Label::textColourId), hexagon().getLedColour());

    // Clockwise from the top, a sixth of a turn apart.
    for (int s = 1; s <= 6; ++s)
    {
        setStep (s);
        const auto at = led.getBounds().getCentre().toFloat() - hexagon().getNumberCircle (0).getCentre();
        // Step 1 gives angle 0 and the direction (0, -1), which is up because y grows downwards;
        // step 4 gives pi and (0, 1), straight down.
        const float turn = (float) (s - 1) * juce::MathConstants<float>::pi / 3.0f;
        const juce::Point<float> expected (std::sin (turn), -std::cos (turn));
        // The quotient is the cosine of the angle between actual and expected direction. 0.95
        // allows about 18 degrees, well under the 60 between neighbours, so a wrong circle cannot
        // pass.
        EXPECT_GT (at.getDotProduct (expected) / at.getDistanceFromOrigin(), 0.95f) << s;
    }

    const auto place = led.getBounds();
    setStep (-1);
    EXPECT_EQ (led.findColour (juce::Label::textColourId).getAlpha(), 0);
    EXPECT_EQ (led.getBounds(), place) << "hidden in place";

    // Steps met while hidden are caught up as soon as "Hexa" shows again.
    setMode (0);
    setStep (2);
    EXPECT_EQ (led.findColour (juce::Label::textColourId).getAlpha(), 0);
    setMode (4);
    EXPECT_EQ (led.getBounds(), hexagon().getNumberCircle (2).toNearestInt());
}

TEST_F (ModeEditorsShown, publishedPatternsReachTheRingsOnlyWhileTheyShow)
{
    setMode (5);
    EuclidPatternSet set;
    // Each pattern becomes five steps long with a single pulse on the first, which isPulse counts
    // as 1.
    for (auto& p : set)
        for (int k = 0; k < 5; ++k)
            p.append (k == 0);

    auto& data = rig.processor.euclidSeqData;
    data.setTrkPatterns (set, { 0, 1, 2, 3 });
    // The rings read on a timer: wait for it, not a fixed time (a loaded machine is slow).
    qmtest::pumpMessagesUntil ([this] { return rings().getPattern (1).length == 5; });
    // Repeats the awaited condition, so that a wait which ran out fails the test.
    EXPECT_EQ (rings().getPattern (1).length, 5);
    EXPECT_TRUE (rings().getPattern (1).isPulse (1));

    setMode (0);
    set[1].clear();
    set[1].append (true);
    data.setTrkPatterns (set, { 0, 0, 0, 0 });
    // Nothing is expected to change, so there is no condition to wait for and a fixed time has to
    // do.
    qmtest::pumpMessages (120);
    EXPECT_EQ (rings().getPattern (1).length, 5) << "not taken while hidden";

    setMode (5);
    qmtest::pumpMessagesUntil ([this] { return rings().getPattern (1).length == 1; });
    EXPECT_EQ (rings().getPattern (1).length, 1);
}
} // namespace
