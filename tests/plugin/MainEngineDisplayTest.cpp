/*
 * Checks what the main engine reports about itself: its state after prepare, the step length, the
 * shuffle, the display values for the editor and the recorder's flags. Where blocks are needed,
 * they run at the harness defaults of 48000 Hz and 120 BPM. Display values take two steps: the
 * engine writes atomics while it processes, and publishDisplayValues copies them into the
 * juce::Value objects. The modulation test runs no blocks and calls processModulation with a
 * buffer it fills itself.
 */
#include "MainEngineHarness.h"
#include "MainEngineTestPatterns.h"

#include <gtest/gtest.h>

using qmtest::MainEngineHarness;

TEST (MainEngineDisplay, constructionAndPrepareLeaveTheEngineAtTheStart)
{
    MainEngineHarness h;
    auto& engine = h.getEngine();

    EXPECT_EQ (engine.getNumModeEngines(), 6);
    // -1 means that no step has played yet; the first step is 0.
    EXPECT_EQ (engine.getCurrentStepIndex(), -1);
    EXPECT_EQ (engine.getStepCounter(), 0);
    EXPECT_EQ (engine.getModBuffer().getNumChannels(), 12u);
    // Both buffers match the harness's default maxBlockSize of 4096.
    EXPECT_EQ (engine.getModBuffer().getNumSamples(), 4096u);
    EXPECT_EQ (engine.getPhaseBlock().getNumSamples(), 4096u);
    EXPECT_FALSE (engine.isStartSyncPending());

    h.setParam ("seq_clkstrthostsync", 1.0f);
    // The parameter is set before reset(), and the pending start is expected after it; with the
    // default value it was false above.
    engine.reset();
    EXPECT_TRUE (engine.isStartSyncPending());
}

TEST (MainEngineDisplay, stepLengthFollowsDivisionAndType)
{
    struct Case { int clock; int type; double ticks; };
    // The expected ticks fit 15360 / 2^clock, times 2/3 for type 1 and 3/2 for type 2: clock 9
    // with type 1 gives 30 * 2/3 = 20.
    const Case cases[] = { { 7, 0, 120.0 }, { 7, 1, 80.0 }, { 7, 2, 180.0 }, { 0, 0, 15360.0 }, { 9, 1, 20.0 } };

    for (const auto& c : cases)
    {
        MainEngineHarness h;
        h.setParam ("seq_clock", (float) c.clock);
        h.setParam ("seq_clktype", (float) c.type);
        h.processBlock (512);
        EXPECT_DOUBLE_EQ (h.getEngine().getStepTicks(), c.ticks) << "clock " << c.clock << " type " << c.type;
    }
}

TEST (MainEngineDisplay, shuffleCurveAndSwing)
{
    MainEngineHarness h;
    auto& engine = h.getEngine();

    EXPECT_DOUBLE_EQ (engine.getShuffleCurve (0.5), 0.5);
    EXPECT_NEAR (engine.getShuffleCurve (0.0), 0.0, 1.0e-12);
    EXPECT_NEAR (engine.getShuffleCurve (1.0), 1.0, 1.0e-12);
    EXPECT_NEAR (engine.getShuffleCurve (-3.0), 0.0, 1.0e-12);
    EXPECT_NEAR (engine.getShuffleCurve (7.0), 1.0, 1.0e-12);

    // The curve has to be flat around its centre: a straight line would be off by about 0.0039 at
    // the ends of this range, nearly a hundred times the tolerance.
    for (double x = 63.0 / 127.0; x <= 64.0 / 127.0; x += 1.0 / (127.0 * 50.0))
        EXPECT_NEAR (engine.getShuffleCurve (x), 0.5, 0.00004);

    // Full shuffle: the second step of every pair starts late, pair starts stay; the same
    // in short and long blocks.
    std::vector<juce::int64> first;

    for (int blockSize : { 64, 4096 })
    {
        MainEngineHarness s;
        s.setParam ("seq_shuffle", 1.0f);
        // Four steps of 6000 samples. Unshuffled, the second note would start near 6000, so a
        // start past 8000 is clearly late.
        s.render (4 * 6000, blockSize);
        const auto ons = s.noteOns();
        ASSERT_EQ (ons.size(), 4u);
        EXPECT_EQ (ons[0].sample, 0);
        EXPECT_GT (ons[1].sample, 8000);
        // The swing table's interpolation softens the warp's corner at a pair start.
        EXPECT_NEAR ((double) ons[2].sample, 12001.0, 20.0);

        std::vector<juce::int64> starts;

        for (const auto& e : ons)
            starts.push_back (e.sample);

        // The 64-sample run supplies the reference; the 4096-sample run must match it to the
        // sample.
        if (first.empty())
            first = starts;
        else
            EXPECT_EQ (first, starts);
    }
}

TEST (MainEngineDisplay, displayValuesTravelThroughAtomics)
{
    MainEngineHarness h;
    qmtest::setAcidStep (h, 1, 0);
    // With the chain on, its position reads 0 during playback and can fall back to -1 at the stop.
    h.setParam ("snapshot_chainer_onoff", 1.0f);
    h.render (18000, 512);     // steps 0, 1, 2

    auto& engine = h.getEngine();
    EXPECT_EQ (engine.getCurrentStepShared().load(), 2);
    EXPECT_EQ (engine.getChainPositionShared().load(), 0);
    EXPECT_EQ (h.recData.recStateShared.load(), 1);

    // Nothing reaches the editor's values until the message thread copies them.
    EXPECT_EQ ((int) h.currentStep.getValue(), -1);
    engine.publishDisplayValues();
    EXPECT_EQ ((int) h.currentStep.getValue(), 2);
    EXPECT_EQ ((int) h.chainPosition.getValue(), 0);
    EXPECT_EQ ((int) h.recData.recState.getValue(), 1);

    h.transport.playing = false;
    // The engine learns of the stop from the position passed with a block, so one must run before
    // publishing again.
    h.processBlock (512);
    engine.publishDisplayValues();
    EXPECT_EQ ((int) h.chainPosition.getValue(), -1);
    EXPECT_EQ ((int) h.recData.recState.getValue(), 0);
}

TEST (MainEngineDisplay, recorderHandOverAtStopClearsTheArmedFlag)
{
    // Armed while stopped: the take starts with the next run.
    MainEngineHarness h;
    h.transport.playing = false;
    h.processBlock (512);
    h.recData.isArmed.store (true);
    h.transport.playing = true;
    h.render (6000, 512);
    EXPECT_TRUE (h.getEngine().getRecorder().isTakeRunning());
    EXPECT_TRUE (h.recData.isArmed.load());

    h.stopAndFlush();
    EXPECT_FALSE (h.recData.isArmed.load());
    EXPECT_TRUE (h.recData.isTakeReady.load());
    EXPECT_FALSE (h.getEngine().getRecorder().isTakeRunning());

    // A separate object checks the length parameter alone: 3.7 is cut to 3, 500 is limited to 128,
    // and after NaN the length is still 128. The arm identifier is not claimed, so isContain
    // returns false.
    MidiRecData data;
    data.createParamMap();
    EXPECT_TRUE (data.isContain ("record_leng", 3.7f));
    EXPECT_EQ (data.recordLength.load(), 3);
    data.isContain ("record_leng", 500.0f);
    EXPECT_EQ (data.recordLength.load(), 128);
    data.isContain ("record_leng", std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ (data.recordLength.load(), 128);
    EXPECT_FALSE (data.isContain ("rec_arm", 1.0f));
}

TEST (MainEngineDisplay, shuffleFollowsItsModulation)
{
    MainEngineHarness h;
    auto& engine = h.getEngine();
    auto& shuffle = h.seqCtrl.getUnit (2).shuffle;

    juce::HeapBlock<char> storage;
    juce::dsp::AudioBlock<float> mod (storage, 12, 64);
    // The block's memory comes uninitialised, and stray values would disturb the maxima.
    mod.clear();
    mod.getChannelPointer (0)[17] = 1.0f;     // block maximum 1 on source 1
    mod.getChannelPointer (4)[3] = 0.5f;      // 0.5 on source 5

    // Full depth reads the curve's top (the sums stop just short of 1).
    struct Case { int source; float depth; double expected; };
    // Source numbers start at 1 and channels at 0, so source 5 reads channel 4. Its peak of 0.5 at
    // full depth gives 0.5 + 0.5 * 0.5 = 0.75; source 0 leaves the 0.5 as it was.
    const Case cases[] = { { 1, 1.0f, 1.0 }, { 1, -1.0f, -1.0 }, { 5, 1.0f, 0.75 }, { 0, 1.0f, 0.5 } };

    for (const auto& c : cases)
    {
        shuffle.setSource (1, c.source);
        shuffle.setDepth (1, c.depth);
        // Set anew for each case, since processModulation writes its result here.
        double value = 0.5;
        engine.processModulation (mod, 2, value);
        EXPECT_NEAR (value, c.expected, 2.0e-6) << "source " << c.source << ", depth " << c.depth;
    }
}
