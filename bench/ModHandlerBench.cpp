#include <benchmark/benchmark.h>

#include "tests/modulation/ModTestRig.h"

#include <array>
#include <vector>

namespace
{
// The modulation data and handler as the processor holds them, every unit running:
// unit 1 an LFO with its optional stages on, unit 2 a probability LFO with random rate
// and phase, unit 3 a swung step LFO, unit 4 either an envelope or a sample-and-hold;
// the four knob macros gliding.
struct ModBenchRig
{
    static constexpr int blockSize = 512;

    explicit ModBenchRig (int fourthType)
    {
        const std::pair<const char*, float> settings[] = {
            { "mod_unit1_onoff", 1 }, { "mod_unit2_onoff", 1 }, { "mod_unit3_onoff", 1 }, { "mod_unit4_onoff", 1 },
            { "mod_unit1_type", 0 }, { "mod_unit2_type", 1 }, { "mod_unit3_type", 2 }, { "mod_unit4_type", (float) fourthType },
            { "mod1_lfo_wave", 1 }, { "mod1_lfo_rate", 0.7f }, { "mod1_lfo_jit", 0.4f }, { "mod1_lfo_smth", 0.3f },
            { "mod1_lfo_wid", 0.8f }, { "mod1_lfo_offst", 0.6f }, { "mod1_lfo_sat", 1 },
            { "mod2_plfo_rate", 0.9f }, { "mod2_plfo_raterngonoff", 1 }, { "mod2_plfo_phrngonoff", 1 },
            { "mod3_slfo_spd", 3 }, { "mod3_slfo_swg", 0.7f }, { "mod3_slfo_size", 15 },
            { "mod4_mpenv_frate", 0.8f }, { "mod4_sah_srcwave", 1 }, { "mod4_sah_dstrate", 0.8f }, { "mod4_sah_smth", 0.4f },
        };

        for (auto [id, value] : settings)
            mod.set (id, value);

        for (int s = 1; s <= 16; ++s)
        {
            mod.set ("mod3_slfo_w" + juce::String (s), (float) (s % 12));
            mod.set ("mod3_slfo_vl" + juce::String (s), 0.9f);
            mod.set ("mod3_slfo_on" + juce::String (s), 1.0f);
            mod.set ("mod3_slfo_m2_r" + juce::String (s), 0.5f);
        }

        std::vector<float> table (1024);

        for (size_t i = 0; i < table.size(); ++i)
            table[i] = (float) (i % 300) / 300.0f;

        mod.mpe[3].setEnvTable (table.data(), (int) table.size());
    }

    void processBlock()
    {
        mod.process (blockSize);

        // Keep the knob macros gliding.
        if (++blocks % 8 == 0)
            for (int m = 0; m < 4; ++m)
                mod.macros.isContain (macroIds[(size_t) m], (float) ((blocks / 8 + m) % 2));
    }

    // The processor's wiring at 48 kHz and 120 BPM, every catalogue default in place.
    modtest::ModTestRig mod { 48000.0, blockSize, 120.0 };
    std::array<juce::String, 4> macroIds { "mod_macro1", "mod_macro2", "mod_macro3", "mod_macro4" };
    int blocks = 0;
};

void modHandlerBlock (benchmark::State& state)
{
    ModBenchRig rig ((int) state.range (0));

    for (int i = 0; i < 16; ++i)
        rig.processBlock();

    for (auto _ : state)
    {
        rig.processBlock();
        benchmark::DoNotOptimize (rig.mod.buffer.getReadPointer (0));
    }

    state.SetItemsProcessed (state.iterations() * ModBenchRig::blockSize);
    state.SetLabel (state.range (0) == 3 ? "LFO, PLFO, SLFO, MPE + macros, 512 @ 48 kHz"
                                         : "LFO, PLFO, SLFO, S&H + macros, 512 @ 48 kHz");
}
} // namespace

BENCHMARK (modHandlerBlock)->Arg (3)->Arg (4)->Unit (benchmark::kMicrosecond);
