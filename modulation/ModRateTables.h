#pragma once

#include <algorithm>
#include <array>
#include <cmath>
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

    // The laws below exist in the sample type of each modulation instance: constants of
    // the sample type are taken in that type (so 26.9999 and the logarithms differ in the
    // last digits between float and double), while the note factors stay the float
    // literals they are.

    // Index 0..26 of a rate control 0..1: the integer part of value x 26.9999.
    template <typename T>
    static int syncedRateIndex (T value) noexcept
    {
        return std::clamp (static_cast<int> (usableControl (value) * T (26.9999)), 0, numSyncedRates - 1);
    }

    // Hz of the synced rate for a control value 0..1 at a tempo.
    template <typename T>
    static T syncedRateHz (T value, T bpm) noexcept
    {
        const T bar = (T (60) / usableBpm (bpm)) * T (4);
        const auto& r = syncedRates()[(std::size_t) syncedRateIndex (value)];
        return T (1) / (bar * T (r.bars)) * T (r.factor);
    }

    // Free rate of the LFO and the sample-and-hold source: 0.01 Hz at 0 to 20 Hz at 1,
    // logarithmic.
    template <typename T>
    static T freeLfoRateHz (T value) noexcept            { return logLaw (value, LogsOf<T>::lfoSpan); }

    // Free rate of the sample-and-hold clock: 0.01 Hz at 0 to about 299 Hz at 1.
    template <typename T>
    static T freeSampleClockHz (T value) noexcept        { return logLaw (value, LogsOf<T>::sampleClockSpan); }

    // Free loop speed of the envelope: 0.01 Hz at 0 to 10 Hz at 1.
    template <typename T>
    static T freeEnvelopeHz (T value) noexcept           { return logLaw (value, LogsOf<T>::envelopeSpan); }

    // Step LFO: the master step speed (by speed index 0..24) and the per-step rates
    // (by step rate index - 1, 0..24).
    static const std::array<StepLfoRate, (std::size_t) numStepLfoRates>& stepLfoMasterRates() noexcept;
    static const std::array<StepLfoRate, (std::size_t) numStepLfoRates>& stepLfoStepRates() noexcept;

    // Steps per second of a step LFO table entry at a tempo, in double precision.
    static double stepLfoRateHz (const StepLfoRate& rate, double bpm) noexcept;

    // A tempo that is 0, negative or not finite reads as 120.
    template <typename T>
    static T usableBpm (T bpm) noexcept
    {
        return std::isfinite (bpm) && bpm > T (0) ? bpm : T (fallbackBpm);
    }

private:
    // ln (top / 0.01) and ln 0.01 of the free laws, both taken in double from the ends in
    // the sample type: in float the end 0.01 is 0.0099999998, so the digits differ.
    template <typename T>
    struct LogsOf;

    template <typename T>
    static T usableControl (T value) noexcept
    {
        return std::isfinite (value) ? std::clamp (value, T (0), T (1)) : T (0);
    }

    // exp (value x span - ln 0.01 magnitude), in double, returned in the sample type.
    template <typename T>
    static T logLaw (T value, double span) noexcept
    {
        return static_cast<T> (std::exp (span * static_cast<double> (usableControl (value)) - LogsOf<T>::lowest));
    }
};

template <>
struct ModRateTables::LogsOf<float>
{
    static constexpr double lowest = 4.605170208339834;            // -ln 0.01f
    static constexpr double lfoSpan = 7.600902481893824;           // ln 20 - ln 0.01f
    static constexpr double sampleClockSpan = 10.305613781730521;  // ln 299 - ln 0.01f
    static constexpr double envelopeSpan = 6.9077553013338795;     // ln 10 - ln 0.01f
};

template <>
struct ModRateTables::LogsOf<double>
{
    static constexpr double lowest = 4.605170185988091;            // ln 100
    static constexpr double lfoSpan = 7.600902459542082;           // ln 2000
    static constexpr double sampleClockSpan = 10.305613759378778;  // ln 29900
    static constexpr double envelopeSpan = 6.907755278982137;      // ln 1000
};
