/*
 * Checks the conversion of control values and tempo into Hz against values worked out from note
 * lengths. The synced table runs from slow to fast and is picked by a control of 0..1, while the
 * step LFO tables begin with their short notes and store steps per bar with a factor. The free
 * rates are sweeps that need no tempo. The conversions are called directly, without processing any
 * audio.
 */
#include "modulation/ModRateTables.h"
#include "modulation/QmMod2_EngineBase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
// Hz at 120 BPM for each of the 27 synced rates, from the note length in bars and the
// dotted (0.666667) or triplet (1.5) factor.
struct SyncedCase
{
    const char* name;
    double bars;
    double factor;
};

// A dotted note lasts 1.5 times as long, so its rate is about 2/3 of the plain one; a triplet
// lasts 2/3 as long, hence 1.5.
constexpr double dotted = 0.666667;

const SyncedCase syncedCases[] = {
    { "16/1", 16, 1 },          { "8/1", 8, 1 },            { "4/1", 4, 1 },
    { "2/1D", 2, dotted },      { "4/1T", 4, 1.5 },         { "2/1", 2, 1 },
    { "1/1D", 1, dotted },      { "2/1T", 2, 1.5 },         { "1/1", 1, 1 },
    { "1/2D", 0.5, dotted },    { "1/1T", 1, 1.5 },         { "1/2", 0.5, 1 },
    { "1/4D", 0.25, dotted },   { "1/2T", 0.5, 1.5 },       { "1/4", 0.25, 1 },
    { "1/8D", 0.125, dotted },  { "1/4T", 0.25, 1.5 },      { "1/8", 0.125, 1 },
    { "1/16D", 0.0625, dotted },{ "1/8T", 0.125, 1.5 },     { "1/16", 0.0625, 1 },
    { "1/32D", 1.0 / 32, dotted }, { "1/16T", 0.0625, 1.5 }, { "1/32", 1.0 / 32, 1 },
    { "1/64D", 1.0 / 64, dotted }, { "1/32T", 1.0 / 32, 1.5 }, { "1/64", 1.0 / 64, 1 },
};

TEST (SyncedRates, everyIndexHasItsNoteValueAndName)
{
    const auto& table = ModRateTables::syncedRates();

    for (int k = 0; k < ModRateTables::numSyncedRates; ++k)
    {
        const auto& c = syncedCases[k];
        // The middle of index k's stretch of the control 0..1.
        const float value = ((float) k + 0.5f) / 26.9999f;
        // A bar of four quarter notes lasts 2 s at 120 BPM, so "1/4D" gives 1 / (2 * 0.25) *
        // 0.666667 = 1.333334 Hz.
        const double expected = 1.0 / (2.0 * c.bars) * c.factor;

        // Compares the characters; EXPECT_EQ on two char pointers would compare addresses.
        EXPECT_STREQ (table[(size_t) k].name, c.name);
        EXPECT_EQ (ModRateTables::syncedRateIndex (value), k);
        EXPECT_NEAR (ModRateTables::syncedRateHz (value, 120.0f), expected, expected * 1.0e-6) << c.name;
    }
}

TEST (SyncedRates, workedValues)
{
    QmMod2_EngineBase<float> base;

    // 0.5 * 26.9999 = 13.49995 is cut to index 13, "1/2T". A scale just under 27 keeps the
    // control's top value at index 26, the last entry.
    EXPECT_NEAR (base.getSyncedLfoRate (0.5f, 120.0f), 1.5f, 1.0e-6f);          // "1/2T"
    EXPECT_NEAR (base.getSyncedLfoRate (1.0f, 120.0f), 32.0f, 1.0e-5f);         // "1/64"
    // At 60 BPM a bar lasts 4 s, so sixteen bars take 64 s.
    EXPECT_NEAR (base.getSyncedLfoRate (0.0f, 60.0f), 1.0f / 64.0f, 1.0e-8f);   // "16/1"
    EXPECT_NEAR (base.getSyncedLfoRate (8.5f / 26.9999f, 120.0f), 0.5f, 1.0e-7f);   // "1/1"
    EXPECT_NEAR (base.getSyncedLfoRate (20.5f / 26.9999f, 120.0f), 8.0f, 1.0e-6f);  // "1/16"
}

TEST (SyncedRates, unusableTempoAndValueNeverReachADivision)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const float at120 = ModRateTables::syncedRateHz (0.5f, 120.0f);

    // Unusable tempos count as 120 BPM, so the result must be the identical float, not just a
    // close one.
    for (float tempo : { 0.0f, -30.0f, nan, inf, -inf })
        EXPECT_EQ (ModRateTables::syncedRateHz (0.5f, tempo), at120) << tempo;

    // NaN fails every ordered comparison, and converting it to an integer is undefined in C++, so
    // it has to be caught before the index is formed.
    EXPECT_EQ (ModRateTables::syncedRateIndex (nan), 0);
    EXPECT_EQ (ModRateTables::syncedRateIndex (-3.0f), 0);
    EXPECT_EQ (ModRateTables::syncedRateIndex (7.0f), 26);
    EXPECT_TRUE (std::isfinite (ModRateTables::stepLfoRateHz (ModRateTables::stepLfoMasterRates()[0], 0.0)));
}

TEST (FreeRates, logarithmicSweeps)
{
    EXPECT_NEAR (ModRateTables::freeLfoRateHz (0.0f), 0.01f, 1.0e-7f);
    // Halfway along a logarithmic sweep lies the geometric mean of its ends: sqrt (0.01 * 20) =
    // 0.447 here, and sqrt (0.01 * 10) = 0.316 for the envelope below.
    EXPECT_NEAR (ModRateTables::freeLfoRateHz (0.5f), 0.4472136f, 1.0e-5f);
    EXPECT_NEAR (ModRateTables::freeLfoRateHz (1.0f), 20.0f, 1.0e-4f);
    EXPECT_NEAR (QmMod2_EngineBase<float>::getFreeLfoRate (1.0f), 20.0f, 1.0e-4f);

    EXPECT_NEAR (ModRateTables::freeSampleClockHz (0.0f), 0.01f, 1.0e-7f);
    EXPECT_NEAR (ModRateTables::freeSampleClockHz (1.0f), 299.0f, 0.5f);

    EXPECT_NEAR (ModRateTables::freeEnvelopeHz (0.0f), 0.01f, 1.0e-7f);
    EXPECT_NEAR (ModRateTables::freeEnvelopeHz (0.5f), 0.3162278f, 1.0e-5f);
    EXPECT_NEAR (ModRateTables::freeEnvelopeHz (1.0f), 10.0f, 1.0e-4f);
}

TEST (StepLfoRates, tablesGiveStepsPerSecond)
{
    const auto& master = ModRateTables::stepLfoMasterRates();
    const auto& step = ModRateTables::stepLfoStepRates();

    EXPECT_STREQ (master[9].name, "1/4");
    // Steps per second are steps per bar times factor times tempo / 240: four steps per bar at 120
    // BPM give 2.
    EXPECT_NEAR (ModRateTables::stepLfoRateHz (master[9], 120.0), 2.0, 1.0e-12);
    EXPECT_NEAR (ModRateTables::stepLfoRateHz (master[15], 120.0), 0.5, 1.0e-12);    // "1/1"
    // The dotted factor in this table is 0.67, not 0.666667: 32 * 0.67 / 2 = 10.72.
    EXPECT_NEAR (ModRateTables::stepLfoRateHz (master[2], 120.0), 10.72, 1.0e-9);    // "1/32D"
    // One step lasts 64 s here, which is 32 bars.
    EXPECT_NEAR (ModRateTables::stepLfoRateHz (master[24], 120.0), 1.0 / 64.0, 1.0e-12);

    EXPECT_STREQ (step[0].name, "1/64");
    EXPECT_STREQ (step[24].name, "4/1");
    EXPECT_NEAR (ModRateTables::stepLfoRateHz (step[9], 120.0), 4.0, 1.0e-12);       // "1/8"

    // Each step-table entry is twice as fast as the master entry of the same index, up
    // to where the master table switches to long note values.
    for (size_t i = 0; i < 22; ++i)
        EXPECT_NEAR (step[i].stepsPerBar * step[i].factor, 2.0 * master[i].stepsPerBar * master[i].factor, 1.0e-12) << i;
}
} // namespace
