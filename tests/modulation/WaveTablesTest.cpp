/*
 * Checks the wave functions three ways: evaluated directly, through the functions the shared
 * handler gives out, and as read from 128-point tables. A mistake can thus be placed in the
 * formula, the handout or the interpolation. The remaining tests cover QmMod_LookupTable, which
 * spreads its points evenly over 0..1 and keeps one guard entry after the last. Its size is set
 * first and its values after that, and the way the values arrive decides what the guard holds.
 */
#include "AllocationCounter.h"
#include "modulation/QmMod_LookupTable.h"
#include "modulation/qmWavetableHandler.h"

#include <gtest/gtest.h>
#include <juce_dsp/juce_dsp.h>

namespace
{
struct WaveCase
{
    int function;
    float x;
    float expected;
    // Zero demands the identical float.
    float tolerance;
};

TEST (WaveFunctions, workedValuesHold)
{
    // Some cases pin down which side of an edge a point belongs to: function 15 is still 0 at 0.5
    // itself and is 1 at 0.51.
    const WaveCase cases[] = {
        { 1, 0.0f, 0.0f, 1.0e-6f },       { 1, 0.25f, 0.42f, 1.0e-6f },     { 1, 0.5f, 1.0f, 1.0e-6f },
        { 2, 0.0f, 1.0f, 1.0e-6f },       { 2, 0.5f, 0.0f, 1.0e-6f },
        { 3, 0.25f, 0.5f, 0.0f },         { 3, 0.75f, 0.5f, 0.0f },         { 4, 0.0f, 1.0f, 0.0f },
        { 4, 0.5f, 0.0f, 0.0f },          { 5, 0.5f, 1.0f, 0.0f },          { 6, 1.0f, 0.0f, 0.0f },
        { 7, 0.3f, 0.3f, 0.0f },          { 8, 0.25f, 0.0718f, 1.0e-4f },   { 8, 0.5f, 0.5f, 1.0e-6f },
        { 9, 0.25f, 0.5944f, 1.0e-4f },   { 9, 0.5f, 0.5f, 1.0e-5f },       { 9, 0.75f, 0.4056f, 1.0e-4f },
        { 9, 1.0f, 1.0f, 1.0e-5f },       { 10, 0.3f, 0.7f, 1.0e-7f },      { 11, 0.25f, 0.9282f, 1.0e-4f },
        { 12, 0.5f, 0.9375f, 1.0e-7f },   { 13, 0.35f, 0.65f, 1.0e-5f },    { 13, 0.5f, 0.5f, 1.0e-6f },
        { 13, 1.0f, 1.0f, 1.0e-5f },      { 14, 0.2f, 0.628572f, 1.0e-5f }, { 14, 0.5f, 0.5f, 0.0f },
        { 15, 0.5f, 0.0f, 0.0f },         { 15, 0.51f, 1.0f, 0.0f },        { 16, 0.5f, 1.0f, 0.0f },
        { 17, 0.7f, 1.0f, 0.0f },         { 18, 0.5f, 0.5f, 0.0f },         { 18, 0.9f, 1.0f, 0.0f },
        { 19, 0.3f, 0.333333f, 0.0f },    { 19, 0.7f, 0.666666f, 0.0f },
    };

    for (const auto& c : cases)
        EXPECT_NEAR (qmWavetableHandler::evaluate (c.function, c.x), c.expected, c.tolerance)
            << "function " << c.function << " at " << c.x;
}

TEST (WaveFunctions, everyFunctionStaysWithinZeroToOne)
{
    for (int k = 1; k <= qmWavetableHandler::numFunctions; ++k)
        for (int i = 0; i <= 1000; ++i)
        {
            const float y = qmWavetableHandler::evaluate (k, (float) i / 1000.0f);
            // The small margin on both sides allows for float rounding at the ends of the range.
            EXPECT_GE (y, -1.0e-6f) << "function " << k;
            EXPECT_LE (y, 1.0f + 1.0e-6f) << "function " << k;
        }
}

TEST (WaveFunctions, handlerFunctionMatchesDirectEvaluation)
{
    // JUCE shares one handler among the pointers alive at the same time and deletes it with the
    // last of them.
    juce::SharedResourcePointer<qmWavetableHandler> handler;

    // Starts one below the first function number and ends one above the last, so unknown numbers
    // must also yield a callable function.
    for (int k = 0; k <= qmWavetableHandler::numFunctions + 1; ++k)
    {
        const auto f = handler->getWavetableFunc (k);
        EXPECT_EQ (f (0.3f), qmWavetableHandler::evaluate (k, 0.3f));
    }

    EXPECT_EQ (qmWavetableHandler::evaluate (0, 0.5f), 0.0f);
    EXPECT_EQ (qmWavetableHandler::evaluate (20, 0.5f), 0.0f);
}

TEST (WaveTables, tablesInterpolateBetweenTheir128Points)
{
    juce::SharedResourcePointer<qmWavetableHandler> handler;
    const auto readTable = [&handler] (int k, float x)
    {
        juce::dsp::LookupTableTransform<float> t;
        // 128 points leave 127 intervals, so point i sits at i / 127. The unchecked read below
        // does not limit x, so callers must stay within 0..1.
        t.initialise (handler->getWavetableFunc (k), 0.0f, 1.0f, 128);
        return t.processSampleUnchecked (x);
    };

    // Phase 0.5 lies halfway between points 63 and 64: a square step becomes a ramp one
    // table interval wide, and the peaks are never quite reached there.
    EXPECT_NEAR (readTable (15, 0.5f), 0.5f, 1.0e-6f);
    // Point 63 lies at 63 / 127 = 0.49606, where the rising side 2x gives 0.992126. Point 64
    // mirrors it, so the value halfway between them is the same.
    EXPECT_NEAR (readTable (3, 0.5f), 0.992126f, 1.0e-5f);
    EXPECT_NEAR (readTable (1, 0.5f), 0.9998f, 1.0e-4f);
    EXPECT_NEAR (readTable (7, 1.0f), 1.0f, 1.0e-6f);
}

TEST (QmModLookupTable, envelopeSizedTableReadsWithGuard)
{

    QmMod_LookupTable<float> table;
    EXPECT_FALSE (table.isInitialised());
    EXPECT_EQ (table.getNumPoints(), 0);

    table.initialise (1024);
    EXPECT_EQ (table.getNumPoints(), 1024);
    // The scale is the number of points less one, so that phase 1 lands on the last point, 1023.
    EXPECT_EQ (table.getScale(), 1023.0f);

    juce::Array<float> values;

    // The pattern makes the first value 0 and the last 0.1 (1023 % 7 = 1), so the checks below can
    // tell which of them the guard copied.
    for (int i = 0; i < 1024; ++i)
        values.add ((float) (i % 7) * 0.1f);

    table.setTableFromArray (values);

    EXPECT_EQ (table.getNumPoints(), 1024);
    // Filling from an array sets the guard to the first value, as for a loop that runs on into its
    // start.
    EXPECT_EQ (table.getEntry (1024), values[0]);
    EXPECT_EQ (table.getUnchecked (1.0f), values[1023]);
    // 0.5 * 1023 = 511.5, halfway between entries 511 and 512, which hold 0 and 0.1.
    EXPECT_NEAR (table.getUnchecked (0.5f), 0.5f * (values[511] + values[512]), 1.0e-6f);
    // Unlike getUnchecked, get has to cope with input outside 0..1: 2 reads the last point and NaN
    // the first.
    EXPECT_EQ (table.get (2.0f), values[1023]);
    EXPECT_EQ (table.get (std::numeric_limits<float>::quiet_NaN()), values[0]);
}

TEST (QmModLookupTable, initialiseKeepsValuesAndSetsGuardFromLastPoint)
{
    QmMod_LookupTable<float> table;
    table.initialise (4);
    table.setTableValues (2, 5.0f);
    table.setTableValues (3, 7.0f);
    table.setTableValues (99, 1.0f);   // ignored
    // Here the guard takes the last point's value, 7, and not the first point's as after an array
    // fill.
    table.prepare();
    EXPECT_EQ (table.getEntry (4), 7.0f);

    // Growing keeps the old entries and renews the guard and scale without another call to
    // prepare.
    table.initialise (6);
    EXPECT_EQ (table.getEntry (2), 5.0f);
    EXPECT_EQ (table.getEntry (6), table.getEntry (5));
    EXPECT_EQ (table.getScale(), 5.0f);
}

TEST (QmModLookupTable, refillOfSameSizeDoesNotAllocate)
{
    QmMod_LookupTable<float> table;
    table.initialise (1024);
    std::vector<float> values (1024, 0.25f);

    // Created after the table and the source vector, so their own allocations stay out of the
    // count. The refill has to reuse the storage made by initialise.
    qmtest::AllocationCounter counter;
    table.setTableFromArray (values.data(), 1024);
    EXPECT_EQ (counter.count(), 0u);
}
} // namespace
