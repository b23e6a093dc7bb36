#include "ModTestRig.h"

#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

namespace
{
using modtest::ModTestRig;

bool sameBits (const float* a, const float* b, int n)
{
    return std::memcmp (a, b, sizeof (float) * (size_t) n) == 0;
}

// One random setting of every unit that renders deterministically (no probability LFO, no
// jitter, no noise source: those draw from seeds of their own), applied to both rigs.
std::vector<std::pair<juce::String, double>> randomScene (juce::Random& r)
{
    std::vector<std::pair<juce::String, double>> s;
    const auto add = [&s] (const juce::String& id, double v) { s.emplace_back (id, v); };
    static constexpr int types[] = { 0, 2, 3, 4 };

    for (int u = 1; u <= 4; ++u)
    {
        const auto id = "mod" + juce::String (u) + "_";
        add ("mod_unit" + juce::String (u) + "_onoff", r.nextInt (5) == 0 ? 0.0 : 1.0);
        add ("mod_unit" + juce::String (u) + "_type", types[r.nextInt (4)]);

        add (id + "lfo_wave", r.nextInt (8));
        add (id + "lfo_rate", r.nextDouble());
        add (id + "lfo_ph", r.nextInt (3) == 0 ? 0.0 : r.nextDouble());
        add (id + "lfo_sync", r.nextInt (2));
        add (id + "lfo_inv", r.nextInt (2));
        add (id + "lfo_squ", r.nextInt (2));
        add (id + "lfo_sat", r.nextInt (2));
        add (id + "lfo_wid", r.nextInt (2) == 0 ? 1.0 : r.nextDouble());
        add (id + "lfo_offst", r.nextDouble());
        add (id + "lfo_smth", r.nextInt (3) == 0 ? r.nextDouble() : 0.0);

        add (id + "slfo_spd", r.nextInt (25));
        add (id + "slfo_swg", r.nextInt (3) == 0 ? 0.5 : r.nextDouble());
        add (id + "slfo_stepratemode", r.nextInt (2));
        add (id + "slfo_start", r.nextInt (16));
        add (id + "slfo_size", r.nextInt (16));

        for (int k = 1; k <= 16; ++k)
        {
            const auto n = juce::String (k);
            add (id + "slfo_w" + n, r.nextInt (13));
            add (id + "slfo_vl" + n, r.nextDouble());
            add (id + "slfo_on" + n, r.nextInt (5) == 0 ? 0.0 : 1.0);
            add (id + "slfo_m1_r" + n, r.nextInt (26));
            add (id + "slfo_m2_r" + n, r.nextDouble());
        }

        add (id + "mpenv_frate", r.nextDouble());
        add (id + "mpenv_srate", r.nextInt (28));
        add (id + "mpenv_sync", r.nextInt (2));

        add (id + "sah_srcwave", r.nextInt (4));
        add (id + "sah_srcrate", r.nextDouble());
        add (id + "sah_srcsync", r.nextInt (2));
        add (id + "sah_srcph", r.nextDouble());
        add (id + "sah_dstrate", r.nextDouble());
        add (id + "sah_dstsync", r.nextInt (2));
        add (id + "sah_smth", r.nextInt (3) == 0 ? r.nextDouble() : 0.0);
    }

    for (int m = 1; m <= 8; ++m)
        if (r.nextInt (3) == 0)
            add ("mod_macro" + juce::String (m), r.nextDouble());

    return s;
}

// Two handlers over the same scenes: one fills every channel of every block in advance,
// the other fills the channels a random reader asks for, at random moments of the block,
// and lets the others move on unrendered. Every channel read, every meter and every
// display value must come out the same, through tempo changes, loop wraps, held blocks
// and settings changed between blocks.
TEST (ModHandlerOnDemand, readChannelsMetersAndDisplaysMatchTheBlockRenderedInAdvance)
{
    juce::Random random (90210);
    int channelsCompared = 0, unitsSkipped = 0;

    for (int trial = 0; trial < 30; ++trial)
    {
        ModTestRig ahead, onDemand;
        std::vector<float> envelope (1024);

        for (size_t i = 0; i < envelope.size(); ++i)
            envelope[i] = 0.5f + 0.45f * std::sin ((float) i * 0.013f * (float) (trial + 1));

        for (auto* rig : { &ahead, &onDemand })
            for (auto& mpe : rig->mpe)
                mpe.setEnvTable (envelope.data(), (int) envelope.size());

        for (int b = 0; b < 300; ++b)
        {
            if (b % 60 == 0)
                for (const auto& [id, value] : randomScene (random))
                    for (auto* rig : { &ahead, &onDemand })
                        rig->set (id, value);

            if (random.nextInt (40) == 0)
            {
                const double bpm = 40.0 + 200.0 * random.nextDouble();
                for (auto* rig : { &ahead, &onDemand })
                {
                    rig->bpm = bpm;
                    rig->handler.setBpm ((float) bpm);
                }
            }

            const int n = random.nextInt (5) == 0 ? 1 + random.nextInt (16) : 1 + random.nextInt (512);
            const int restart = random.nextInt (20) == 0 ? random.nextInt (n) : -1;
            const bool hold = random.nextInt (25) == 0;

            if (random.nextInt (30) == 0)   // a host jump
                ahead.ppq = onDemand.ppq = 64.0 * random.nextDouble();

            ahead.process (n, restart, hold);

            juce::dsp::AudioBlock<float> block (onDemand.buffer);
            onDemand.handler.beginBlock (block.getSubBlock (0, (size_t) n), (float) onDemand.ppq, true, restart, hold, n);
            onDemand.ppq += n / onDemand.samplesPerQuarter();

            unsigned int asked = 0;

            for (int source = 1; source <= 12; ++source)
            {
                if (random.nextInt (4) != 0)
                    continue;

                onDemand.handler.requireSource (source);
                onDemand.handler.requireSource (source);   // a second reader renders nothing again
                asked |= 1u << (unsigned int) (source - 1);
            }

            for (int u = 0; u < 4; ++u)
                unitsSkipped += (asked & (1u << (unsigned int) u)) == 0 ? 1 : 0;

            onDemand.handler.endBlock();

            for (int ch = 0; ch < 12; ++ch)
            {
                if ((asked & (1u << (unsigned int) ch)) == 0)
                    continue;

                ASSERT_TRUE (sameBits (ahead.buffer.getReadPointer (ch), onDemand.buffer.getReadPointer (ch), n))
                    << "trial " << trial << " block " << b << " channel " << ch;
                ++channelsCompared;
            }

            for (int u = 0; u < 4; ++u)
            {
                // The meters add their own tiny random offset.
                ASSERT_NEAR (ahead.meters.getLevel (u), onDemand.meters.getLevel (u), 2.5e-7f) << "trial " << trial << " block " << b;
                ASSERT_EQ (ahead.lfo[(size_t) u].displayPhase.load(), onDemand.lfo[(size_t) u].displayPhase.load());
                ASSERT_EQ (ahead.stepLfo[(size_t) u].curStep.load(), onDemand.stepLfo[(size_t) u].curStep.load());
                ASSERT_EQ (ahead.sah[(size_t) u].display1.load(), onDemand.sah[(size_t) u].display1.load())
                    << "trial " << trial << " block " << b << " unit " << u;
                ASSERT_EQ (ahead.sah[(size_t) u].display2.load(), onDemand.sah[(size_t) u].display2.load());
                ASSERT_NEAR (ahead.mpe[(size_t) u].position.load(), onDemand.mpe[(size_t) u].position.load(), 2.0e-5f);
            }
        }
    }

    EXPECT_GT (channelsCompared, 10000);
    EXPECT_GT (unitsSkipped, 10000);
}

// A probability LFO whose level an editor panel shows renders every block for it; without
// a viewer it is skipped like the others.
TEST (ModHandlerOnDemand, aShownProbabilityLevelKeepsItsUnitRendering)
{
    ModTestRig rig;
    rig.soloUnit (0, 1);

    const auto levelAfterBlocks = [&rig] (int count)
    {
        rig.probLfo[0].outputLevel = -1.0f;

        for (int b = 0; b < count; ++b)
        {
            juce::dsp::AudioBlock<float> block (rig.buffer);
            rig.handler.beginBlock (block.getSubBlock (0, 64), (float) rig.ppq, true, -1, false, 64);
            rig.handler.endBlock();
            rig.ppq += 64 / rig.samplesPerQuarter();
        }

        return rig.probLfo[0].outputLevel.load();
    };

    levelAfterBlocks (1);   // the first block feeds the meters, which read every unit

    rig.probLfo[0].levelViewers = 1;
    EXPECT_GE (levelAfterBlocks (1), 0.0f);

    rig.probLfo[0].levelViewers = 0;
    EXPECT_EQ (levelAfterBlocks (1), -1.0f);
}
} // namespace
