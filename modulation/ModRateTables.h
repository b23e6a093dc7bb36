#pragma once

#include <array>
#include <cstddef>

// The rate laws and note-value tables of the modulation units, in one place: the 27
// tempo-synced rates that the LFO, probability LFO, sample-and-hold and envelope share,
// the free-rate laws, and the step LFO's master and per-step tables. The names are the
// texts the editor shows for the same index.
//
// Every function here is safe with any input: a value that is not finite reads as 0 and
// a tempo that is 0, negative or not finite as 120, so no division sees it.
class ModRateTables
{
public:
    static constexpr int numSyncedRates = 27;
    static constexpr int numStepLfoRates = 25;
    static constexpr float fallbackBpm = 120.0f;

    struct SyncedRate
    {
        const char* name;
        float bars;      // note length in bars
        float factor;    // 1 straight, 0.666667 dotted, 1.5 triplet
    };

    struct StepLfoRate
    {
        const char* name;
        double stepsPerBar;
        double factor;   // 1 straight, 0.67 dotted, 1.5 triplet
    };

    static const std::array<SyncedRate, (std::size_t) numSyncedRates>& syncedRates() noexcept;

    // Index 0..26 of a rate control 0..1: the integer part of value x 26.9999.
    static int syncedRateIndex (float value) noexcept;

    // Hz of the synced rate for a control value 0..1 at a tempo, in single precision.
    static float syncedRateHz (float value, float bpm) noexcept;

    // Free rate of the LFO and the sample-and-hold source: 0.01 Hz at 0 to 20 Hz at 1,
    // logarithmic.
    static float freeLfoRateHz (float value) noexcept;

    // Free rate of the sample-and-hold clock: 0.01 Hz at 0 to about 299 Hz at 1.
    static float freeSampleClockHz (float value) noexcept;

    // Free loop speed of the envelope: 0.01 Hz at 0 to 10 Hz at 1.
    static float freeEnvelopeHz (float value) noexcept;

    // Step LFO: the master step speed (by speed index 0..24) and the per-step rates
    // (by step rate index - 1, 0..24).
    static const std::array<StepLfoRate, (std::size_t) numStepLfoRates>& stepLfoMasterRates() noexcept;
    static const std::array<StepLfoRate, (std::size_t) numStepLfoRates>& stepLfoStepRates() noexcept;

    // Steps per second of a step LFO table entry at a tempo, in double precision.
    static double stepLfoRateHz (const StepLfoRate& rate, double bpm) noexcept;

    static float usableBpm (float bpm) noexcept;
    static double usableBpm (double bpm) noexcept;
};
