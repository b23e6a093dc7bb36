#pragma once

#include "modulation/LfoData.h"
#include "modulation/MacroData.h"
#include "modulation/ModGlobalData.h"
#include "modulation/ModSigState.h"
#include "modulation/MpeData.h"
#include "modulation/ProbLfoData.h"
#include "modulation/QmPelo2_ModHandler.h"
#include "modulation/SahData.h"
#include "modulation/StepLfoData.h"
#include "params/QmMidiFX_ParamProfile.h"

#include <array>
#include <vector>

namespace modtest
{
// The modulation data objects and the handler wired as the processor and the main engine
// wire them: every catalogue default offered to the data objects in turn through
// isContain, the handler prepared, and blocks rendered against a host position that
// advances with the tempo. The live instance is float; the rig also drives the double one.
template <typename T>
struct ModTestRigOf
{
    using SampleType = T;
    static constexpr int numChannels = 12;

    explicit ModTestRigOf (double sampleRateToUse = 48000.0, int maxBlock = 512, double tempo = 120.0)
        : handler (global, lfo, probLfo, stepLfo, mpe, sah, macros, meters),
          sampleRate (sampleRateToUse), blockSize (maxBlock), bpm (tempo)
    {
        global.createParamMap();
        macros.createParamMap();

        for (int u = 0; u < 4; ++u)
        {
            lfo[(size_t) u].createParamMap (u);
            probLfo[(size_t) u].createParamMap (u);
            stepLfo[(size_t) u].createParamMap (u);
            mpe[(size_t) u].createParamMap (u);
            sah[(size_t) u].createParamMap (u);
        }

        const auto& catalogue = profile();

        for (int i = 0; i < QmMidiFX_ParamProfile::numParams; ++i)
            set (catalogue.getParamID (i), catalogue.getDefVal (i));

        handler.prepare ({ sampleRate, (juce::uint32) blockSize, (juce::uint32) numChannels });
        handler.setBpm ((T) bpm);
        buffer.setSize (numChannels, blockSize);
        buffer.clear();
    }

    static const QmMidiFX_ParamProfile& profile()
    {
        static const QmMidiFX_ParamProfile catalogue;
        return catalogue;
    }

    // Offers a parameter to the data objects in turn, as the processor's listener does.
    bool set (const juce::String& id, double newValue)
    {
        const auto value = (T) newValue;

        if (global.isContain (id, value) || macros.isContain (id, value))
            return true;

        for (size_t u = 0; u < 4; ++u)
            if (lfo[u].isContain (id, value) || probLfo[u].isContain (id, value) || stepLfo[u].isContain (id, value)
                || mpe[u].isContain (id, value) || sah[u].isContain (id, value))
                return true;

        return false;
    }

    double samplesPerQuarter() const    { return 60.0 * sampleRate / bpm; }

    // One block of n samples at the current host position, which then advances.
    void process (int n, int restartSample = -1, bool hold = false)
    {
        juce::dsp::AudioBlock<T> block (buffer);
        handler.processBlock (block.getSubBlock (0, (size_t) n), (T) ppq, true, restartSample, hold, n);
        ppq += n / samplesPerQuarter();
    }

    // Renders numSamples samples in blocks of the given length and returns one channel.
    std::vector<T> render (int channel, int numSamples, int block = -1)
    {
        block = block > 0 ? block : blockSize;
        std::vector<T> out;
        out.reserve ((size_t) numSamples);

        for (int done = 0; done < numSamples;)
        {
            const int n = std::min (block, numSamples - done);
            process (n);
            const T* data = buffer.getReadPointer (channel);
            out.insert (out.end(), data, data + n);
            done += n;
        }

        return out;
    }

    // Unit u (0..3) on with the given type, the other units off.
    void soloUnit (int u, int type)
    {
        for (int k = 1; k <= 4; ++k)
            set ("mod_unit" + juce::String (k) + "_onoff", k == u + 1 ? 1.0 : 0.0);

        set ("mod_unit" + juce::String (u + 1) + "_type", (double) type);
    }

    ModGlobalData<T> global;
    std::array<LfoData<T>, 4> lfo;
    std::array<ProbLfoData<T>, 4> probLfo;
    std::array<StepLfoData<T>, 4> stepLfo;
    std::array<MpeData<T>, 4> mpe;
    std::array<SahData<T>, 4> sah;
    MacroData<T> macros;
    ModSigState meters;
    QmPelo2_ModHandler<T> handler;

    juce::AudioBuffer<T> buffer;
    double sampleRate;
    int blockSize;
    double bpm;
    double ppq = 0.0;
};

using ModTestRig = ModTestRigOf<float>;

// Indices where a signal falls (a ramp wraps).
inline std::vector<int> fallingEdges (const std::vector<float>& x, float minDrop = 0.5f)
{
    std::vector<int> edges;

    for (size_t i = 1; i < x.size(); ++i)
        if (x[i - 1] - x[i] > minDrop)
            edges.push_back ((int) i);

    return edges;
}

// Indices where a signal changes at all.
inline std::vector<int> changes (const std::vector<float>& x, float tolerance = 1.0e-6f)
{
    std::vector<int> at;

    for (size_t i = 1; i < x.size(); ++i)
        if (std::abs (x[i] - x[i - 1]) > tolerance)
            at.push_back ((int) i);

    return at;
}

// Distance of two phases on the circle.
inline float phaseDistance (float a, float b)
{
    const float d = std::abs (a - b);
    return std::min (d, 1.0f - d);
}
} // namespace modtest
