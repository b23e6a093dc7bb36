/*
 * Checks the master clock's tempo figures and the phase it writes for each sample. The fixture
 * starts at 48 kHz and 120 BPM, and each test feeds blocks at chosen song positions and compares
 * the result with hand-worked values. Tempo and clock settings take effect in the next processed
 * block, so tests run a block after a change before they read the figures.
 */
#include "core/MasterClock.h"

#include "AllocationCounter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{
struct MasterClockTest : ::testing::Test
{
    MasterClockTest() : clock (ctrl)
    {
        ctrl.createParamMap();
        clock.prepare ({ 48000.0, 512, 1 });
        clock.setBpm (120.0);
    }

    void process (double ppq, int numSamples, int snapshot = 0)
    {
        // Wraps the fixture's own buffer, so a block may hold at most 4096 samples.
        juce::dsp::AudioBlock<double> block (channels, 1, (size_t) numSamples);
        clock.processBlock (block, true, snapshot, ppq, numSamples);
    }

    // Runs one block and returns the phase of each sample.
    std::vector<double> run (double ppq, int numSamples = 512, int snapshot = 0)
    {
        process (ppq, numSamples, snapshot);
        // Returns a copy, because the next block overwrites the buffer.
        return std::vector<double> (storage, storage + numSamples);
    }

    // Declared before the clock, which is constructed with it.
    SeqCtrlData ctrl;
    MasterClock clock;
    double storage[4096] {};
    double* channels[1] { storage };
};
} // namespace

TEST_F (MasterClockTest, sixteenthsAtOneHundredTwentyBeatsPerMinute)
{
    run (4.0);
    // Half a second per beat at 48000 samples per second.
    EXPECT_DOUBLE_EQ (clock.getSamplesPerBeat(), 24000.0);
    EXPECT_NEAR (clock.getSamplesPerTick(), 49.99, 1e-9);
    // A cycle of 16 sixteenths is four beats, or 2 seconds at this tempo.
    EXPECT_NEAR (clock.getPhaseIncrement(), 1.0 / 2.0 / 48000.0, 1e-18);

    // One step is a sixteenth of the cycle: 6000 samples.
    EXPECT_NEAR (clock.getPhaseIncrement() * 6000.0, 1.0 / 16.0, 1e-12);

    // Position 4.0 is exactly one cycle on, so the phase is back at 0.
    clock.syncToHost (4.0);
    EXPECT_NEAR (clock.getPhase(), 0.0, 1e-9);
    EXPECT_EQ (clock.getLastPosition(), 4.0);
}

// Rounding can put a cycle start a hair below a whole number, which would read as a phase near 1
// and so as the last step.
TEST_F (MasterClockTest, cycleStartsGivePhaseZeroNotTheCycleEnd)
{
    for (double sampleRate : { 44100.0, 48000.0, 96000.0 })
    {
        clock.prepare ({ sampleRate, 512, 1 });

        for (double bpm = 60.0; bpm <= 200.0; bpm += 0.5)
        {
            clock.setBpm (bpm);
            // One sample is enough to make the new tempo take effect before the sync.
            run (0.0, 1);

            for (double bar : { 1.0, 2.0, 3.0, 7.0, 100.0 })
            {
                clock.syncToHost (4.0 * bar);
                ASSERT_LT (clock.getPhase(), 1.0e-6) << sampleRate << " Hz, " << bpm << " BPM, bar " << bar;
            }
        }
    }
}

TEST_F (MasterClockTest, clockTypeScalesTheRate)
{
    run (0.0);
    const double normal = clock.getPhaseIncrement();

    // Pairs of clock type and expected rate factor; the plain type comes last, which also shows
    // that the rate returns to normal.
    const std::pair<double, double> cases[] { { 1.0, 1.5 }, { 2.0, 0.666667 }, { 0.0, 1.0 } };

    for (auto [type, factor] : cases)
    {
        ctrl.isContain ("seq_clktype", type, 0);
        run (0.0);
        EXPECT_NEAR (clock.getPhaseIncrement() / normal, factor, 1e-12) << type;
    }
}

TEST_F (MasterClockTest, consecutiveBlocksGiveContinuousPhase)
{
    // Both blocks stay within the first cycle of 4 quarter notes, so no wrap to 0 disturbs the
    // differences.
    const double ppq = 3.3;
    const auto first = run (ppq, 512);
    const double endPhase = first.back();
    // The second block starts 512 samples later, converted to quarter notes.
    const auto second = run (ppq + 512.0 / clock.getSamplesPerBeat(), 512);

    EXPECT_NEAR (second[0] - endPhase, clock.getPhaseIncrement(), 1e-9);

    for (size_t i = 1; i < second.size(); ++i)
        EXPECT_NEAR (second[i] - second[i - 1], clock.getPhaseIncrement(), 1e-9);
}

TEST_F (MasterClockTest, negativePositionsReadMinusOneUntilTheSongStarts)
{
    // 10 samples before the song start.
    const auto phase = run (-10.0 / 24000.0, 20);

    // Samples 9 to 11 are left unchecked, since rounding around the song start could tip them
    // either way.
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ (phase[(size_t) i], -1.0) << i;

    EXPECT_GE (phase[12], 0.0);
}

TEST_F (MasterClockTest, invalidTempoKeepsTheLastOne)
{
    run (0.0);
    const double inc = clock.getPhaseIncrement();

    // Zero, negative, not a number and infinite: after each, the figures must equal the old ones
    // exactly.
    for (double bpm : { 0.0, -60.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity() })
    {
        clock.setBpm (bpm);
        run (0.0);
        EXPECT_EQ (clock.getTempo(), 120.0) << bpm;
        EXPECT_EQ (clock.getPhaseIncrement(), inc) << bpm;
        EXPECT_DOUBLE_EQ (clock.getSamplesPerBeat(), 24000.0) << bpm;
        EXPECT_TRUE (std::isfinite (clock.getSamplesPerTick())) << bpm;
    }
}

TEST_F (MasterClockTest, sameTempoChangesNothing)
{
    run (0.0);
    EXPECT_FALSE (clock.isRecalculationPending());
    clock.setBpm (120.0);
    EXPECT_FALSE (clock.isRecalculationPending());
    // Only a different tempo marks the figures for recalculation; the next block would clear the
    // mark.
    clock.setBpm (90.0);
    EXPECT_TRUE (clock.isRecalculationPending());
}

TEST_F (MasterClockTest, clockSettingsApplyAtTheNextBlock)
{
    run (0.0);
    const double sixteenth = clock.getPhaseIncrement();

    ctrl.isContain ("seq_clock", 6.0, 0);   // "1/8": the cycle lasts twice as long
    // The change raises the flag, and the block that applies it lowers it again.
    EXPECT_TRUE (ctrl.globalChanged.load());
    run (0.0);
    EXPECT_FALSE (ctrl.globalChanged.load());
    EXPECT_NEAR (clock.getPhaseIncrement(), sixteenth / 2.0, 1e-15);
}

TEST_F (MasterClockTest, lowSampleRatesUseAMillisecondPeriod)
{
    clock.prepare ({ 1000.0, 64, 1 });
    run (0.0, 64);
    // 120 BPM, "1/16": a 2-second cycle at 1 ms per sample.
    EXPECT_NEAR (clock.getPhaseIncrement(), 0.0005, 1e-15);
}

TEST_F (MasterClockTest, processBlockNeverAllocates)
{
    // A first block before counting keeps any one-time setup out of the count.
    run (0.0);
    // Built before the counter starts, because making the string may itself allocate.
    const juce::String clockId ("seq_clock");
    qmtest::AllocationCounter counter;

    for (int i = 0; i < 200; ++i)
    {
        if (i % 50 == 0)
            ctrl.isContain (clockId, i % 10, 0);

        // The tempo moves through 100, 101 and 102, so each block has to recalculate.
        clock.setBpm (100.0 + i % 3);
        // Goes through the snapshots 0 to 11 as well.
        process (i * 0.02, 512, i % 12);
    }

    EXPECT_EQ (counter.count(), 0u);
}
