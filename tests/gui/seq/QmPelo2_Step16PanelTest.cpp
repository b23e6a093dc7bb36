/*
 * Checks the 16-step editor of mode 3 for its column layout, its step shifts, its mute action and
 * the initialising of its rows. Values go in as parameters or button clicks, and come back as
 * parameters or as the notes of one played bar. Unit and inStep indices start at 0 and parameter
 * ids at 1, so unit 2 writes step16_stepact3.
 */
#include "GridEditorRig.h"
#include "SeqFrameRig.h"

#include <gtest/gtest.h>

namespace
{
using qmtest::BarPlayer;
using qmtest::GridEditorRig;

struct Step16Rig : GridEditorRig
{
    Step16Rig() : GridEditorRig (3) { setSteps ("step16_pitch", [] (int s) { return s % 12; }); }

    QmPelo2_Step16Panel& panel() { return *rig.frame().getStep16Panel(); }
};

TEST (Step16Panel, everyRowStandsInTheSameSixteenColumns)
{
    Step16Rig t;
    auto& p = t.panel();
    ASSERT_GT (p.getWidth(), 500);
    auto xIn = [&] (juce::Component& c) { return p.getLocalPoint (&c, juce::Point<int>()).getX(); };

    for (int j = 0; j < 16; ++j)
    {
        const int x = xIn (p.getLockRow().getButton (j));
        const int w = p.getLockRow().getButton (j).getWidth();
        ASSERT_GT (w, 10);
        SCOPED_TRACE (j);

        for (auto* row : { &p.getOctRow(), &p.getVeloRow(), &p.getGateRow() })
            EXPECT_EQ (xIn (row->getBox (j)), x);

        EXPECT_EQ (xIn (p.getStepActRow().getUnit (j)), x + 1);
        EXPECT_EQ (p.getStepActRow().getUnit (j).getWidth(), w - 2);
        EXPECT_EQ (xIn (p.getProbRow().getSlider (j)), x + juce::jmax (1, (int) (0.07 * w)));
        EXPECT_EQ (xIn (p.getStepLights()) + (int) p.getStepLights().getCells()[(size_t) j].getX(), x);
        EXPECT_EQ (xIn (p.getPitchRow().getKnob (j)), x);
    }

    juce::Component* order[] { &p.getStepLights(), &p.getPitchRow(), &p.getOctRow(), &p.getVeloRow(),
                               &p.getGateRow(), &p.getStepActRow(), &p.getProbRow(), &p.getLockRow() };
    for (size_t i = 1; i < std::size (order); ++i)
    {
        EXPECT_LE (order[i - 1]->getBottom(), order[i]->getY()) << i;
        EXPECT_GT (order[i]->getHeight(), 5) << i;
    }
    // The last row stops exactly one pixel above the panel's bottom edge, so a rounding error in
    // the heights above would show here.
    EXPECT_EQ (p.getLockRow().getBottom(), p.getHeight() - 1);
    EXPECT_LT (p.getRndPanel().getRight(), xIn (p.getLockRow().getButton (0)));
}

TEST (Step16Panel, aShiftMovesEveryRowsStepWithItsActionAndSwitch)
{
    Step16Rig t;

    for (int s = 1; s <= 16; ++s)
    {
        const auto n = juce::String (s);
        t.setParam ("step16_pitch" + n, s == 1 ? 9.0f : 0.0f);
        t.setParam ("step16_pitch" + n + "_modsrc1", s == 1 ? 3.0f : 0.0f);
        t.setParam ("step16_oct" + n, s == 1 ? 2.0f : 0.0f);
        t.setParam ("step16_velo" + n, s == 1 ? 0.25f : 0.5f);
        t.setParam ("step16_gate" + n, s == 1 ? 0.125f : 0.5f);
        t.setParam ("step16_lock" + n, s == 1 ? 1.0f : 0.0f);
        t.setParam ("step16_prob" + n, s == 1 ? 0.25f : 1.0f);
        // Step 2 differs from the later steps only in its action, 3, which tells a real shift from
        // a mere copy of step 1 to 16.
        t.setParam ("step16_stepact" + n, s == 1 ? 6.0f : (s == 2 ? 3.0f : 0.0f));
        t.setParam ("step16_stepactdivmul" + n, s == 1 ? 1.0f : 0.0f);
    }

    // The ids name where values should be after one left shift: old step 1 at 16, and the action 3
    // and pitch 0 of old step 2 at 1.
    const std::pair<const char*, float> firstStep[] { { "step16_pitch16", 9 },        { "step16_pitch16_modsrc1", 3 },
                                                       { "step16_oct16", 2 },          { "step16_velo16", 0.25f },
                                                       { "step16_gate16", 0.125f },    { "step16_lock16", 1 },
                                                       { "step16_prob16", 0.25f },     { "step16_stepact16", 6 },
                                                       { "step16_stepactdivmul16", 1 }, { "step16_stepact1", 3 },
                                                       { "step16_pitch1", 0 } };

    t.rig.editor().handleCommandMessage (8);
    for (const auto& [id, value] : firstStep)
        EXPECT_NEAR (t.param (id), value, 1e-6) << id;

    // The opposite message must bring back both: action 6 from 16 to 1 and action 3 from 1 to 2.
    t.rig.editor().handleCommandMessage (9);
    EXPECT_FLOAT_EQ (t.param ("step16_stepact1"), 6.0f);
    EXPECT_FLOAT_EQ (t.param ("step16_stepactdivmul1"), 1.0f);
    EXPECT_FLOAT_EQ (t.param ("step16_pitch1"), 9.0f);
    EXPECT_FLOAT_EQ (t.param ("step16_stepact2"), 3.0f);
}

TEST (Step16Panel, aMuteClickSilencesItsStepAndTheLeftArrowTurnsTheBar)
{
    Step16Rig t;
    const auto plain = t.firstBar();
    ASSERT_EQ (plain.size(), 16u);

    // Unit 2 is step 3, and button 4 writes its own index as the action. The click is posted, so
    // the test waits for the parameter.
    t.panel().getStepActRow().getUnit (2).getActionButton (4).triggerClick(); // "M" on step 3
    ASSERT_TRUE (qmtest::pumpMessagesUntil ([&] { return t.param ("step16_stepact3") == 4.0f; }));
    const auto muted = t.firstBar();
    EXPECT_TRUE (BarPlayer::inStep (muted, 2).empty());
    ASSERT_EQ (muted.size(), 15u);
    for (int s : { 0, 1, 3, 15 })
    {
        ASSERT_EQ (BarPlayer::inStep (muted, s).size(), 1u) << s;
        EXPECT_EQ (BarPlayer::inStep (muted, s)[0].note, BarPlayer::inStep (plain, s)[0].note) << s;
    }

    t.panel().getRndPanel().getLeftArrow().triggerClick();
    ASSERT_TRUE (qmtest::pumpMessagesUntil ([&] { return t.param ("step16_stepact2") == 4.0f; }));
    const auto turned = t.firstBar();
    for (int s = 0; s < 16; ++s)
    {
        // Step s takes what s + 1 had, with 15 wrapping to 0, so the silent step 3 is looked for
        // at step 2.
        const auto now = BarPlayer::inStep (turned, s), was = BarPlayer::inStep (muted, (s + 1) % 16);
        ASSERT_EQ (now.size(), was.size()) << s;
        // The muted step is empty in both bars and has no first note to compare.
        if (! now.empty())
            EXPECT_EQ (now[0].note, was[0].note) << s;
    }
}

TEST (Step16Panel, anInitialiseOfAllRowsSparesLockedStepsAndIsOneUndoStep)
{
    Step16Rig t;
    t.setSteps ("step16_stepact", [] (int) { return 4; });
    t.setSteps ("step16_oct", [] (int) { return -1; });
    t.setParam ("step16_lock9", 1.0f);
    qmtest::pumpMessages (60);

    // In this mode the All group is 6, and the second argument 1 initialises.
    t.panel().trigRndRst (6, 1);

    for (int s = 1; s <= 16; ++s)
    {
        SCOPED_TRACE (s);
        EXPECT_FLOAT_EQ (t.param ("step16_stepact" + juce::String (s)), s == 9 ? 4.0f : 0.0f);
        EXPECT_FLOAT_EQ (t.param ("step16_oct" + juce::String (s)), s == 9 ? -1.0f : 0.0f);
    }

    // The values set before the initialise are the target, so the undo must not reach back past
    // them.
    t.rig.processor.undo();
    for (int s = 1; s <= 16; ++s)
        EXPECT_FLOAT_EQ (t.param ("step16_stepact" + juce::String (s)), 4.0f) << s;
}
} // namespace
