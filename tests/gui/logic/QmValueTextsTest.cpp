/*
 * Compares display texts with expected strings for chosen parameter values. Most tests hand rows
 * to expectTexts, which narrows each value to float before it calls the text function, so the
 * texts are checked on what a parameter can really hold. Controller and pitch bend texts take more
 * than one argument and have tables of their own. The last two tests leave the tables: one passes
 * NaN and infinity straight in, the other walks whole parameter ranges and compares the host's
 * text with the editor's.
 */
#include "gui/logic/QmValueTexts.h"
#include "gui/logic/QmNoteNames.h"
#include "params/QmParamDescriptorTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace
{
using T = QmValueTexts;

// Parameters hold floats: every value reaches a text function through a float first.
double asParam (double v)
{
    // The round trip matters for values such as 0.29, whose nearest float is about 0.28999999.
    // Plain flooring of 100 times that would read 28, while the table below expects "29%".
    return static_cast<double> (static_cast<float> (v));
}

// One table row. The field "what" only labels a failure message and is never compared.
struct Case
{
    std::function<juce::String (double)> text;
    double value;
    const char* expected;
    const char* what;
};

// EXPECT_EQ lets the remaining rows run after a mismatch. The message prints the value before
// narrowing, as it stands in the table.
void expectTexts (std::initializer_list<Case> cases)
{
    for (const auto& c : cases)
        EXPECT_EQ (c.text (asParam (c.value)), c.expected) << c.what << " at " << c.value;
}
} // namespace

TEST (QmValueTexts, sequencerControls)
{
    // Just enough above the middle to survive the conversion to float, where neighbouring values
    // near 0.5 lie about 6e-8 apart.
    const double hair = 0.5 + 1.0e-6;

    // Shuffle maps 0 to 1 onto -100 to +100 percent and floors. With hair that is +0.0002, which
    // keeps its plus sign and reads "+0%"; mirrored it is -0.0002 and floors to "-1%". Velocity
    // 0.5 is 63.5 and reads "63". Clock indices outside the list take the nearest end, so 12 reads
    // like 9 and -1 like 0.
    expectTexts ({
        { T::shuffle, 0.0, "-100%", "Shuffle" },     { T::shuffle, 0.25, "-50%", "Shuffle" },
        { T::shuffle, 0.5, "0%", "Shuffle" },        { T::shuffle, 0.75, "+50%", "Shuffle" },
        { T::shuffle, 1.0, "+100%", "Shuffle" },     { T::shuffle, hair, "+0%", "Shuffle" },
        { T::shuffle, 1.0 - hair, "-1%", "Shuffle" },
        { T::countFromOne, 0.0, "1", "Start" },      { T::countFromOne, 15.0, "16", "Size" },
        { T::velocity, 0.0, "0", "Velo" },           { T::velocity, 0.5, "63", "Velo" },
        { T::velocity, 1.0, "127", "Velo" },
        { T::gatePercent, 0.0, "0%", "Gate" },       { T::gatePercent, 0.5, "50%", "Gate" },
        { T::gatePercent, 0.99, "99%", "Gate" },     { T::gatePercent, 1.0, "100%", "Acc" },
        { T::resetCount, 0.0, "----", "Reset" },     { T::resetCount, 1.0, "1", "Reset" },
        { T::resetCount, 1024.0, "1024", "Reset" },
        { T::semitones, -24.0, "-24st", "P-Shift" }, { T::semitones, 0.0, "0st", "P-Shift" },
        { T::semitones, 7.0, "+7st", "P-Shift" },    { T::semitones, 24.0, "+24st", "P-Shift" },
        { T::clockDivision, 0.0, "8/1", "clock" },   { T::clockDivision, 7.0, "1/16", "clock" },
        { T::clockDivision, 9.0, "1/64", "clock" },  { T::clockDivision, 12.0, "1/64", "clock" },
        { T::clockDivision, -1.0, "8/1", "clock" },
        { T::octaveRange, 0.0, "1oct", "Knob Range" }, { T::octaveRange, 2.0, "3oct", "Knob Range" },
        { T::octaveRange, 4.0, "5oct", "Knob Range" },
    });
}

TEST (QmValueTexts, euclidTrackKnobs)
{
    // The velocity 0.63 gives 0.63 * 127 = 80.01, hence "80". Steps and Pulse are stored one below
    // the number shown, while Rotate is shown as stored.
    expectTexts ({
        { T::euclidVelocity, 0.63, "80", "Velo" },   { T::euclidVelocity, 1.0, "127", "Velo" },
        { T::gatePercent, 0.5, "50%", "Gate" },
        { T::countFromOne, 15.0, "16", "Steps" },    { T::countFromOne, 0.0, "1", "Pulse" },
        { T::whole, 6.0, "6", "Rotate" },
        { T::semitones, 3.0, "+3st", "P-Shift" },    { T::semitones, -12.0, "-12st", "P-Shift" },
    });
}

TEST (QmValueTexts, effectPercentagesReadTheFloatNearestAWholePercentAsThatPercent)
{
    // Percentages are cut, not rounded: 0.995 reads "99%" and 0.456 reads "45%". The exception is
    // a float that merely falls short of a whole percent, as 0.01 and 0.29 do; it must read as
    // that percent.
    expectTexts ({
        { T::semitones, 36.0, "+36st", "harmonizer pitch" }, { T::semitones, -36.0, "-36st", "harmonizer pitch" },
        { T::percent, 0.01, "1%", "harmonizer velocity" },   { T::percent, 1.0, "100%", "harmonizer velocity" },
        { T::percent, 2.0, "200%", "harmonizer velocity" },
        { T::percent, 0.995, "99%", "chance" },              { T::percent, 0.0, "0%", "chance" },
        { T::percent, 0.456, "45%", "velocity Rnd" },        { T::percent, 0.29, "29%", "velocity Rnd" },
        { T::noteRange, 1.0, "127", "Hi" },                  { T::noteRange, 0.5, "63", "Hi" },
        { T::noteRange, 0.0, "0", "Lo" },
    });
}

TEST (QmValueTexts, controllerOutputsUseTheirBoxes)
{
    // The range scales the room left above the minimum. For v 1, range 0.5 and minimum 0.5 the
    // result is 0.5 + 0.5 * (1 - 0.5) = 0.75, and 0.75 * 127 = 95.25 reads "95". With the minimum
    // at 1 no room is left, so the text stays at "127".
    struct OutCase { double v, range, minimum; const char* text; };
    const OutCase outputs[] = {
        { 0.0, 1.0, 0.0, "0" },  { 0.5, 1.0, 0.0, "63" }, { 1.0, 1.0, 0.0, "127" },
        { 0.0, 0.5, 0.5, "63" }, { 1.0, 0.5, 0.5, "95" }, { 1.0, 1.0, 1.0, "127" },
    };

    for (const auto& c : outputs)
        EXPECT_EQ (T::controllerOutput (asParam (c.v), asParam (c.range), asParam (c.minimum)), c.text)
            << c.v << " " << c.range << " " << c.minimum;

    // The bend is v * range * 8192, so full deflection at half range equals half deflection at
    // full range. Zero carries no sign.
    struct BendCase { double v, range; const char* text; };
    const BendCase bends[] = {
        { 1.0, 1.0, "+8192" }, { 0.5, 1.0, "+4096" }, { 0.0, 1.0, "0" }, { -0.5, 1.0, "-4096" },
        { -1.0, 1.0, "-8192" }, { 1.0, 0.5, "+4096" },
    };

    for (const auto& c : bends)
        EXPECT_EQ (T::pitchBendOutput (asParam (c.v), asParam (c.range)), c.text) << c.v << " " << c.range;

    expectTexts ({
        { T::rangeBox, 1.0, "RNG 100%", "RNG" }, { T::rangeBox, 0.5, "RNG 50%", "RNG" },
        { T::rangeBox, 0.0, "RNG 0%", "RNG" },
        { T::minimumBox, 1.0, "Min  127", "Min" }, { T::minimumBox, 0.5, "Min  63", "Min" },
        { T::minimumBox, 0.0, "Min  0", "Min" },
    });
}

TEST (QmValueTexts, noteEchoDelaysAndOffsets)
{
    // The free delay does not run evenly from 30 to 1000 ms: the middle is 207.4, not 515. Offsets
    // scale by 33.3 and floor to one decimal, so 16.65 reads "+16.6%" while -16.65 reads "-16.7%".
    // A tiny positive offset keeps its plus sign, but negative zero must show no minus.
    expectTexts ({
        { T::echoSyncedDelay, 0.0, "1/16", "synced delay" },  { T::echoSyncedDelay, 15.0, "16/16", "synced delay" },
        { T::echoFreeDelay, 0.0, "30ms", "free delay" },      { T::echoFreeDelay, 0.25, "86.9ms", "free delay" },
        { T::echoFreeDelay, 0.5, "207.4ms", "free delay" },   { T::echoFreeDelay, 1.0, "1000ms", "free delay" },
        { T::echoOffset, 1.0, "+33.3%", "offset" },           { T::echoOffset, -1.0, "-33.3%", "offset" },
        { T::echoOffset, 0.5, "+16.6%", "offset" },           { T::echoOffset, -0.5, "-16.7%", "offset" },
        { T::echoOffset, 0.003, "+0%", "offset" },            { T::echoOffset, -0.0001, "-0.1%", "offset" },
        { T::echoOffset, 0.0, "0%", "offset" },               { T::echoOffset, -0.0, "0%", "offset" },
        { T::countFromOne, 3.0, "4", "Repeat" },              { T::semitones, -5.0, "-5st", "echo pitch" },
    });
}

TEST (QmValueTexts, readoutLabelsFloorTheValueAndSignAPositiveOne)
{
    // The sign comes from the raw value and the number from its floor, which is why 0.5 reads "+0
    // oct" and -0.5 reads "-1 oct".
    expectTexts ({
        { T::octaveReadout, 2.0, "+2 oct", "octave" },     { T::octaveReadout, 0.0, "0 oct", "octave" },
        { T::octaveReadout, -3.0, "-3 oct", "octave" },    { T::octaveReadout, -0.5, "-1 oct", "octave" },
        { T::octaveReadout, 2.7, "+2 oct", "octave" },     { T::octaveReadout, 0.5, "+0 oct", "octave" },
        { T::transposeReadout, 7.0, "+7 st", "transpose" }, { T::transposeReadout, -12.0, "-12 st", "transpose" },
    });
}

TEST (QmValueTexts, valuesThatAreNotNumbersReadAsZero)
{
    // Infinity counts as no number rather than as a very large one: velocity must read "0", not
    // the "127" of its upper end. Where zero has a text of its own, such as "30ms" or "8/1", that
    // text is expected.
    for (const double bad : { std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity() })
    {
        EXPECT_EQ (T::velocity (bad), "0");
        EXPECT_EQ (T::percent (bad), "0%");
        EXPECT_EQ (T::echoFreeDelay (bad), "30ms");
        EXPECT_EQ (T::echoOffset (bad), "0%");
        EXPECT_EQ (T::controllerOutput (bad, bad, bad), "0");
        EXPECT_EQ (T::clockDivision (bad), "8/1");
        EXPECT_EQ (T::octaveReadout (bad), "0 oct");
        EXPECT_EQ (T::transposeReadout (bad), "0 st");
    }
}

// A host shows the same text for these values as the editor does.
TEST (QmValueTexts, hostsReadTheClockKnobRangeAndRootAsTheEditorDoes)
{
    const QmMidiFX_ParamProfile catalogue;
    const auto& host = QmParamDescriptorTable::forCatalogue (catalogue);

    // The lambdas give the editor functions one common signature taking an int, so that they fit
    // in one table.
    const std::pair<const char*, std::function<juce::String (int)>> editorTexts[] {
        { "seq_clock", [] (int v) { return T::clockDivision (v); } },
        { "darkseq_knobrng", [] (int v) { return T::octaveRange (v); } },
        { "fx_scale_root", [] (int v) { return QmNoteNames::pitchClassName (v); } },
        { "fx_scale2_root", [] (int v) { return QmNoteNames::pitchClassName (v); } },
    };

    for (const auto& [id, editorText] : editorTexts)
    {
        const auto& d = host[catalogue.getParamIndexFromString (id)];

        // Both ends of the range are included, so each whole step a host can select is compared.
        for (int v = (int) d.start; v <= (int) d.end; ++v)
            EXPECT_EQ (d.text ((float) v), editorText (v)) << id << " " << v;
    }
}
