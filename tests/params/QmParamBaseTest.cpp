/*
 * Exercises the parameter model from creation through writes, reset and undo, using a test model
 * that records announced changes in calls. makeMyParamState has to run first, since it creates the
 * parameters and fills the side trees. The tests then write by index or in the way a host would,
 * and compare the live value, the recorded calls and the state tree. Much of the care goes into
 * moments when the state tree lags behind a parameter or when a listener writes during an undo.
 */
#include <gtest/gtest.h>

#include "TestParamModel.h"
#include "params/QmParamIndex.h"

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace
{
namespace ix = QmParamIndex;

class QmParamBaseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Creation itself announces the defaults, so the record is emptied to let a test count
        // only its own changes.
        model.makeMyParamState();
        model.calls.clear();
    }

    float def (int i) const { return model.paramProfile.getDefVal (i); }

    qmtest::TestParamModel model;
};
} // namespace

TEST (QmParamBaseCreation, createsTheCatalogueInOrderAndAnnouncesEachDefaultOnce)
{
    qmtest::TestParamModel model;
    model.makeMyParamState();
    const auto& cat = model.paramProfile;

    const auto& params = model.getParameters();
    // These sizes are asserted, not just expected, because the loop below indexes all three
    // containers up to numParams.
    ASSERT_EQ (params.size(), QmParamBase::numParams);
    ASSERT_EQ (model.calls.size(), (size_t) QmParamBase::numParams);
    ASSERT_EQ (model.valueTreeState.state.getNumChildren(), QmParamBase::numParams);

    for (int i = 0; i < QmParamBase::numParams; ++i)
    {
        // The processor hands out plain parameter pointers; the id and the value range are only
        // reachable through the ranged type.
        auto* p = dynamic_cast<juce::RangedAudioParameter*> (params[i]);
        ASSERT_NE (p, nullptr);
        ASSERT_EQ (p->paramID, cat.getParamID (i)) << i;
        // The argument is the longest name wanted, so a generous limit keeps names from being cut
        // before the comparison.
        EXPECT_EQ (p->getName (1024), cat.getParamName (i)) << i;
        EXPECT_EQ (p->getNormalisableRange().start, cat.getMinVal (i)) << i;
        EXPECT_EQ (p->getNormalisableRange().end, cat.getMaxVal (i)) << i;
        EXPECT_EQ (p->getNormalisableRange().interval, cat.getValRange (i).interval) << i;
        EXPECT_FLOAT_EQ (model.valueAt (i), cat.getDefVal (i)) << i;
        // Three parameters are hidden from host automation; all the others must stay automatable.
        EXPECT_EQ (p->isAutomatable(), i != ix::rec_arm && i != ix::steparrow1 && i != ix::steparrow2) << i;

        EXPECT_EQ (model.calls[(size_t) i].first, cat.getParamID (i)) << i;
        EXPECT_EQ (model.calls[(size_t) i].second, cat.getDefVal (i)) << i;

        EXPECT_EQ (model.valueTreeState.state.getChild (i).getProperty ("id").toString(), cat.getParamID (i)) << i;
        EXPECT_EQ (model.getParamIdAt (i), cat.getParamID (i));
    }

    EXPECT_EQ (model.valueTreeState.state.getType().toString(), "QMPELORIN2");
    // Setting up the defaults must leave no undo step, or a user could undo past the initial
    // state.
    EXPECT_FALSE (model.isUndoReady());
}

TEST (QmParamBaseCreation, auxiliaryTreesHoldTheirDefaults)
{
    qmtest::TestParamModel model;
    // The tree is invalid until makeMyParamState builds it, so it must not be read earlier.
    EXPECT_FALSE (model.uiStateTree.isValid());
    model.makeMyParamState();

    struct Expected
    {
        // Held by reference, so the model has to outlive the table of cases.
        const juce::ValueTree& tree;
        const char* type;
        std::vector<std::pair<const char*, juce::var>> properties;
    };

    std::vector<std::pair<const char*, juce::var>> scale2Props { { "scale_type1_presetname", "" } };
    for (int k = 1; k <= 7; ++k)
        scale2Props.emplace_back (juce::String ("scale_type1_wkey" + juce::String (k)).toRawUTF8(), 1);

    const Expected cases[] = {
        { model.veloCurveTree, "velocurve", { { "tablestr", "" } } },
        { model.scaleTree, "scale", { { "scale_map", "" } } },
        { model.midiFxTree, "midifx", { { "midifx_order", "MIDIFX:20 10 40" }, { "viewposfactorx", 0.0 }, { "midifx_lock", 0 }, { "midifx_scalelabel", "Scale" } } },
        { model.uiStateTree, "uistate", { { "modsnapwndw", 0 }, { "bottompanel", 1 }, { "midithru", 0 }, { "macrobutton_mode1", 0 },
                                          { "macrobutton_mode4", 0 }, { "recpanel_fulmin", 0 } } },
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (c.tree.getType().toString(), c.type);
        for (const auto& [key, value] : c.properties)
            EXPECT_EQ (c.tree.getProperty (key), value) << c.type << " " << key;
    }

    // The table above names six of these properties; the total also catches one that is added or
    // dropped without being named.
    EXPECT_EQ (model.uiStateTree.getNumProperties(), 8);
    EXPECT_EQ (model.scale2Tree.getType().toString(), "scale2");
    EXPECT_EQ (model.scale2Tree.getNumProperties(), 13);
    for (int k = 1; k <= 5; ++k)
        EXPECT_EQ ((int) model.scale2Tree.getProperty ("scale_type1_bkey" + juce::String (k)), 1);
    EXPECT_EQ (model.scale2Tree.getProperty ("scale_type1_presetname").toString(), "");

    ASSERT_EQ (model.veloCurveTree.getNumChildren(), 2);
    // The two points describe a falling line, from x 0, y 1 to x 1, y 0. The child count is
    // asserted first because getChild returns an invalid tree when the index is out of range.
    const auto p1 = model.veloCurveTree.getChild (0), p2 = model.veloCurveTree.getChild (1);
    EXPECT_EQ (p1.getType().toString(), "point1");
    EXPECT_EQ (p2.getType().toString(), "point2");
    EXPECT_EQ (p1.getProperty ("xfactor"), juce::var (0.0));
    EXPECT_EQ (p1.getProperty ("yfactor"), juce::var (1.0));
    EXPECT_EQ (p2.getProperty ("xfactor"), juce::var (1.0));
    EXPECT_EQ (p2.getProperty ("yfactor"), juce::var (0.0));
    // The type is checked as well as the value, since an integer 1 would also convert to true.
    EXPECT_TRUE (p1.getProperty ("breakflag").isBool() && (bool) p1.getProperty ("breakflag"));
    EXPECT_TRUE (p2.getProperty ("breakflag").isBool() && (bool) p2.getProperty ("breakflag"));

    // Creation leaves the snapshot tree invalid, and asking for its XML then gives a null pointer,
    // which callers have to expect.
    EXPECT_FALSE (model.snapshotTree.isValid());
    EXPECT_TRUE (model.midiFxOrderValue.getValue().isVoid());
    EXPECT_EQ (model.getSnapshotAsXml(), nullptr);
}

TEST_F (QmParamBaseTest, byIndexWritesReachTheParameterTheListenerAndTheRawValue)
{
    struct Case { int index; float value; };
    const Case cases[] = {
        { ix::seq_clock, 3.0f }, { ix::seq_clkmul, 0.25f }, { ix::fx_tp, -5.0f },
        { ix::seq_clkmul + 3, -0.5f }, { ix::miditrig_lock, 1.0f }, { ix::seq_pshift, -24.0f },
    };

    for (const auto& c : cases)
    {
        // Cleared for each case so that exactly one announcement per write can be demanded.
        model.calls.clear();
        model.setValueToValueTree (c.index, c.value);

        EXPECT_FLOAT_EQ (model.valueAt (c.index), c.value) << c.index;
        ASSERT_EQ (model.calls.size(), 1u) << c.index;
        EXPECT_EQ (model.calls[0].first, model.paramProfile.getParamID (c.index));
        EXPECT_FLOAT_EQ (model.calls[0].second, c.value);

        // Starts outside the normalised range of 0 to 1, so a call that leaves it unset cannot
        // pass.
        float raw = -1.0f;
        model.getRawValueFromValueTree (raw, c.index);
        const auto range = model.paramProfile.getValRange (c.index);
        // The raw value is the linear position within the range: seq_clock runs from 0 to 9, so
        // writing 3 gives 3 / 9, about 0.333.
        EXPECT_FLOAT_EQ (raw, (c.value - range.start) / (range.end - range.start)) << c.index;
    }

    // The initial value is normalised too: a default of 7 on the 0 to 9 range gives 7 / 9. It does
    // not follow the live value, which the loop above has left at 3.
    EXPECT_FLOAT_EQ (model.getParamInitialValue (ix::seq_clock), 7.0f / 9.0f);
}

// The model hears of changes from the parameters themselves, by index: it must announce
// exactly what a listener registered with the parameter tree hears, in the same order (a
// parameter's first change whatever its value, then only changes of the plain value).
TEST_F (QmParamBaseTest, announcesWhatAParameterTreeListenerHears)
{
    struct Heard : juce::AudioProcessorValueTreeState::Listener
    {
        void parameterChanged (const juce::String& id, float value) override { calls.emplace_back (id, value); }
        std::vector<std::pair<juce::String, float>> calls;
    } heard;

    // A stepped parameter (seq_clock: 0..9 in steps of 1), a continuous one, and one whose
    // first value is -1, where the framework's parameter hears of no change of its own.
    const int stepped = ix::seq_clock, continuous = ix::seq_clkmul + 3;
    const int minusOne = model.paramProfile.getParamIndexFromString ("seq_oct2");
    ASSERT_EQ (model.paramProfile.getValRange (stepped).interval, 1.0f);
    ASSERT_EQ (model.paramProfile.getValRange (continuous).interval, 0.0f);
    // The range must reach down to -1, otherwise the first write below would be clamped to a
    // different value.
    ASSERT_LE (model.paramProfile.getMinVal (minusOne), -1.0f);

    // The listener hears only these three parameters while the model records all of them, so the
    // test must write no others or the two lists would differ.
    for (const int i : { stepped, continuous, minusOne })
        model.valueTreeState.addParameterListener (model.getParamIdAt (i), &heard);

    model.setValueToValueTree (minusOne, -1.0f);
    model.setValueToValueTree (minusOne, 0.0f);

    // Moves the normalised value directly, without going through the model, and clamps it so that
    // a step near either end stays within 0 to 1.
    const auto nudge = [this] (int i, float normalisedStep)
    {
        auto& p = model.param (i);
        p.setValueNotifyingHost (juce::jlimit (0.0f, 1.0f, p.getValue() + normalisedStep));
    };

    for (const int i : { stepped, continuous })
    {
        model.setLikeHost (i, def (i));          // the first change, with the value it had
        model.setLikeHost (i, def (i));
        model.setLikeHost (i, 2.0f * def (i) > 0.5f ? 0.25f : 1.0f);
        // For seq_clock a step of 0.01 is 0.09 in plain units, too little to reach the next whole
        // value, so neither side may announce it.
        nudge (i, 0.01f);                        // within the step: same plain value
        model.setValueToValueTree (i, 0.5f);
        model.setValueToValueTree (i, 0.5f);
        model.setValueToValueTreeWithoutUndo (i, def (i));
        // Values brought back by an undo must be announced just like written ones.
        model.undo();
        nudge (i, -0.2f);
    }

    // Without this, two empty lists would compare equal and the test would prove nothing.
    EXPECT_FALSE (heard.calls.empty());
    EXPECT_EQ (model.calls, heard.calls);
}

// The framework copies live values into its tree on a timer; a write that equals the stale
// tree value must still land.
TEST_F (QmParamBaseTest, byIndexWriteRightAfterAHostChangeIsNeverLost)
{
    model.setLikeHost (ix::seq_clock, 2.0f);
    // The tree may still hold the default 7 while the parameter is at 2. Writing 7 then looks like
    // no change to the tree, so the model has to compare with the live parameter too.
    model.setValueToValueTree (ix::seq_clock, def (ix::seq_clock));
    EXPECT_FLOAT_EQ (model.valueAt (ix::seq_clock), def (ix::seq_clock));

    model.setValueToValueTree (ix::fx_tp, 5.0f);
    model.setLikeHost (ix::fx_tp, -3.0f);
    // The same trap with a value the model wrote itself: the tree can still say 5 after the host
    // has moved the parameter to -3.
    model.setValueToValueTree (ix::fx_tp, 5.0f);
    EXPECT_FLOAT_EQ (model.valueAt (ix::fx_tp), 5.0f);
}

TEST_F (QmParamBaseTest, nonFiniteWritesAreIgnored)
{
    // Gives a known value to return to; infinity must not be clamped to the end of the range, and
    // NaN must not reach the listeners.
    model.setValueToValueTree (ix::seq_clkmul, 0.3f);
    model.calls.clear();

    for (float bad : { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity() })
        model.setValueToValueTree (ix::seq_clkmul, bad);

    EXPECT_FLOAT_EQ (model.valueAt (ix::seq_clkmul), 0.3f);
    EXPECT_TRUE (model.calls.empty());
}

TEST (QmParamBaseReset, restoresDefaultsExceptMidiChannelAndALockedEffectSection)
{
    struct Case { juce::var lock; bool effectsReset; };
    // The lock is read as an integer and any non-zero value here locks: "2.5" becomes 2 and locks,
    // while "abc" and a missing property become 0 and leave the section open.
    const Case cases[] = { { 0, true }, { 1, false }, { 3, false }, { "abc", true }, { "2.5", false }, { juce::var(), true } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.lock.toString().toStdString());
        qmtest::TestParamModel model;
        model.makeMyParamState();

        const int touched[] = { ix::seq_mode, ix::seq_clock, ix::seq_midich, ix::seq_clkmul, ix::snapshot_snap, ix::fx_oct_onoff,
                                ix::fx_tp, ix::fxRangeLast, ix::rnd_button1, ix::step16_revskip, ix::miditrig_lock };

        // Maximum values mark the touched parameters, so a kept one can be told from a reset one
        // further down.
        for (int i : touched)
            model.setValueToValueTree (i, model.paramProfile.getMaxVal (i));

        // A host change right before the reset leaves the tree behind the parameter.
        model.setLikeHost (ix::seq_shuffle, 0.9f);

        if (c.lock.isVoid())
            model.midiFxTree.removeProperty ("midifx_lock", nullptr);
        else
            model.midiFxTree.setProperty ("midifx_lock", c.lock, nullptr);

        bool defaultsInPlaceAtInitSnapshot = false;
        // Runs at the moment the initial snapshot is taken. The defaults must already be in place
        // by then, or the snapshot would store the old values.
        model.onInitSnapshot = [&]
        {
            defaultsInPlaceAtInitSnapshot = model.valueAt (ix::seq_clock) == model.paramProfile.getDefVal (ix::seq_clock)
                                         && model.valueAt (ix::miditrig_lock) == model.paramProfile.getDefVal (ix::miditrig_lock);
        };

        model.initializeAllParamValues();

        EXPECT_EQ (model.initSnapshotCalls, 1);
        EXPECT_TRUE (defaultsInPlaceAtInitSnapshot);

        for (int i = 0; i < QmParamBase::numParams; ++i)
        {
            // The MIDI channel survives in every case, the effect range only when locked.
            // seq_shuffle is not in the touched list, so its default is expected despite the host
            // change.
            const bool kept = i == ix::seq_midich || (! c.effectsReset && i >= ix::fxRangeFirst && i <= ix::fxRangeLast);
            const bool wasTouched = std::find (std::begin (touched), std::end (touched), i) != std::end (touched);
            // A kept parameter that was never touched still has its default, so the maximum is
            // expected only where both conditions hold.
            const float expected = kept && wasTouched ? model.paramProfile.getMaxVal (i) : model.paramProfile.getDefVal (i);
            ASSERT_FLOAT_EQ (model.valueAt (i), expected) << "index " << i;
        }
    }
}

// The second scale effect's controls lie outside the effect range; a locked rack keeps them
// through a reset as it does through a preset load.
TEST (QmParamBaseReset, aLockedRackAlsoKeepsTheSecondScaleControls)
{
    struct Entry { int index; float changed; };
    const Entry scale2[] = { { ix::fx_scale2_onoff, 0.0f }, { ix::fx_scale2_root, 4.0f }, { ix::fx_scale2_rootshft, 1.0f } };

    // The open run shows that the same controls do go back to their defaults, so the locked run
    // cannot pass merely because a reset skips them.
    for (const bool locked : { false, true })
    {
        SCOPED_TRACE (locked ? "locked" : "open");
        qmtest::TestParamModel model;
        model.makeMyParamState();

        for (const auto& e : scale2)
            model.setValueToValueTree (e.index, e.changed);

        model.midiFxTree.setProperty ("midifx_lock", locked ? 1 : 0, nullptr);
        model.initializeAllParamValues();

        for (const auto& e : scale2)
            EXPECT_FLOAT_EQ (model.valueAt (e.index), locked ? e.changed : model.paramProfile.getDefVal (e.index)) << e.index;
    }
}

TEST_F (QmParamBaseTest, undoAndRedoRestoreOldAndNewValues)
{
    // Writes between two of these calls form one undo step. Here the first step holds both the
    // clock and fx_tp, and the second holds only the clock.
    model.setNewTransaction();
    model.setValueToValueTree (ix::seq_clock, 3.0f);
    model.setValueToValueTree (ix::fx_tp, 4.0f);
    model.setNewTransaction();
    model.setValueToValueTree (ix::seq_clock, 5.0f);
    model.setNewTransaction();

    // Takes back only the second step: the clock returns from 5 to 3 while fx_tp keeps its 4.
    model.undo();
    EXPECT_FLOAT_EQ (model.valueAt (ix::seq_clock), 3.0f);
    EXPECT_FLOAT_EQ (model.valueAt (ix::fx_tp), 4.0f);

    model.undo();
    EXPECT_FLOAT_EQ (model.valueAt (ix::seq_clock), def (ix::seq_clock));
    EXPECT_FLOAT_EQ (model.valueAt (ix::fx_tp), def (ix::fx_tp));
    EXPECT_FALSE (model.isUndoReady());

    // Nothing left to undo: nothing changes.
    model.calls.clear();
    model.undo();
    EXPECT_TRUE (model.calls.empty());

    // The first redo brings back 3 and 4 together, the second moves the clock on to 5.
    model.redo();
    model.redo();
    EXPECT_FLOAT_EQ (model.valueAt (ix::seq_clock), 5.0f);
    EXPECT_FLOAT_EQ (model.valueAt (ix::fx_tp), 4.0f);
    EXPECT_FALSE (model.isRedoReady());

    model.calls.clear();
    model.redo();
    EXPECT_TRUE (model.calls.empty());
}

TEST_F (QmParamBaseTest, undoAfterAHostChangeStillRestoresTheOldValue)
{
    model.setNewTransaction();
    model.setValueToValueTree (ix::seq_clock, 3.0f);
    model.setNewTransaction();
    model.setLikeHost (ix::seq_clock, 7.0f);

    model.undo();
    EXPECT_FLOAT_EQ (model.valueAt (ix::seq_clock), def (ix::seq_clock));
}

// Listeners that write other parameters while an undo runs (snapshot recall does) must not
// lose those writes: the undo manager refuses new actions during an undo.
TEST_F (QmParamBaseTest, writesMadeByListenersDuringUndoAndRedoAreKept)
{
    model.setNewTransaction();
    model.setValueToValueTree (ix::seq_clock, 3.0f);
    model.setNewTransaction();
    model.setValueToValueTree (ix::seq_clock, 5.0f);
    model.setNewTransaction();

    // Derives the clock type from the clock from now on; its writes have no history of their own.
    model.onChange = [this] (const juce::String& id, float value)
    {
        // The id test also ends the recursion, because writing the clock type calls this handler
        // again with another id.
        if (id == "seq_clock")
            model.setValueToValueTree (ix::seq_clktype, (float) (((int) value - 1) / 2 % 3));
    };

    // The clock goes back to 3, so the handler writes (3 - 1) / 2 % 3 = 1. That write must not
    // discard the redo step needed below.
    model.undo();
    EXPECT_FLOAT_EQ (model.valueAt (ix::seq_clock), 3.0f);
    EXPECT_FLOAT_EQ (model.valueAt (ix::seq_clktype), 1.0f);

    // With the clock at 5 the handler derives (5 - 1) / 2 % 3 = 2, so a lost write would leave the
    // type at 1.
    model.redo();
    EXPECT_FLOAT_EQ (model.valueAt (ix::seq_clock), 5.0f);
    EXPECT_FLOAT_EQ (model.valueAt (ix::seq_clktype), 2.0f);
}

TEST (QmParamBaseUndo, keepsAtLeastThirtyTransactionsHoweverLarge)
{
    struct Case { int transactions; int writesEach; int minUndoable; };
    // JUCE's undo manager drops old transactions once their stored size passes a limit, but keeps
    // a minimum number. The first case stores 12000 writes to press on that limit; the second is
    // small enough for all 60 to remain.
    const Case cases[] = { { 40, 300, 30 }, { 60, 1, 60 } };

    for (const auto& c : cases)
    {
        qmtest::TestParamModel model;
        model.makeMyParamState();

        for (int t = 0; t < c.transactions; ++t)
        {
            model.setNewTransaction();
            // The value alternates between 1 and 2 from one transaction to the next, because
            // writing a value already in place would leave nothing to undo.
            for (int w = 0; w < c.writesEach; ++w)
                model.setValueToValueTree (ix::hexa_pitch1 + w % 1000, (float) ((t % 2) + 1));
        }

        int undone = 0;
        // The cap ends the loop even if isUndoReady never turns false.
        while (model.isUndoReady() && undone < 1000)
        {
            model.undo();
            ++undone;
        }

        EXPECT_GE (undone, c.minUndoable) << c.writesEach;
    }
}

TEST_F (QmParamBaseTest, recorderPanelStateReadsOnlyTheIntegerOne)
{
    struct Case { juce::var value; bool fullSize; };
    // The property is compared as an integer, so the text "1" counts as full size, while 2,
    // unreadable text and a missing property do not.
    const Case cases[] = { { 0, false }, { 2, false }, { juce::var(), false }, { 1, true }, { "1", true }, { "x", false } };

    for (const auto& c : cases)
    {
        if (c.value.isVoid())
            model.uiStateTree.removeProperty ("recpanel_fulmin", nullptr);
        else
            model.uiStateTree.setProperty ("recpanel_fulmin", c.value, nullptr);

        EXPECT_EQ (model.getRecPanelFulMinState(), c.fullSize) << c.value.toString();
    }
}

TEST_F (QmParamBaseTest, uiStateGoesOntoTheStateTreeWithoutUndo)
{
    model.setUiStateToValueTree ("bottompanel", 0);
    // Read back from the root of the parameter state, which is a different tree from uiStateTree.
    EXPECT_EQ ((int) model.valueTreeState.state.getProperty ("bottompanel"), 0);
    EXPECT_FALSE (model.isUndoReady());
}

TEST_F (QmParamBaseTest, writesFollowAReplacedStateTree)
{
    auto copy = model.valueTreeState.copyState();
    // A ValueTree is a shared handle, so after the replacement copy and the live state refer to
    // the same data.
    model.valueTreeState.replaceState (copy);

    model.setValueToValueTree (ix::seq_clock, 2.0f);
    EXPECT_FLOAT_EQ (model.valueAt (ix::seq_clock), 2.0f);
    // Reading through copy shows that the write reached the new tree at once; a model still
    // holding on to nodes of the old tree would leave this value unchanged.
    EXPECT_FLOAT_EQ ((float) copy.getChildWithProperty ("id", "seq_clock").getProperty ("value"), 2.0f);
}
