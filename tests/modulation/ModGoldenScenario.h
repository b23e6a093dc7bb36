#pragma once

#include "ModTestRig.h"

#include <cmath>
#include <vector>

namespace modtest
{
// A scene whose every unit renders deterministically: unit 1 an LFO without jitter,
// unit 2 a swung step LFO, unit 3 a synced envelope, unit 4 a sample-and-hold of a wave,
// and the eight macros, two of them gliding. Used by the recorded render of the live
// handler and by the comparison of the float and double instances.
template <typename T>
void setUpDeterministicScene (ModTestRigOf<T>& rig)
{
    constexpr int lfoType = 0, stepLfoType = 2, mpeType = 3, sahType = 4;

    for (int u = 1; u <= 4; ++u)
        rig.set ("mod_unit" + juce::String (u) + "_onoff", 1.0);

    rig.set ("mod_unit1_type", lfoType);
    rig.set ("mod_unit2_type", stepLfoType);
    rig.set ("mod_unit3_type", mpeType);
    rig.set ("mod_unit4_type", sahType);

    rig.set ("mod1_lfo_wave", 3.0);   // S-curve
    rig.set ("mod1_lfo_rate", 0.62f);
    rig.set ("mod1_lfo_ph", 0.2f);
    rig.set ("mod1_lfo_inv", 1.0);
    rig.set ("mod1_lfo_sat", 1.0);
    rig.set ("mod1_lfo_smth", 0.35f);
    rig.set ("mod1_lfo_wid", 0.8f);
    rig.set ("mod1_lfo_offst", 0.55f);

    rig.set ("mod2_slfo_spd", 6.0);      // "1/8"
    rig.set ("mod2_slfo_swg", 0.62f);
    rig.set ("mod2_slfo_stepratemode", 1.0);

    for (int s = 1; s <= 16; ++s)
    {
        const auto n = juce::String (s);
        rig.set ("mod2_slfo_w" + n, (double) ((s * 5) % 13));
        rig.set ("mod2_slfo_vl" + n, 0.1f + 0.05f * (float) s);
        rig.set ("mod2_slfo_m2_r" + n, 0.06f * (float) s);
        rig.set ("mod2_slfo_m1_r" + n, (double) (s % 7));
        rig.set ("mod2_slfo_on" + n, s % 5 == 0 ? 0.0 : 1.0);
    }

    rig.set ("mod3_mpenv_sync", 1.0);
    rig.set ("mod3_mpenv_srate", 14.0);
    std::vector<T> shape (1024);

    for (size_t i = 0; i < shape.size(); ++i)
        shape[i] = (T) (0.5f - 0.4f * std::cos (6.2831855f * 2.0f * (float) i / 1024.0f));

    rig.mpe[2].setEnvTable (shape.data(), (int) shape.size());

    rig.set ("mod4_sah_srcwave", 1.0);   // triangle
    rig.set ("mod4_sah_srcrate", 0.55f);
    rig.set ("mod4_sah_dstrate", 0.4f);
    rig.set ("mod4_sah_smth", 0.3f);

    rig.set ("mod_macro1", 0.3f);
    rig.set ("mod_macro2", 0.8f);
    rig.set ("mod_macro5", 1.0);
    rig.set ("mod_macro8", 0.25f);
}

// The same scene later on: new rates, a synced LFO, per-step rates, moving macros.
template <typename T>
void changeDeterministicScene (ModTestRigOf<T>& rig)
{
    rig.set ("mod1_lfo_sync", 1.0);
    rig.set ("mod1_lfo_rate", 0.5f);
    rig.set ("mod1_lfo_wid", 1.0);
    rig.set ("mod1_lfo_wave", 0.0);
    rig.set ("mod2_slfo_stepratemode", 0.0);
    rig.set ("mod2_slfo_swg", 0.4f);
    rig.set ("mod4_sah_dstsync", 1.0);
    rig.set ("mod_macro1", 0.9f);
    rig.set ("mod_macro3", 0.6f);
}

// Block lengths that vary, a one-sample block among them.
inline int sceneBlockLength (int blockNumber)
{
    static constexpr int lengths[] = { 512, 128, 333, 1, 47, 256 };
    return lengths[blockNumber % 6];
}

// Renders numSamples samples of all twelve channels in the scene's block pattern.
template <typename T>
std::vector<std::vector<T>> renderScene (ModTestRigOf<T>& rig, int numSamples, int& blockNumber)
{
    std::vector<std::vector<T>> channels ((size_t) ModTestRigOf<T>::numChannels);

    for (int done = 0; done < numSamples;)
    {
        const int n = std::min (sceneBlockLength (blockNumber++), numSamples - done);
        rig.process (n);

        for (int ch = 0; ch < ModTestRigOf<T>::numChannels; ++ch)
        {
            const T* data = rig.buffer.getReadPointer (ch);
            channels[(size_t) ch].insert (channels[(size_t) ch].end(), data, data + n);
        }

        done += n;
    }

    return channels;
}
} // namespace modtest
