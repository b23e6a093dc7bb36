/*
 * Formats parameter values as the short texts shown beside controls. Most functions scale the
 * value, cut it to a whole number through truncatedForText or floored, and add a sign or unit. The
 * two cuts differ below zero, so they cannot be swapped freely. Fractional readouts go through
 * generalForm, and the exponential ones share padeExpLn20.
 */
#include "gui/logic/QmValueTexts.h"

#include "gui/logic/FxUnitShared.h"
#include "gui/logic/QmTextNumbers.h"
#include "params/QmParamLabels.h"

#include <charconv>
#include <cmath>

namespace
{
    using qm::texts::finiteOrZero;
    using qm::texts::truncatedForText;
    // Goes down, not toward zero: -0.5 gives -1, where plain truncation gives 0.
    int floored (double v) noexcept
    {
        return truncatedForText (std::floor (v));
    }

    // e^(ln 20 · v) by its fourth-order Padé form (19.98 at v = 1).
    double padeExpLn20 (double v) noexcept
    {
        // A value that is not finite counts as 0, which makes the quotient exactly 1.
        const double a = 2.995732273553991 * finiteOrZero (v);
        return (1680.0 + a * (840.0 + a * (180.0 + a * (20.0 + a))))
             / (1680.0 + a * (-840.0 + a * (180.0 + a * (-20.0 + a))));
    }

    // The plus depends on `sign`, not on the printed number; a minus comes from the number itself.
    juce::String plusWhenAbove (double sign, const juce::String& number)
    {
        return (sign > 0.0 ? "+" : "") + number;
    }
}

juce::String QmValueTexts::shuffle (double v)
{
    // Centred on 0.5: 0.75 gives 50 and reads "+50%", while 0.5 reads "0%".
    const double s = 200.0 * finiteOrZero (v) - 100.0;
    return plusWhenAbove (s, juce::String (floored (s))) + "%";
}

juce::String QmValueTexts::countFromOne (double v)
{
    return juce::String (truncatedForText (v) + 1);
}

juce::String QmValueTexts::whole (double v)
{
    return juce::String (truncatedForText (v));
}

juce::String QmValueTexts::velocity (double v)
{
    // Just under 128, so 1 reads "127" and the 128 steps are nearly equal in width.
    return juce::String (truncatedForText (v * 127.99999999));
}

juce::String QmValueTexts::gatePercent (double v)
{
    // Just under 101, so "100%" is reached slightly before the end of the knob.
    return juce::String (truncatedForText (v * 100.99999999)) + "%";
}

juce::String QmValueTexts::resetCount (double v)
{
    // Tests the value before truncation, so 0.5 reads "0" and not dashes.
    return finiteOrZero (v) == 0.0 ? juce::String ("----") : juce::String (truncatedForText (v));
}

juce::String QmValueTexts::semitones (double v)
{
    // Truncates, unlike the two readouts below: -0.5 reads "0st" here but "-1 st" in
    // transposeReadout.
    return plusWhenAbove (finiteOrZero (v), juce::String (truncatedForText (v))) + "st";
}

juce::String QmValueTexts::octaveRange (double v)
{
    return QmParamLabels::octaveRange (truncatedForText (v));
}

juce::String QmValueTexts::octaveReadout (double v)
{
    return plusWhenAbove (finiteOrZero (v), juce::String (floored (v))) + " oct";
}

juce::String QmValueTexts::transposeReadout (double v)
{
    return plusWhenAbove (finiteOrZero (v), juce::String (floored (v))) + " st";
}

juce::String QmValueTexts::clockDivision (double v)
{
    const auto& names = QmParamLabels::clockDivisions();
    // Limits the index to the list, so an out-of-range value shows the first or last name.
    return names[juce::jlimit (0, names.size() - 1, truncatedForText (v))];
}

juce::String QmValueTexts::euclidVelocity (double v)
{
    return juce::String (truncatedForText (v * 127.9999));
}

//==============================================================================
juce::String QmValueTexts::percent (double v)
{
    return juce::String (wholePercent (v)) + "%";
}

int QmValueTexts::wholePercent (double v)
{
    // The small addition makes up for binary fractions: 0.29 x 100 lands just below 29 and would
    // otherwise read 28.
    return floored (100.0 * finiteOrZero (v) + 0.0001);
}

juce::String QmValueTexts::noteRange (double v)
{
    return juce::String (floored (finiteOrZero (v) * 127.9));
}

juce::String QmValueTexts::controllerOutput (double v, double range, double minimum)
{
    // The minimum becomes a whole controller value first, and the range then scales what is left
    // up to 127. With minimum 0.5, range 1 and value 0.5 this is 63 + 64 x 0.5 = 95.
    const double m = std::floor (127.9999 * finiteOrZero (minimum));
    const double out = std::floor (m + finiteOrZero (range) * (127.0 - m) * finiteOrZero (v));
    return juce::String (juce::jlimit (0, 127, truncatedForText (out)));
}

juce::String QmValueTexts::pitchBendOutput (double v, double range)
{
    const double value = finiteOrZero (v);

    if (value == 0.0)
        return "0";

    // Full range and full value give "+8192"; range 0.5 with value -0.5 gives "-2048".
    return plusWhenAbove (value, juce::String (floored (finiteOrZero (range) * 8192.0 * value)));
}

juce::String QmValueTexts::rangeBox (double v)
{
    return "RNG " + juce::String (truncatedForText (v * 100.9)) + "%";
}

juce::String QmValueTexts::minimumBox (double v)
{
    return "Min  " + juce::String (truncatedForText (127.9 * v));
}

juce::String QmValueTexts::echoSyncedDelay (double v)
{
    // Counts from zero: 0 reads "1/16" and 3 reads "4/16".
    return juce::String (truncatedForText (v) + 1) + "/16";
}

juce::String QmValueTexts::echoFreeDelay (double v)
{
    // The exponential mapped onto 30..1000 ms in tenths of a millisecond.
    const double e = padeExpLn20 (v);
    // The factor is 9711 and not 9700 because the approximation stops at 19.98, short of 20. At 1
    // the sum is then just over 10000 tenths, which floors to 1000 ms.
    const double tenths = std::floor (300.0 + 9711.0 * (e - 1.0) / 19.0);
    return generalForm (tenths * 0.1) + "ms";
}

juce::String QmValueTexts::echoOffset (double v)
{
    const double value = finiteOrZero (v);
    // Cut to tenths: 0.5 gives 166.5, floored to 166, and reads "+16.6%".
    return plusWhenAbove (value, generalForm (std::floor (value * 33.3 * 10.0) * 0.1)) + "%";
}

juce::String QmValueTexts::lfoRate (double v, bool synced)
{
    if (synced)
        return FxUnitShared::getLfoSyncedRateDisp (finiteOrZero (v));

    const float x = (float) ((padeExpLn20 (v) - 1.0) / 19.0);
    // Counts hundredths of a hertz from 1 to 2000, so the text runs from 0.01 to 20. The 2002
    // makes up for the approximation's shortfall at the top.
    const float n = std::floor (x * 2002.0f + 1.0f);
    // Padding to five characters keeps the unit from moving as digits come and go.
    return generalForm ((double) (n * 0.01f)).paddedRight (' ', 5) + "Hz";
}

juce::String QmValueTexts::probRangeRate (double v)
{
    const double hz = 19.99 * finiteOrZero (v) + 0.01;
    // Narrowing before the floor lets a product a hair under a whole hundredth count as that
    // hundredth.
    return generalForm (std::floor ((float) (hz * 100.0)) * 0.01) + "Hz";
}

juce::String QmValueTexts::probRangePhase (double v)
{
    return juce::String (truncatedForText ((double) ((float) finiteOrZero (v) * 100.0f))).paddedLeft ('0', 3) + "%";
}

juce::String QmValueTexts::generalForm (double v)
{
    char buffer[32] {};
    // Adding 0 turns -0 into 0, so a value that floors to nothing never reads "-0".
    const auto result = std::to_chars (buffer, buffer + sizeof (buffer) - 1, finiteOrZero (v) + 0.0,
                                       std::chars_format::general, 6);
    // std::to_chars writes no terminator, so the length comes from the returned end pointer. Six
    // significant digits with sign and exponent fit easily in the buffer.
    return juce::String (buffer, static_cast<size_t> (result.ptr - buffer));
}
