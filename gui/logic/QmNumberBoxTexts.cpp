/*
 * Picks a text format by comparing the box's component name with fixed strings, then formats the
 * slider value. Values are made finite first and then cut down to the shown precision, not rounded
 * to nearest. Several steps narrow to single precision before cutting, which decides the digit
 * shown at a boundary, so the order of cast and floor matters. Unknown names get a percentage in
 * numberBox, but the bare name in the two modulation functions.
 */
#include "gui/logic/QmNumberBoxTexts.h"

#include "gui/logic/FxUnitShared.h"
#include "gui/logic/QmValueTexts.h"
#include "gui/logic/QmTextNumbers.h"

#include <cmath>

namespace
{
using qm::texts::finiteOrZero;
using qm::texts::truncatedForText;

// A rate in hertz shown to the thousandth, cut rather than rounded; `thousandths` already
// holds the single-precision hundredfold the box works from.
juce::String thousandthsOfHertz (float thousandths)
{
    // Larger magnitudes hold no fraction a truncation could remove.
    if (std::abs (thousandths) < 8388608.0f)
        thousandths = std::trunc (thousandths);

    // The division back to hertz also stays in single precision; generalForm then hides the
    // leftover binary digits by keeping six significant ones.
    return QmValueTexts::generalForm ((double) (thousandths * 0.001f));
}

// 0.01 Hz at 0 to 0.01 x e^span Hz at 1, on an exponential scale.
double exponentialRate (double value, double logSpan, double logHundred)
{
    // Subtracting ln 100 scales the result by 0.01. With a span of ln 2000, value 0 gives 0.01 and
    // value 1 gives 20.
    return std::exp (value * logSpan - logHundred);
}

juce::String signedPadded (int whole)
{
    // Zero gets no sign, so it reads "000"; -7 reads "-007".
    const auto sign = whole > 0 ? "+" : (whole < 0 ? "-" : "");
    return sign + juce::String (std::abs (whole)).paddedLeft ('0', 3);
}
} // namespace

std::optional<juce::String> QmNumberBoxTexts::numberBox (const juce::String& name, double value, const juce::String&)
{
    const double f = (double) (float) finiteOrZero (value);
    // Taken from the unnarrowed value, so it agrees with the other percent texts.
    const auto percent = juce::String (QmValueTexts::wholePercent (value));

    if (name == "PitchShift")
        return QmValueTexts::semitones (f);

    if (name == "VeloRatio")
        return "x" + percent;

    if (name == "Range")
        return percent;

    // The factor stays just under 128, so 1 gives 127 and not 128; 0.5 gives 63.99995, shown as
    // "63".
    if (name == "Velo")
        return juce::String (truncatedForText ((double) ((float) f * 127.9999f)));

    if (name == "Oct")
        return (f > 0.5 ? "+" : "") + juce::String (truncatedForText (f));

    // No text is different from an empty text: it tells the caller to keep the slider's own.
    if (name == "Clock" || name == "Chainer Size" || name == "Chainer StepInc" || name == "RecLeng")
        return std::nullopt;

    return percent + "%";
}

float QmNumberBoxTexts::numberBoxHeight (const juce::String& name)
{
    if (name == "Velo" || name == "Gate" || name == "Clock" || name == "Chainer Size" || name == "Chainer StepInc"
        || name == "RecLeng")
        return 0.7f;

    if (name == "Oct")
        return 0.79f;

    return 0.6f;
}

juce::String QmNumberBoxTexts::chainerStep (double value)
{
    // The limit is applied after adding 1, so both 11 and 12 read "12".
    return juce::String (juce::jmin (truncatedForText ((double) (float) finiteOrZero (value)) + 1, 12));
}

juce::String QmNumberBoxTexts::smoothing (double value)
{
    // Floor comes before the sign is dropped: -0.5 gives -50 and reads "050 %".
    const double u = std::floor (100.0 * finiteOrZero (value));
    return QmValueTexts::generalForm (std::abs (u)).paddedLeft ('0', 3) + " %";
}

juce::String QmNumberBoxTexts::modulationBox (const juce::String& name, double value, const juce::String& suffix)
{
    const double v = finiteOrZero (value);
    constexpr double logHundred = 4.605170185988091;

    if (name == "LFO Rate" || name == "Rate" || name == "SAH Rate")
    {
        if (suffix != "nosync")
            return FxUnitShared::getLfoSyncedRateName (v);

        // The spans are ln 30000 and ln 2000, the ratios of the highest to the lowest rate. At 0.5
        // the smaller one gives 0.01 x sqrt(2000) = 0.4472, cut to "0.447Hz".
        const double logSpan = name == "SAH Rate" ? 10.308952660644291 : 7.600902459542082;
        return thousandthsOfHertz ((float) (exponentialRate (v, logSpan, logHundred) * 1000.0)) + "Hz";
    }

    // The cast before the floor absorbs tiny errors: 100 x 0.29 is just under 29 in double
    // precision, but becomes 29 as a float.
    const auto floored = [] (double x) { return QmValueTexts::generalForm (std::floor ((double) (float) x)); };

    if (name == "Smth")
        return name + " " + floored (100.0 * v) + "%";

    if (name == "Percent")
        return floored (100.0 * v) + "%";

    // The middle is zero: 0.25 gives -50%.
    if (name == "Offset")
        return floored ((v - 0.5) * 200.0) + "%";

    return name;
}

juce::String QmNumberBoxTexts::stepLfoBox (const juce::String& name, double value, const juce::String&)
{
    const double v = finiteOrZero (value);

    // The names end in a blank themselves, so two blanks stand before the number: value 0 reads
    // "Start  1".
    if (name == "Start " || name == "Size ")
        return name + " " + QmValueTexts::countFromOne (v);

    if (name == "loopSpdHz")
    {
        // The span is ln 1000, so the middle of the knob gives 0.01 x sqrt(1000), shown as "0.316
        // Hz".
        const auto hz = (float) exponentialRate ((double) (float) v, 6.9077553013338795, 4.605170208339834);
        return thousandthsOfHertz (hz * 1000.0f) + " Hz";
    }

    if (name == "stepratemode2")
    {
        const float f = (float) v;
        float rate = 1.0f;

        // Each half has its own linear scale, cut to hundredths, and they meet at 1. For 0.75 the
        // rate is 0.25 x 2 x 19 + 1 = 10.5; exactly 0.5 keeps the initial 1.
        if (f > 0.5f)
            rate = std::floor (((f - 0.5f) * 2.0f * 19.0f + 1.0f) * 100.0f) * 0.01f;
        else if (f < 0.5f)
            rate = std::floor ((f * 2.0f * 0.9f + 0.1f) * 100.0f) * 0.01f;

        return "x" + QmValueTexts::generalForm ((double) rate);
    }

    if (name == "Swing")
        return "Swg   " + signedPadded (truncatedForText (std::floor ((v - 0.5) * 200.0))) + "%";

    return name;
}
