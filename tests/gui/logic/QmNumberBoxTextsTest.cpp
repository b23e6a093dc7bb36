/*
 * Checks the texts that number boxes show, where the control's name selects the format and the
 * value and suffix fill it in. Each test hands a table of cases and one formatter to a shared
 * helper, which compares row by row. The formatters cover plain number boxes, the chainer step,
 * smoothing, modulation boxes and step LFO boxes. Formatters with fewer parameters, or with an
 * optional result, are first adapted to the common signature.
 */
#include "gui/logic/QmNumberBoxTexts.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace
{
using T = QmNumberBoxTexts;

// One row for the shared helper; formatters that take only a value leave name and suffix empty.
struct Case
{
    const char* name;
    double value;
    const char* suffix;
    const char* expected;
};

using Format = std::function<juce::String (const juce::String&, double, const juce::String&)>;

// Wrapping the expected text in a juce::String makes both sides the same type, so they are
// compared as text.
void expectTexts (const Format& format, std::initializer_list<Case> cases)
{
    for (const auto& c : cases)
        EXPECT_EQ (format (c.name, c.value, c.suffix), juce::String (c.expected))
            << "\"" << c.name << "\" at " << c.value << " with suffix \"" << c.suffix << "\"";
}

// An empty optional means the box has no text for this name. The marker makes that case visible in
// the tables and distinct from an empty string.
juce::String numberBox (const juce::String& name, double value, const juce::String& suffix)
{
    return T::numberBox (name, value, suffix).value_or ("<own text>");
}

const double notANumber = std::numeric_limits<double>::quiet_NaN();
const double infinity = std::numeric_limits<double>::infinity();
} // namespace

TEST (QmNumberBoxTexts, numberBoxFormatsByName)
{
    // Fractions are cut, not rounded: 0.5 * 127 = 63.5 reads "63", and a gate of 0.005 is 0.5
    // percent and reads "0%".
    expectTexts (numberBox, {
        { "PitchShift", -7.0, "", "-7st" },  { "PitchShift", 12.0, "", "+12st" }, { "PitchShift", 0.0, "", "0st" },
        { "VeloRatio", 0.5, "", "x50" },     { "VeloRatio", 2.0, "", "x200" },
        { "Range", 0.5, "", "50" },
        { "Velo", 1.0, "", "127" },          { "Velo", 0.5, "", "63" },            { "Velo", 0.0, "", "0" },
        { "Oct", 1.0, "", "+1" },            { "Oct", 0.0, "", "0" },              { "Oct", -1.0, "", "-1" },
        { "Oct", 0.4, "", "0" },             { "Oct", 2.0, "", "+2" },
        // The stored single-precision 0.29 lies below 0.29 and still reads 29%, as the value
        // texts read it.
        { "Gate", (double) 0.29f, "", "29%" }, { "Gate", 0.005, "", "0%" },         { "Gate", 1.0, "", "100%" },
        { "Chance", 0.5, "", "50%" },        { "Pitch Rnd", 0.25, "", "25%" },     { "", 0.5, "", "50%" },
        // Names compare exactly: a different case is just another name.
        { "pitchshift", 0.5, "", "50%" },
        { "Clock", 0.5, "", "<own text>" },  { "Chainer Size", 3.0, "", "<own text>" },
        { "Chainer StepInc", 1.0, "", "<own text>" }, { "RecLeng", 8.0, "", "<own text>" },
        // Values that are not finite read as 0.
        { "Gate", notANumber, "", "0%" },           { "Velo", infinity, "", "0" },             { "PitchShift", -infinity, "", "0st" },
    });

    // Exact comparison of floats works here because the expected values are the same
    // single-precision literals. A height also exists for "RecLeng", although numberBox has no
    // text for it.
    EXPECT_EQ (T::numberBoxHeight ("PitchShift"), 0.6f);
    EXPECT_EQ (T::numberBoxHeight ("Velo"), 0.7f);
    EXPECT_EQ (T::numberBoxHeight ("Oct"), 0.79f);
    EXPECT_EQ (T::numberBoxHeight ("Gate"), 0.7f);
    EXPECT_EQ (T::numberBoxHeight ("RecLeng"), 0.7f);
    EXPECT_EQ (T::numberBoxHeight ("Chance"), 0.6f);
}

TEST (QmNumberBoxTexts, chainerStepAndSmoothing)
{
    // Adapts a function of the value alone to the common signature. The inner lambda copies f,
    // since it is used after this call has returned.
    const auto value = [] (std::function<juce::String (double)> f) {
        return [f] (const juce::String&, double v, const juce::String&) { return f (v); };
    };

    // Steps count from 1 and stop at 12: 4.9 is cut to 4 and reads "5", and 13 reads "12".
    expectTexts (value (T::chainerStep), {
        { "", 0.0, "", "1" }, { "", 11.0, "", "12" }, { "", 13.0, "", "12" }, { "", 4.9, "", "5" }, { "", notANumber, "", "1" },
    });

    // The percentage is padded to three digits but not shortened, so 12.5 reads "1250 %". The sign
    // is dropped: -0.5 reads "050 %".
    expectTexts (value (T::smoothing), {
        { "", 1.234, "", "123 %" }, { "", 0.0, "", "000 %" }, { "", 0.05, "", "005 %" }, { "", 1.0, "", "100 %" },
        { "", -0.5, "", "050 %" },  { "", 12.5, "", "1250 %" }, { "", notANumber, "", "000 %" },
    });
}

TEST (QmNumberBoxTexts, modulationBoxRatesAndPercentages)
{
    // The rates show Hz for the suffix "nosync" and note lengths for an empty suffix or "sync".
    // The Hz curve is geometric, and "SAH Rate" ends at 300 where the others end at 20. "Offset"
    // is centred, so 0.5 reads "0%". A name without a format is shown as it is.
    expectTexts (T::modulationBox, {
        { "Rate", 0.0, "", "16/1" },           { "Rate", 0.5, "", "1/2T" },          { "Rate", 1.0, "", "1/64" },
        { "Rate", 0.5, "sync", "1/2T" },       { "LFO Rate", 0.25, "", "1/1D" },     { "SAH Rate", 0.963, "", "1/64" },
        // Past the ends of the slider the first and last names stay.
        { "Rate", -0.5, "", "16/1" },          { "Rate", 1.5, "", "1/64" },          { "Rate", notANumber, "", "16/1" },
        { "LFO Rate", 0.5, "nosync", "0.447Hz" }, { "LFO Rate", 1.0, "nosync", "20Hz" },
        { "LFO Rate", 0.0, "nosync", "0.01Hz" },  { "Rate", 1.0, "nosync", "20Hz" },
        { "SAH Rate", 1.0, "nosync", "300Hz" },   { "SAH Rate", 0.0, "nosync", "0.01Hz" },
        { "Smth", 0.5, "", "Smth 50%" },       // Here the hundredfold goes to single precision before the floor: 0.29 reads 29%.
        { "Smth", 0.29, "", "Smth 29%" },
        { "Percent", 0.5, "", "50%" },         { "Percent", 1.0, "", "100%" },
        { "Offset", 0.5, "", "0%" },           { "Offset", 0.0, "", "-100%" },       { "Offset", 1.0, "", "100%" },
        { "Depth", 0.5, "", "Depth" },         { "rate", 0.5, "", "rate" },
    });
}

TEST (QmNumberBoxTexts, stepLfoBoxSlotsSpeedMultiplierAndSwing)
{
    // The trailing space in "Start " and "Size " is part of the name; without it only the name
    // appears. "stepratemode2" is linear in two halves, 0.1 to 1 and 1 to 20, so 0.75 gives 10.5.
    // Swing is (value - 0.5) * 200: 0.625 gives +25 and 0.3 gives -40.
    expectTexts (T::stepLfoBox, {
        { "Start ", 0.0, "", "Start  1" },      { "Size ", 15.0, "", "Size  16" },     { "Start", 0.0, "", "Start" },
        { "loopSpdHz", 0.0, "", "0.01 Hz" },    { "loopSpdHz", 1.0, "", "10 Hz" },     { "loopSpdHz", 0.5, "", "0.316 Hz" },
        { "stepratemode2", 0.5, "", "x1" },     { "stepratemode2", 1.0, "", "x20" },   { "stepratemode2", 0.0, "", "x0.1" },
        { "stepratemode2", 0.25, "", "x0.55" }, { "stepratemode2", 0.75, "", "x10.5" },
        { "Swing", 0.5, "", "Swg   000%" },     { "Swing", 0.625, "", "Swg   +025%" }, { "Swing", 0.3, "", "Swg   -040%" },
        { "Swing", 1.0, "", "Swg   +100%" },    { "Swing", 0.0, "", "Swg   -100%" },
        { "Swing", notANumber, "", "Swg   -100%" },
        { "Mode", 0.5, "", "Mode" },
    });
}
