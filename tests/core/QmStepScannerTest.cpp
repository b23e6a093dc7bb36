#include "core/QmStepScanner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

namespace
{
using Swinger = qm::qmdsp::QmSwinger<double>;
using Starts = std::vector<std::pair<int, int>>;   // sample, step index

// The scan as it ran before it learnt to skip: every sample's phase written from its own
// position, swung sample by sample, then walked sample by sample.
struct WalkEverySample
{
    void fill (const QmStepScanner::Block& b, const Swinger* swing)
    {
        block = b;
        phases.assign ((size_t) b.numSamples, 0.0);

        for (int i = 0; i < b.numSamples; ++i)
        {
            double position = b.ppq + (i + 1) * b.qnPerSample;

            if (b.wrapSample >= 0 && i >= b.wrapSample)
                position = juce::jmax (0.0, position - b.loopLength);

            const double cycles = b.cyclesPerQuarter * position;
            double fraction = cycles - std::floor (cycles);

            if (fraction > 1.0 - 1.0e-9)
                fraction = 0.0;

            phases[(size_t) i] = swing != nullptr ? swing->processSample (fraction) : fraction;
        }
    }

    void scan (int from, int to, Starts& starts)
    {
        for (int i = juce::jmax (0, from); i < to; ++i)
        {
            const double phase = phases[(size_t) i];
            int k = phase < 0.0 ? -1 : juce::jmin (15, (int) (phase * 15.9985));

            if (k < 0)
                continue;

            bool startsHere = false;

            if (i == block.landingSample)
            {
                const double within = phase * 15.9985 - k;
                aheadStep = -1;

                if (within > 0.9)
                {
                    k = (k + 1) % 16;
                    aheadStep = k;
                    startsHere = true;
                }
                else
                {
                    startsHere = k != currentStep || within < 0.3;
                }
            }
            else if (aheadStep >= 0)
            {
                if (k == aheadStep)
                    aheadStep = -1;

                continue;
            }
            else
            {
                startsHere = k != currentStep;
            }

            if (startsHere)
            {
                currentStep = k;
                starts.emplace_back (i, k);
            }
        }
    }

    QmStepScanner::Block block;
    std::vector<double> phases;
    int currentStep = -1;
    int aheadStep = -1;
};

// Cycles per quarter note as the master clock derives them: a division of the 16-step cycle
// (128 bars down to a quarter bar), straight, triplet or dotted, through the clock's own
// chain of products.
double cyclesPerQuarter (juce::Random& random, double tempo, double sampleRate)
{
    static constexpr double bars[] = { 128, 64, 32, 16, 8, 4, 2, 1, 0.5, 0.25 };
    static constexpr double types[] = { 1.0, 1.5, 0.666667 };
    const double cycleSeconds = 60.0 / tempo * 4.0 * bars[random.nextInt (10)];
    const double increment = 1.0 / cycleSeconds * types[random.nextInt (3)] * (1.0 / sampleRate);
    return sampleRate / (tempo / 60.0) * increment;
}

// Blocks in a row over randomised tempos, rates, divisions, positions (also ones placed on
// step boundaries), block lengths, jumps, loop wraps, swings and trigger splits: the scan
// must start the same steps at the same samples as the walk over every sample.
TEST (QmStepScanner, startsTheStepsOfAWalkOverEverySample)
{
    juce::Random random (20240611);
    int blocksWithStarts = 0, blocksAskingForSwing = 0, totalBlocks = 0;

    for (int run = 0; run < 400; ++run)
    {
        static constexpr double rates[] = { 22050.0, 44100.0, 48000.0, 96000.0, 192000.0, 8000.0 };
        const double sampleRate = rates[random.nextInt (6)];
        const double tempo = 20.0 + 380.0 * random.nextDouble();
        const double qnPerSample = tempo / 60.0 / sampleRate;
        const double cpq = cyclesPerQuarter (random, tempo, sampleRate);

        Swinger swing;
        const bool swung = random.nextInt (3) != 0;

        if (swung)
        {
            // The amounts the main engine gives the swinger: 0.23 to 0.77, sometimes the centre.
            const double amount = random.nextInt (8) == 0 ? 0.5 : 0.23 + 0.54 * random.nextDouble();
            swing.setSwingDepthAndUpdateTable (amount);
            ASSERT_TRUE (swing.readsNonDecreasing()) << amount;
        }

        QmStepScanner scanner;
        WalkEverySample walk;
        double ppq = random.nextInt (4) == 0 ? 0.0 : 500.0 * random.nextDouble();
        bool landing = true;

        for (int b = 0; b < 40; ++b, ++totalBlocks)
        {
            const int n = random.nextInt (6) == 0 ? 1 + random.nextInt (8) : 1 + random.nextInt (4096);

            // Sometimes a block placed so that a step boundary falls exactly on a sample.
            if (random.nextInt (10) == 0)
            {
                const double stepQuarters = 1.0 / (16.0 * cpq);
                const double boundary = std::ceil (ppq / stepQuarters + 1.0) * stepQuarters;
                ppq = juce::jmax (0.0, boundary - (1 + random.nextInt (n)) * qnPerSample);
                landing = true;
            }

            QmStepScanner::Block block;
            block.ppq = ppq;
            block.qnPerSample = qnPerSample;
            block.cyclesPerQuarter = cpq;
            block.numSamples = n;
            block.landingSample = landing ? 0 : -1;

            if (random.nextInt (8) == 0 && ppq > 1.0)
            {
                block.wrapSample = random.nextInt (n);
                block.loopLength = juce::jmin (ppq, 0.25 + 16.0 * random.nextDouble());
                block.landingSample = block.wrapSample;
            }

            scanner.begin (block);
            walk.fill (block, swung ? &swing : nullptr);

            Starts expected, actual;
            bool asked = false;
            int from = 0;

            // Trigger notes split the scan; the state runs on across the pieces.
            for (int piece = random.nextInt (3); piece >= 0; --piece)
            {
                const int to = piece == 0 ? n : juce::jmin (n, from + random.nextInt (n + 1));
                walk.scan (from, to, expected);
                scanner.scan (from, to,
                              [&actual] (int sample, int step) { actual.emplace_back (sample, step); },
                              [&] { asked = true; return swung ? &swing : nullptr; });
                from = juce::jmax (from, to);
            }

            ASSERT_EQ (actual, expected) << "run " << run << " block " << b << " ppq " << ppq << " n " << n;
            ASSERT_EQ (scanner.getCurrentStep(), walk.currentStep) << "run " << run << " block " << b;

            blocksWithStarts += expected.empty() ? 0 : 1;
            blocksAskingForSwing += asked ? 1 : 0;

            ppq = block.wrapSample >= 0 ? ppq + n * qnPerSample - block.loopLength : ppq + n * qnPerSample;
            landing = random.nextInt (12) == 0;

            if (landing)
                ppq = 400.0 * random.nextDouble();
        }
    }

    // The scenarios really reach both ways: blocks without a possible step skip the swing.
    EXPECT_GT (blocksWithStarts, totalBlocks / 10);
    EXPECT_LT (blocksAskingForSwing, totalBlocks);
}

// Blocks that no step boundary can reach never ask for the swing, so the modulated shuffle
// is not even computed for them.
TEST (QmStepScanner, aBlockWithinOneStepDoesNotAskForTheSwing)
{
    QmStepScanner scanner;
    QmStepScanner::Block block;
    block.qnPerSample = 120.0 / 60.0 / 48000.0;
    block.cyclesPerQuarter = 0.25;   // "1/16": one cycle per bar
    block.numSamples = 512;

    int starts = 0;
    bool asked = false;
    const auto scanAt = [&] (double ppq, int landing)
    {
        block.ppq = ppq;
        block.landingSample = landing;
        asked = false;
        scanner.begin (block);
        scanner.scan (0, 512, [&] (int, int) { ++starts; }, [&] { asked = true; return nullptr; });
    };

    scanAt (0.0, 0);   // the start lands on step 0
    EXPECT_EQ (starts, 1);
    EXPECT_TRUE (asked);

    scanAt (0.1, -1);  // well inside step 0
    EXPECT_EQ (starts, 1);
    EXPECT_FALSE (asked);

    scanAt (0.245, -1);   // step 1 starts at 0.25 quarter notes, within this block
    EXPECT_EQ (starts, 2);
    EXPECT_TRUE (asked);
    EXPECT_EQ (scanner.getCurrentStep(), 1);
}

// The margin the scan allows the swing table: the table reads the exact warp of every
// depth the shuffle can give to well within it.
TEST (QmStepScanner, swingTablesStayNearTheExactWarp)
{
    double worst = 0.0;

    for (double amount = 0.23; amount <= 0.77; amount += 0.01)
    {
        Swinger swing;
        swing.setSwingDepthAndUpdateTable (amount);

        for (int i = 0; i <= 20000; ++i)
        {
            const double x = i / 20000.0;
            worst = juce::jmax (worst, std::abs (swing.processSample (x) - Swinger::warpFor (x, swing.getSwingDepth())));
        }
    }

    EXPECT_LT (worst, 0.001);
}
} // namespace
