#include "ModTestRig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace
{
using modtest::ModTestRig;

constexpr float rampWave = 2.0f;
constexpr float sixteenth = 20.5f / 26.9999f;   // the middle of the "1/16" stretch

TEST (LfoEngine, freeRateOneIsTwentyHertz)
{
    ModTestRig rig (48000.0);
    rig.set ("mod1_lfo_wave", rampWave);
    rig.set ("mod1_lfo_rate", 1.0f);

    const auto out = rig.render (0, 48000);
    const auto wraps = modtest::fallingEdges (out);
    ASSERT_GE (wraps.size(), 19u);

    for (size_t i = 1; i < wraps.size(); ++i)
        EXPECT_NEAR (wraps[i] - wraps[i - 1], 2400, 1) << i;

    const double meanPeriod = (double) (wraps.back() - wraps.front()) / (double) (wraps.size() - 1);
    EXPECT_NEAR (meanPeriod, 2400.0, 0.2);
}

TEST (LfoEngine, widthZeroIsFlatHalfForEveryWave)
{
    for (int wave = 0; wave < 8; ++wave)
    {
        ModTestRig rig;
        rig.set ("mod1_lfo_wave", (float) wave);
        rig.set ("mod1_lfo_rate", 0.9f);
        rig.set ("mod1_lfo_wid", 0.0f);

        for (float v : rig.render (0, 4 * rig.blockSize))
            ASSERT_EQ (v, 0.5f) << "wave " << wave;
    }
}

// A "1/16" LFO runs four cycles per quarter note: at any host position its phase is the
// position's fraction of a sixteenth, at any tempo and however far into the song.
TEST (LfoEngine, syncedPhaseStaysOnTheHostGrid)
{
    struct Case
    {
        double bpm;
        double ppq;
        float phase;
    };

    const Case cases[] = {
        { 120.0, 0.0, 0.0f },      { 120.0, 1000.0, 0.0f },   { 120.0, 1000.125, 0.5f },
        { 120.0, 1000.0625, 0.25f }, { 90.0, 1000.0, 0.0f },  { 90.0, 2001.125, 0.5f },
        { 173.0, 1500.1875, 0.75f },
    };

    for (const auto& c : cases)
    {
        ModTestRig rig (48000.0, 512, c.bpm);
        rig.set ("mod1_lfo_wave", rampWave);
        rig.set ("mod1_lfo_sync", 1.0f);
        rig.set ("mod1_lfo_rate", sixteenth);

        // A few blocks elsewhere first, so the lock has to hold against a running phase.
        rig.ppq = 3.3;
        rig.render (0, 3 * rig.blockSize);

        rig.ppq = c.ppq;
        rig.process (rig.blockSize);
        EXPECT_LT (modtest::phaseDistance (rig.buffer.getSample (0, 0), c.phase), 5.0e-3f)
            << c.bpm << " BPM at " << c.ppq << ": " << rig.buffer.getSample (0, 0);
    }
}

TEST (LfoEngine, syncedPhaseFollowsTempoChanges)
{
    ModTestRig rig;
    rig.set ("mod1_lfo_wave", rampWave);
    rig.set ("mod1_lfo_sync", 1.0f);
    rig.set ("mod1_lfo_rate", sixteenth);
    rig.render (0, 2 * rig.blockSize);

    rig.handler.setBpm (133.0f);
    rig.ppq = 500.125;
    rig.process (rig.blockSize);
    EXPECT_LT (modtest::phaseDistance (rig.buffer.getSample (0, 0), 0.5f), 5.0e-3f);
}

// Each stage, on a ramp, against the plain ramp of an identical unit.
TEST (LfoEngine, shapingStagesApplyInTheirOrder)
{
    struct Case
    {
        const char* name;
        std::vector<std::pair<const char*, float>> settings;
        std::function<float (float)> expected;
    };

    const auto fastTanh = [] (float x) { return juce::dsp::FastMathApproximations::tanh (x); };

    const Case cases[] = {
        { "invert", { { "mod1_lfo_inv", 1.0f } }, [] (float x) { return 1.0f - x; } },
        { "square", { { "mod1_lfo_squ", 1.0f } }, [] (float x) { return x * x; } },
        { "invert then square", { { "mod1_lfo_inv", 1.0f }, { "mod1_lfo_squ", 1.0f } },
          [] (float x) { return (1.0f - x) * (1.0f - x); } },
        { "saturate", { { "mod1_lfo_sat", 1.0f } }, [fastTanh] (float x) { return fastTanh (2.0f * x); } },
        { "width", { { "mod1_lfo_wid", 0.5f } }, [] (float x) { return 0.5f * x + 0.25f; } },
        { "offset up", { { "mod1_lfo_offst", 0.75f } }, [] (float x) { return std::min (1.0f, x + 0.5f); } },
        { "offset full up", { { "mod1_lfo_offst", 1.0f } }, [] (float) { return 1.0f; } },
        { "offset full down", { { "mod1_lfo_offst", 0.0f } }, [] (float) { return 0.0f; } },
    };

    for (const auto& c : cases)
    {
        ModTestRig plain, shaped;

        for (auto* rig : { &plain, &shaped })
        {
            rig->set ("mod1_lfo_wave", rampWave);
            rig->set ("mod1_lfo_rate", 0.8f);
        }

        for (auto [id, value] : c.settings)
            shaped.set (id, value);

        const auto x = plain.render (0, 3 * plain.blockSize);
        const auto y = shaped.render (0, 3 * shaped.blockSize);

        for (size_t i = 0; i < x.size(); ++i)
            ASSERT_NEAR (y[i], c.expected (x[i]), 2.0e-6f) << c.name << " at " << i;
    }

    EXPECT_NEAR (fastTanh (2.0f), 0.964f, 1.0e-3f);   // saturation never reaches 1
}

TEST (LfoEngine, squareWaveIsComputedFromThePhase)
{
    ModTestRig rig;
    rig.set ("mod1_lfo_wave", 5.0f);
    rig.set ("mod1_lfo_rate", 1.0f);

    const auto out = rig.render (0, 4800);

    for (float v : out)
        ASSERT_TRUE (v == 0.0f || v == 1.0f);

    EXPECT_EQ (out[0], 0.0f);
    EXPECT_EQ (out[1199], 0.0f);
    EXPECT_EQ (out[1201], 1.0f);
}

TEST (LfoEngine, phaseControlOneActsAsAlmostOne)
{
    ModTestRig rig;
    rig.set ("mod1_lfo_wave", rampWave);
    rig.set ("mod1_lfo_ph", 1.0f);
    rig.set ("mod1_lfo_rate", 0.0f);
    rig.process (16);
    EXPECT_NEAR (rig.buffer.getSample (0, 0), 0.9999f, 1.0e-6f);
}

TEST (LfoEngine, jitterMovesTheSignalWithinRange)
{
    ModTestRig plain, jittered;

    for (auto* rig : { &plain, &jittered })
    {
        rig->set ("mod1_lfo_wave", rampWave);
        rig->set ("mod1_lfo_rate", 0.3f);
        rig->set ("mod1_lfo_wid", 0.5f);
    }

    jittered.set ("mod1_lfo_jit", 0.5f);

    const auto x = plain.render (0, 48000);
    const auto y = jittered.render (0, 48000);
    double difference = 0.0;

    for (size_t i = 0; i < x.size(); ++i)
    {
        ASSERT_GE (y[i], 0.0f);
        ASSERT_LE (y[i], 1.0f);
        difference = std::max (difference, (double) std::abs (y[i] - x[i]));
    }

    EXPECT_GT (difference, 0.01);
    EXPECT_LT (difference, 0.3);   // about 0.13 of the random segment at jitter 0.5
}

// Unsmoothed, the square holds its two levels and jumps between them. Smoothed, the output
// leaves each edge on a one-pole glide toward the new level with the smoothing's time constant
// (about 78 ms at 0.5): always nearer the level, never past it, 39 % of the way there after half
// a time constant, 63 % after one, 86 % after two, 95 % after three. A sine or noise under the
// same smoothing neither holds two levels nor glides so from the square's edges.
TEST (LfoEngine, smoothingGlidesASquareWave)
{
    const auto render = [] (float smoothing)
    {
        ModTestRig rig;
        rig.set ("mod1_lfo_wave", 5.0f);
        rig.set ("mod1_lfo_rate", 0.68f);   // 0.01 Hz x 2000^0.68, about 1.76 Hz: an edge every 13 700 samples
        rig.set ("mod1_lfo_smth", smoothing);
        return rig.render (0, 48000);
    };
    const auto square = render (0.0f);
    const auto out = render (0.5f);

    std::vector<size_t> edges;

    for (size_t i = 0; i < square.size(); ++i)
    {
        ASSERT_TRUE (square[i] == 0.0f || square[i] == 1.0f) << "unsmoothed, sample " << i << " is " << square[i] << ", not a level of a square";

        if (i > 0 && square[i] != square[i - 1])
            edges.push_back (i);
    }

    ASSERT_GE (edges.size(), 3u) << "the unsmoothed square changes level " << edges.size() << " times in a second";

    const double timeConstant = (0.5 * 0.5 * 0.5 * 0.597 + 0.003) * 48000.0; // in samples

    for (size_t e = 0; e + 1 < edges.size(); ++e)
    {
        const size_t edge = edges[e];
        const double level = square[edge], from = out[edge - 1];
        ASSERT_GT (std::abs (level - from), 0.9) << "the glide before the edge at sample " << edge << " had not settled";

        for (size_t i = edge; i < edges[e + 1]; ++i)
        {
            const double before = level - out[i - 1], now = level - out[i];
            ASSERT_TRUE (std::abs (now) < std::abs (before) && now * before > 0.0)
                << "sample " << i << " (" << i - edge << " after the edge at " << edge << "): " << out[i - 1] << " then " << out[i]
                << ", not gliding toward " << level;
        }

        for (double constants : { 0.5, 1.0, 2.0, 3.0 })
        {
            const auto i = edge + (size_t) std::lround (constants * timeConstant);
            ASSERT_LT (i, edges[e + 1]);
            EXPECT_NEAR (out[i], level + (from - level) * std::exp (-constants), 0.01)
                << constants << " time constants after the edge at sample " << edge << ", from " << from << " toward " << level;
        }
    }
}

TEST (LfoEngine, publishesItsPhaseForTheDisplay)
{
    ModTestRig rig;
    rig.set ("mod1_lfo_wave", rampWave);
    rig.set ("mod1_lfo_rate", 0.5f);
    const auto out = rig.render (0, rig.blockSize);
    const float increment = out[1] - out[0];

    EXPECT_NEAR (rig.lfo[0].displayPhase.load(), out.back() + increment, 1.0e-5f);
}
} // namespace
