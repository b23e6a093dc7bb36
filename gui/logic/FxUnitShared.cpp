/*
 * Turns normalised values into display texts. Named settings scale the value to just under the
 * table's length, cut it to a whole index and read the name there; free times and rates follow an
 * exponential curve and are cut to whole display steps. The two lookup helpers differ only outside
 * the table: one gives an empty text, the other an end entry.
 */
#include "gui/logic/FxUnitShared.h"

#include <array>
#include <cmath>

namespace
{
constexpr std::array<const char*, 22> syncedDelayNames {
    "1/1", "1/2D", "1/1T", "1/2", "1/4D", "1/2T", "1/4", "1/8D", "1/4T", "1/8", "1/16D",
    "1/8T", "1/16", "1/32D", "1/16T", "1/32", "1/64D", "1/32T", "1/64", "1/128D", "1/64T", "1/128"
};

constexpr std::array<const char*, 27> syncedRateNames {
    "16/1", "8/1", "4/1", "2/1D", "4/1T", "2/1", "1/1D", "2/1T", "1/1", "1/2D", "1/1T", "1/2", "1/4D", "1/2T",
    "1/4", "1/8D", "1/4T", "1/8", "1/16D", "1/8T", "1/16", "1/32D", "1/16T", "1/32", "1/64D", "1/32T", "1/64"
};

constexpr std::array<const char*, 12> tapPatterns {
    "o x x x", "x o x x", "x x o x", "x x x o", "o o x x", "x o o x",
    "x x o o", "o x o x", "x o x o", "o o o x", "x o o o", "o o o o"
};

constexpr std::array<const char*, 10> vowels { "A", "a", "ae", "E", "e", "i", "I", "o", "U", "u" };

template <size_t N>
juce::String entryOrEmpty (const std::array<const char*, N>& names, double index)
{
    // Also catches NaN, which fails both comparisons.
    if (! (index >= 0.0 && index < (double) N))
        return {};

    return names[(size_t) index];
}

template <size_t N>
juce::String clampedEntry (const std::array<const char*, N>& names, double index)
{
    // The limit below does not stop NaN, and casting NaN to an index is undefined. Infinities also
    // read the first entry.
    if (! std::isfinite (index))
        index = 0.0;

    return names[(size_t) juce::jlimit (0.0, (double) (N - 1), index)];
}
} // namespace

FxUnitShared::FxUnitShared()
    : centreSnapNames { "Oct", "TP", "Shift", "PB", "Shuffle", "P-Shift", "Clk Mul" }
{
}

juce::String FxUnitShared::getSyncedDelayTImeDisp (double value)
{
    // With 21.9999 instead of 22, value 1 stays at 21 and reads entry 0. The table runs from long
    // to short, hence the subtraction: 0.5 gives k = 10 and entry 11, "1/8T".
    const auto k = std::floor ((float) value * 21.9999f);
    return entryOrEmpty (syncedDelayNames, 21.0 - (double) k);
}

juce::String FxUnitShared::getDelayTimeDisp (double value, bool synced) const
{
    if (synced)
        return getSyncedDelayTImeDisp (value);

    // e^c by its [4/4] Pade approximation: 30 ms (ln (1000/30) below 1 s) to 1000 ms.
    constexpr double range = 3.5065579196717236;
    const auto c = (double) (float) value * range - range;
    const auto r = ((((c + 20.0) * c + 180.0) * c + 840.0) * c + 1680.0)
                 / ((((c - 20.0) * c + 180.0) * c - 840.0) * c + 1680.0);
    // r is a fraction of one second, so r · 10000 counts tenths of a millisecond.
    const auto tenths = std::floor ((float) (r * 10000.0));

    return juce::String (tenths * 0.1) + " ms";
}

juce::String FxUnitShared::getLfoSyncedRateDisp (double value)
{
    // 0.5 gives 13.49995, cut to 13, "1/2T".
    return entryOrEmpty (syncedRateNames, std::trunc (value * 26.9999));
}

juce::String FxUnitShared::getLfoSyncedRateName (double value)
{
    return clampedEntry (syncedRateNames, std::trunc (value * 26.9999));
}

juce::String FxUnitShared::getLfoRateDisp (double value, bool synced) const
{
    if (synced)
        return getLfoSyncedRateDisp (value);

    // 0.01 Hz to 20 Hz: e^(v ln 2000 + ln 0.01).
    const auto hz = std::exp ((double) (float) value * 7.600902481893824 - 4.605170208339834);
    // At value 0 the product is about 9.9999998; the cast to float rounds it to 10, so the text
    // shows 0.01 and not 0.009.
    const auto thousandths = std::trunc ((float) (hz * 1000.0));

    return juce::String (thousandths * 0.001) + " Hz";
}

juce::String FxUnitShared::getTapModeDisp (double value)
{
    return clampedEntry (tapPatterns, std::trunc (value * 11.9999));
}

juce::String FxUnitShared::getVowelDisp (double value)
{
    return clampedEntry (vowels, std::floor (value * 9.999999));
}
