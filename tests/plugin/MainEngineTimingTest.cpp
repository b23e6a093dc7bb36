/*
 * Checks when the engine's events fall, by rendering whole bars and comparing absolute sample
 * positions. One test holds the default pattern against a fixed table and the step formula,
 * another compares complete event lists between block sizes, and the last runs fast clocks in
 * blocks long enough to hold several steps. Grid comparisons allow one sample of difference, while
 * comparisons between block sizes allow none.
 */
#include "MainEngineHarness.h"
#include "MainEngineTestPatterns.h"

#include <gtest/gtest.h>

using qmtest::MainEngineHarness;

namespace
{
// Every byte and absolute position of two renders, in order.
void expectSameEvents (const std::vector<MainEngineHarness::Event>& a, const std::vector<MainEngineHarness::Event>& b,
                       const char* what)
{
    // Ends only this helper on a mismatch, so the indexing below stays in range and the caller
    // goes on to its next block size.
    ASSERT_EQ (a.size(), b.size()) << what;

    for (size_t i = 0; i < a.size(); ++i)
    {
        EXPECT_EQ (a[i].sample, b[i].sample) << what << " event " << i;
        EXPECT_EQ (a[i].message.getDescription(), b[i].message.getDescription()) << what << " event " << i;
    }
}
} // namespace

TEST (MainEngineTiming, defaultPatternStartsStepsOnTheClockGrid)
{
    MainEngineHarness h;
    // Step 32 would begin at sample 191999; stopping one sample short keeps the count at 32.
    h.render (2 * 96000 - 1, 512);

    const auto notes = h.notes();
    ASSERT_EQ (notes.size(), 32u);

    // Written out as numbers so that the first bar doesn't depend on defaultStepStart. Step 2, for
    // example, is 96000 * 2 / 15.9985 = 12001.1, rounded up to 12002, less 1.
    const juce::int64 bar1[] = { 0, 6000, 12001, 18001, 24002, 30002, 36003, 42003, 48004,
                                 54005, 60005, 66006, 72006, 78007, 84007, 90008 };

    for (int s = 0; s < 32; ++s)
    {
        const auto expected = s < 16 ? bar1[s] : qmtest::defaultStepStart (s);
        EXPECT_NEAR ((double) notes[(size_t) s].start, (double) expected, 1.0) << "step " << s;
        EXPECT_EQ (notes[(size_t) s].note, 48);
        EXPECT_EQ (notes[(size_t) s].velocity, 64);
        // Half of a 5998.8-sample step is 2999.4, and the whole part less 6 gives 2993.
        EXPECT_EQ (notes[(size_t) s].length(), 2993) << "step " << s;
        EXPECT_EQ (notes[(size_t) s].channel, 1);
    }

    // The loop's tolerance would also accept 96000; this pins the second bar to one sample before
    // the bar line.
    EXPECT_EQ (notes[16].start, 95999);
}

TEST (MainEngineTiming, blockSizeDoesNotMoveAnyEvent)
{
    std::vector<MainEngineHarness::Event> reference;

    for (int blockSize : { 512, 64, 4096, 333, 1 })
    {
        MainEngineHarness::Options options;
        options.maxBlockSize = 4096;
        MainEngineHarness h (options);
        qmtest::applyReferencePattern (h);
        h.render (3 * 96000, blockSize);

        // The first size, 512, provides the reference; the assertion keeps a later size from
        // taking that role.
        if (reference.empty())
        {
            reference = h.getEvents();
            ASSERT_FALSE (reference.empty());
            continue;
        }

        expectSameEvents (reference, h.getEvents(), ("block size " + std::to_string (blockSize)).c_str());
    }
}

TEST (MainEngineTiming, longBlocksAndFastDivisionsPlayEveryStep)
{
    // At 64 steps per bar a step lasts about 1500 samples, so a block of 8192 holds five or six
    // step starts.
    struct Case { int clock; int blockSize; int stepsPerBar; };

    for (const auto& c : { Case { 9, 2048, 64 }, Case { 9, 8192, 64 }, Case { 8, 8192, 32 }, Case { 7, 8192, 16 } })
    {
        MainEngineHarness::Options options;
        options.maxBlockSize = 8192;
        MainEngineHarness h (options);
        h.setParam ("seq_clock", (float) c.clock);
        h.render (2 * 96000 - 1, c.blockSize);

        const auto ons = h.noteOns();
        ASSERT_EQ ((int) ons.size(), 2 * c.stepsPerBar) << "seq_clock " << c.clock << ", blocks of " << c.blockSize;

        // defaultStepStart wants the length of 16 steps, not of a bar: 64 steps per bar give 96000
        // * 16 / 64 = 24000.
        const auto cycleSamples = (juce::int64) (96000 * 16 / c.stepsPerBar);

        for (size_t i = 0; i < ons.size(); ++i)
            EXPECT_NEAR ((double) ons[i].sample, (double) qmtest::defaultStepStart ((int) i, cycleSamples), 1.0)
                << "seq_clock " << c.clock << ", blocks of " << c.blockSize << ", note " << i;

        // The transport hasn't been stopped here, so the notes must have ended through their own
        // note-offs.
        EXPECT_EQ (h.countHangingNotes(), 0);
    }
}
