#include "modulation/ModRateTables.h"

#include "params/QmParamLabels.h"

#include <algorithm>
#include <cmath>

namespace
{
    constexpr float dotted = 0.666667f;
    constexpr float triplet = 1.5f;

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

    // Steps per bar and factor of each note value; the dotted factor of these tables is
    // exactly 0.67. The names are the parameters' labels (QmParamLabels::noteValues).
    struct StepRateLaw
    {
        double stepsPerBar, factor;
    };

    template <size_t N>
    constexpr std::array<ModRateTables::StepLfoRate, N> namedFrom (size_t firstName, const std::array<StepRateLaw, N>& laws)
    {
        std::array<ModRateTables::StepLfoRate, N> rates {};

        for (size_t i = 0; i < N; ++i)
            rates[i] = { QmParamLabels::noteValues[firstName + i], laws[i].stepsPerBar, laws[i].factor };

        return rates;
    }

    constexpr auto master = namedFrom<(size_t) ModRateTables::numStepLfoRates> ((size_t) QmParamLabels::stepLfoSpeedOffset, {{
        { 32.0,    1.0 }, { 16.0,    1.5 }, { 32.0,   0.67 },
        { 16.0,    1.0 }, { 8.0,     1.5 }, { 16.0,   0.67 },
        { 8.0,     1.0 }, { 4.0,     1.5 }, { 8.0,    0.67 },
        { 4.0,     1.0 }, { 2.0,     1.5 }, { 4.0,    0.67 },
        { 2.0,     1.0 }, { 1.0,     1.5 }, { 2.0,    0.67 },
        { 1.0,     1.0 }, { 0.5,     1.5 }, { 1.0,    0.67 },
        { 0.5,     1.0 }, { 0.25,    1.5 }, { 0.5,    0.67 },
        { 0.25,    1.0 }, { 0.125,   1.0 }, { 0.0625, 1.0 },
        { 0.03125, 1.0 },
    }});

    constexpr auto perStep = namedFrom<(size_t) ModRateTables::numStepLfoRates> (0, {{
        { 64.0,  1.0 }, { 32.0,  1.5 }, { 64.0, 0.67 },
        { 32.0,  1.0 }, { 16.0,  1.5 }, { 32.0, 0.67 },
        { 16.0,  1.0 }, { 8.0,   1.5 }, { 16.0, 0.67 },
        { 8.0,   1.0 }, { 4.0,   1.5 }, { 8.0,  0.67 },
        { 4.0,   1.0 }, { 2.0,   1.5 }, { 4.0,  0.67 },
        { 2.0,   1.0 }, { 1.0,   1.5 }, { 2.0,  0.67 },
        { 1.0,   1.0 }, { 0.5,   1.5 }, { 1.0,  0.67 },
        { 0.5,   1.0 }, { 0.25,  1.5 }, { 0.5,  0.67 },
        { 0.25,  1.0 },
    }});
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
    return 1.0 / ((60.0 / usableBpm (bpm)) * 4.0 / rate.stepsPerBar) * rate.factor;
}
