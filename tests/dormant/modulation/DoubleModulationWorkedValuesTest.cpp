/*
 * Pins down exact figures of the modulation code in its double and its float instance, including
 * those where the two differ by rounding. Small template functions each set up one data object,
 * engine or rig and read one number; a table pairs each with the value expected from either
 * instance, and one loop compares them. Two further tests cover the envelope table's text form,
 * which both instances must read alike, and shaping amounts too small for a float to hold.
 */
#include "modulation/QmMod_LfoEngine.h"
#include "modulation/QmMod_ProbLfoEngine.h"
#include "modulation/QmMod_StepLfoEngine.h"
#include "tests/modulation/ModTestRig.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
using modtest::ModTestRigOf;

// One figure measured on both instances: measure is called with a value of the sample
// type (0.0 or 0.0f) that selects the instance.
struct Row
{
    // Names the figure in failure messages, since the rows are checked in a loop and share the
    // same source lines.
    const char* what;
    double inDouble;
    double inFloat;
    std::function<double()> measureDouble;
    std::function<double()> measureFloat;
};

// Wraps the generic callable twice; the type of the zero it receives picks the template instance
// through decltype. Nothing is measured until the stored functions are called in the test.
template <typename Measure>
Row row (const char* what, double inDouble, double inFloat, Measure measure)
{
    return { what, inDouble, inFloat, [measure] { return measure (0.0); }, [measure] { return measure (0.0f); } };
}

template <typename T>
double meterInterval (double sampleRate)
{
    ModTestRigOf<T> rig (sampleRate);
    return rig.handler.getMeterInterval();
}

template <typename T>
double macroGlide (double sampleRate)
{
    ModTestRigOf<T> rig (sampleRate);
    return rig.handler.getMacroEngine().getGlideSteps();
}

// Decodes the text again and counts its bytes. 4096 bytes for 1024 entries is 4 each, so the
// double instance also writes single precision.
template <typename T>
double envelopeTextBytes()
{
    typename MpeData<T>::Table table {};
    juce::MemoryBlock bytes;
    bytes.fromBase64Encoding (MpeData<T>::tableToText (table));
    return (double) bytes.getSize();
}

// Step numbers in parameter names start at 1 and array places at 0, so "r1" is read back from
// place 0.
template <typename T>
double modeTwoFactor (T value)
{
    StepLfoData<T> data;
    data.createParamMap (0);
    data.setParamVal ("mod1_slfo_m2_r1", value);
    return data.stepRateFactor[0].load();
}

// 0.29 times 100 falls just short of 29 in double but rounds to 29 in float, so cutting it to a
// whole number gives 28 and 29. The weight is read only after updateWeightTable has taken over the
// new parameter value.
template <typename T>
double probabilityWeight (T value)
{
    ProbLfoData<T> data;
    data.createParamMap (0);
    QmMod_ProbLfoEngine<T> engine (data, 0);
    data.setParamVal ("mod1_plfo_wp1", value);
    engine.updateWeightTable();
    return engine.getIntegerWeight (0);
}

template <typename T>
double syncedProbabilityHz()
{
    ModTestRigOf<T> rig;
    rig.soloUnit (0, 1);
    rig.set ("mod1_plfo_sync", 1.0);
    // 14.5 aims at the middle of choice 14, so rounding in either type cannot tip it into a
    // neighbour.
    rig.set ("mod1_plfo_rate", 14.5 / 26.9999);   // "1/4": 2 Hz at 120 BPM
    rig.process (64);
    // The cast to a reference throws if the unit holds another kind of engine, instead of yielding
    // a null pointer.
    return dynamic_cast<QmMod_ProbLfoEngine<T>&> (rig.handler.getUnit (0).getEngine (1)).getFrequency();
}

// An eighth triplet has three steps to the beat: 133 / 60 * 3 = 6.65 Hz. Both instances return the
// float nearest to 6.65, which is why the table expects the same long figure twice.
template <typename T>
double stepRateAt133()
{
    ModTestRigOf<T> rig (48000.0, 512, 133.0);
    rig.set ("mod1_slfo_m1_r1", 8.0);   // "1/8T"
    rig.soloUnit (0, 2);
    rig.process (64);
    return rig.stepLfo[0].stepRateHz[0].load();
}

TEST (DoubleModulation, workedValuesOfBothInstances)
{
    // The meter interval is a twenty-fifth of the sample rate, 48000 / 25 = 1920; the float
    // instance comes out one sample lower at all three rates, and the table holds it to that.
    const Row rows[] = {
        row ("meter interval at 48 kHz", 1920, 1919, [] (auto t) { return meterInterval<decltype (t)> (48000.0); }),
        row ("meter interval at 44.1 kHz", 1764, 1763, [] (auto t) { return meterInterval<decltype (t)> (44100.0); }),
        row ("meter interval at 96 kHz", 3840, 3839, [] (auto t) { return meterInterval<decltype (t)> (96000.0); }),
        row ("macro glide at 48 kHz", 479, 479, [] (auto t) { return macroGlide<decltype (t)> (48000.0); }),
        row ("envelope table text", 4096, 4096, [] (auto t) { return envelopeTextBytes<decltype (t)>(); }),
        row ("mode-2 rate 0.3", 0.6399999856948853, 0.64000004529953003,
             [] (auto t) { return modeTwoFactor (decltype (t) (0.3)); }),
        row ("mode-2 rate 0.75", 10.5, 10.5, [] (auto t) { return modeTwoFactor (decltype (t) (0.75)); }),
        row ("probability weight 0.29", 28, 29, [] (auto t) { return probabilityWeight (decltype (t) (0.29)); }),
        // The synced rate is the note value's own in both: no factor drifts it off the grid.
        row ("synced probability rate 2 Hz", 2.0, 2.0, [] (auto t) { return syncedProbabilityHz<decltype (t)>(); }),
        row ("step rate 1/8T at 133 BPM", 6.650000095367432, 6.650000095367432,
             [] (auto t) { return stepRateAt133<decltype (t)>(); }),
    };

    // Compared for exact equality on purpose: a tolerance would hide the very rounding differences
    // the two columns record.
    for (const auto& r : rows)
    {
        EXPECT_EQ (r.measureDouble(), r.inDouble) << r.what << " (double)";
        EXPECT_EQ (r.measureFloat(), r.inFloat) << r.what << " (float)";
    }
}

TEST (DoubleModulation, envelopeTextIsSinglePrecisionAndReadsBackInBothInstances)
{
    MpeData<double>::Table table {};

    for (size_t i = 0; i < table.size(); ++i)
        table[i] = 0.1 + 0.8 * (double) i / 1023.0;   // most of these are not floats

    table[5] = 1.0e39;   // beyond the single-precision range
    // The text is written once, from the double table, and then read by both instances, so any
    // difference found later comes from reading.
    const auto text = MpeData<double>::tableToText (table);

    MpeData<double> twin;
    MpeData<float> single;
    ASSERT_TRUE (twin.setMpEnvTableStateFromString (text));
    ASSERT_TRUE (single.setMpEnvTableStateFromString (text));

    const auto a = twin.getEnvTableState();
    const auto b = single.getEnvTableState();

    for (size_t i = 0; i < table.size(); ++i)
    {
        // Each entry returns as the float nearest to it. Entry 5 does not fit into a float, whose
        // largest value is about 3.4e38, and comes back as 0 rather than as infinity.
        const double expected = i == 5 ? 0.0 : (double) (float) table[i];
        ASSERT_EQ (a[i], expected) << i;
        ASSERT_EQ ((double) b[i], expected) << i;
    }

    // Having read the same text, both must also write the same text again.
    EXPECT_EQ (twin.getMpEnvTabelStateAsString(), single.getMpEnvTabelStateAsString());
}

// Shaping amounts that differ from their neutral values only beyond float resolution do
// nothing in the double LFO.
TEST (DoubleModulation, lfoAmountsBelowFloatResolutionChangeNothing)
{
    ModTestRigOf<double> plain, nearly;

    for (auto* rig : { &plain, &nearly })
    {
        rig->soloUnit (0, 0);
        rig->set ("mod1_lfo_wave", 1.0);
        rig->set ("mod1_lfo_rate", 0.7);
    }

    // Straight into the data, past the parameter's own limits.
    plain.lfo[0].width.store (1.0);
    // Near 1 floats lie about 1e-7 apart, so 1 + 1e-12 is 1 as a float, and 1e-50 is below the
    // smallest float and becomes 0.
    nearly.lfo[0].width.store (1.0 + 1.0e-12);
    nearly.lfo[0].offset.store (1.0e-50);
    nearly.lfo[0].jitter.store (1.0e-50);

    EXPECT_EQ (plain.render (0, 2048), nearly.render (0, 2048));

    // One millionth below 1 is some 17 float steps away and has to be heard. Both rigs have
    // rendered 2048 samples by now, so they are at the same place and only the width can separate
    // them.
    nearly.lfo[0].width.store (1.0 - 1.0e-6);
    EXPECT_NE (plain.render (0, 512), nearly.render (0, 512));
}
} // namespace
