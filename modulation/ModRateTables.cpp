/*
 * Holds the note-value tables behind the tempo-synced rates and turns step LFO entries into Hz.
 * The synced table is written out by hand, while the two step LFO tables are parsed at compile
 * time from the label texts, so names and rates cannot drift apart. The accessors return
 * references to constants that live as long as the program.
 */
#include "modulation/ModRateTables.h"

#include "params/QmParamLabels.h"

#include <algorithm>
#include <cmath>

namespace
{
    constexpr float dotted = 0.666667f;
    constexpr float triplet = 1.5f;

    // Ordered by rising rate, so a higher control value gives a faster one. At 120 BPM a bar lasts
    // 2 s: "1/4D" gives 1 / (2 x 0.25) x 0.666667 = 1.33 Hz, "1/4" 2 Hz, "1/8D" 2.67 Hz and "1/4T"
    // 3 Hz.
    constexpr std::array<ModRateTables::SyncedRate, (size_t) ModRateTables::numSyncedRates> synced {{
        { "16/1",  16.0f,        1.0f },
        { "8/1",   8.0f,         1.0f },
        { "4/1",   4.0f,         1.0f },
        { "2/1D",  2.0f,         dotted },
        { "4/1T",  4.0f,         triplet },
        { "2/1",   2.0f,         1.0f },
        { "1/1D",  1.0f,         dotted },
        { "2/1T",  2.0f,         triplet },
        { "1/1",   1.0f,         1.0f },
        { "1/2D",  0.5f,         dotted },
        { "1/1T",  1.0f,         triplet },
        { "1/2",   0.5f,         1.0f },
        { "1/4D",  0.25f,        dotted },
        { "1/2T",  0.5f,         triplet },
        { "1/4",   0.25f,        1.0f },
        { "1/8D",  0.125f,       dotted },
        { "1/4T",  0.25f,        triplet },
        { "1/8",   0.125f,       1.0f },
        { "1/16D", 0.0625f,      dotted },
        { "1/8T",  0.125f,       triplet },
        { "1/16",  0.0625f,      1.0f },
        { "1/32D", 0.03125f,     dotted },
        { "1/16T", 0.0625f,      triplet },
        { "1/32",  0.03125f,     1.0f },
        { "1/64D", 0.015625f,    dotted },
        { "1/32T", 0.03125f,     triplet },
        { "1/64",  0.015625f,    1.0f },
    }};

    // A note value's steps per bar and factor follow from its name (QmParamLabels::noteValues):
    // "1/16T" is 16 steps a bar at the triplet factor, "2/1" half a step a bar. The dotted
    // factor of these tables is exactly 0.67.
    constexpr ModRateTables::StepLfoRate stepRateNamed (const char* name)
    {
        double bars = 0.0, division = 0.0;
        const char* p = name;

        // The name needs a '/' and a bar count above 0. Both tables are constexpr, so a label
        // without them stops the build instead of failing at run time.
        while (*p != '/')
            bars = bars * 10.0 + (*p++ - '0');

        for (++p; *p >= '0' && *p <= '9'; ++p)
            division = division * 10.0 + (*p - '0');

        return { name, division / bars, *p == 'T' ? 1.5 : *p == 'D' ? 0.67 : 1.0 };
    }

    constexpr auto stepRatesFrom (size_t firstName)
    {
        std::array<ModRateTables::StepLfoRate, (size_t) ModRateTables::numStepLfoRates> rates {};

        for (size_t i = 0; i < rates.size(); ++i)
            rates[i] = stepRateNamed (QmParamLabels::noteValues[firstName + i]);

        return rates;
    }

    // The two tables are windows of 25 names into the same label list, starting at different
    // offsets.
    constexpr auto master = stepRatesFrom ((size_t) QmParamLabels::stepLfoSpeedOffset);
    constexpr auto perStep = stepRatesFrom (0);
}

const std::array<ModRateTables::SyncedRate, (size_t) ModRateTables::numSyncedRates>& ModRateTables::syncedRates() noexcept
{
    return synced;
}

const std::array<ModRateTables::StepLfoRate, (size_t) ModRateTables::numStepLfoRates>& ModRateTables::stepLfoMasterRates() noexcept
{
    return master;
}

const std::array<ModRateTables::StepLfoRate, (size_t) ModRateTables::numStepLfoRates>& ModRateTables::stepLfoStepRates() noexcept
{
    return perStep;
}

double ModRateTables::stepLfoRateHz (const StepLfoRate& rate, double bpm) noexcept
{
    // Seconds per bar, divided into steps, then inverted: "1/16T" at 120 BPM is 2 s / 16 = 0.125
    // s, so 8 Hz, times 1.5 gives 12 steps per second.
    return 1.0 / ((60.0 / usableBpm (bpm)) * 4.0 / rate.stepsPerBar) * rate.factor;
}
