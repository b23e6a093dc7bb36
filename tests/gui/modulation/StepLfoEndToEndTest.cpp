/*
 * Runs the processor block by block under a simulated transport, to show that edits made in the
 * row panels reach the modulation level and that the played step reaches the LED. A test paints or
 * sets parameters, calls levelAfterAWhile() to play on, then reads the meter or the running step.
 * The transport position carries on from one call to the next within a test.
 */
#include "StepLfoFixture.h"

#include "MessagePump.h"

#include <set>

namespace
{
using qmtest::StepLfoFixture;

// A host transport playing at 120 BPM from the start.
struct PlayingHead : juce::AudioPlayHead
{
    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setIsPlaying (true);
        info.setBpm (120.0);
        // 120 BPM is 2 quarter notes a second, so one 512-sample block moves the position by 512 *
        // 2 / 48000, about 0.021 quarter notes.
        info.setPpqPosition ((double) samples * 2.0 / 48000.0);
        return info;
    }

    juce::int64 samples = 0;
};

class StepLfoEndToEnd : public StepLfoFixture
{
protected:
    void SetUp() override
    {
        auto& apvts = processor.getValueTreeState();
        auto* type = apvts.getParameter ("mod_unit1_type");
        ASSERT_NE (type, nullptr);
        type->setValueNotifyingHost (type->convertTo0to1 (2.0f));   // step LFO
        processor.setPlayHead (&head);
        processor.prepareToPlay (48000.0, 512);
    }

    // head belongs to this class and is destroyed before the processor in the base class, so the
    // processor must let go of it first.
    void TearDown() override { processor.setPlayHead (nullptr); }

    // Unit 1's meter after about 200 ms of playing.
    float levelAfterAWhile()
    {
        juce::AudioBuffer<float> audio (2, 512);
        juce::MidiBuffer midi;

        for (int i = 0; i < 20; ++i)
        {
            midi.clear();
            processor.processBlock (audio, midi);
            // Moved on after the block, so that the position asked for during a block is that of
            // its first sample.
            head.samples += 512;
        }

        return processor.modSigState.getLevel (0);
    }

    PlayingHead head;
};

TEST_F (StepLfoEndToEnd, barsPaintedToTheTopDriveTheUnitAndTheOnOffRowSilencesIt)
{
    auto& row = host.stepPanel;
    EXPECT_LT (levelAfterAWhile(), 0.01f);

    // Every bar to the top; the default wave of every step is 12, the constant.
    row.mouseDown (on (row, bar (0, -10.0f)));
    for (int k = 0; k < 16; ++k)
        row.mouseDrag (on (row, bar (k, -10.0f)));
    row.mouseUp (on (row, bar (15, -10.0f)));

    EXPECT_NEAR (levelAfterAWhile(), 1.0f, 0.01f);

    // The on/off row painted off across all 16 steps.
    auto& onOff = host.onOffRow;
    const auto cell = [&] (int k) { return onOff.getCellRects().getRectangle (k).toFloat().getCentre(); };
    onOff.mouseDown (on (onOff, cell (0)));
    for (int k = 1; k < 16; ++k)
        onOff.mouseDrag (on (onOff, cell (k)));
    onOff.mouseUp (on (onOff, cell (15)));

    EXPECT_LT (levelAfterAWhile(), 0.01f);
}

TEST_F (StepLfoEndToEnd, theLedFollowsTheStepTheEnginePlays)
{
    auto& data = processor.stepLfoData[0];
    host.stepPanel.bindRunningStep (data.curStepValue);
    setParam ("_slfo_spd", 0, 0.0f);   // "1/32": a new step every 62.5 ms at 120 BPM

    std::set<int> shown;

    // Each pass plays 20 * 512 = 10240 samples, about 213 ms or 3.4 steps of 62.5 ms, so 12 passes
    // cover about 41 steps and should show several different ones.
    for (int i = 0; i < 12; ++i)
    {
        levelAfterAWhile();
        // The display timer is fired by hand after the audio, to pass the engine's step to the
        // bound Value. A juce::Value tells its listeners asynchronously, so messages have to be
        // pumped before the LED can move.
        processor.timerCallback (Qmpelorin2AudioProcessor::displayTimer);
        const int playing = data.curStep.load();
        ASSERT_TRUE (qmtest::pumpMessagesUntil ([&] { return host.stepPanel.getLedStep() == playing; }, 1000))
            << "playing " << playing;
        EXPECT_TRUE (qmtest::pumpMessagesUntil ([&] {
            return host.stepPanel.getLed().getBounds() == host.stepPanel.getStepRects().getRectangle (playing);
        }, 1000));
        shown.insert (playing);
    }

    EXPECT_GE (shown.size(), 3u);
}
} // namespace
