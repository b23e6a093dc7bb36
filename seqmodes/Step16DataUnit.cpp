#include "Step16DataUnit.h"

#include "engine/QmSeqDataBase.h"

namespace
{
struct Keys
{
    struct Step
    {
        juce::Identifier pitch, pitchActive, oct, octActive, velo, veloActive, gate, gateActive;
        juce::Identifier pitchSrc[2], pitchDep[2], octSrc, octDep, veloSrc, veloDep, gateSrc, gateDep;
        juce::Identifier stepAct, divMul, prob;
    };

    std::array<Step, Step16DataUnit::numSteps> steps;

    Keys()
    {
        for (int i = 0; i < Step16DataUnit::numSteps; ++i)
        {
            const juce::String n (i + 1);
            auto& s = steps[(size_t) i];
            s.pitch = "step16_pitch" + n;
            s.pitchActive = "step16_pitch_modactivestate" + n;
            s.oct = "step16_oct" + n;
            s.octActive = "step16_oct_modactivestate" + n;
            s.velo = "step16_velo" + n;
            s.veloActive = "step16_velo_modactivestate" + n;
            s.gate = "step16_gate" + n;
            s.gateActive = "step16_gate_modactivestate" + n;

            for (int k = 0; k < 2; ++k)
            {
                s.pitchSrc[k] = "step16_pitch" + n + "_modsrc" + juce::String (k + 1);
                s.pitchDep[k] = "step16_pitch" + n + "_moddep" + juce::String (k + 1);
            }

            s.octSrc = "step16_oct" + n + "_modsrc1";
            s.octDep = "step16_oct" + n + "_moddep1";
            s.veloSrc = "step16_velo" + n + "_modsrc1";
            s.veloDep = "step16_velo" + n + "_moddep1";
            s.gateSrc = "step16_gate" + n + "_modsrc1";
            s.gateDep = "step16_gate" + n + "_moddep1";
            s.stepAct = "step16_stepact" + n;
            s.divMul = "step16_stepactdivmul" + n;
            s.prob = "step16_prob" + n;
        }
    }
};

const Keys& keys()
{
    static const Keys k;
    return k;
}
} // namespace

Step16DataUnit::Step16DataUnit() noexcept
{
    init();
}

void Step16DataUnit::init() noexcept
{
    for (size_t i = 0; i < (size_t) numSteps; ++i)
    {
        pitch[i].store (0.0f);
        pitchModActive[i].store (false);
        oct[i].store (0.0f);
        octModDepth[i].store (0.0f);
        octModSource[i].store (0);
        octModActive[i].store (false);
        velo[i].store (initVelocity);
        veloModDepth[i].store (0.0f);
        veloModSource[i].store (0);
        veloModActive[i].store (false);
        gate[i].store (initGate);
        gateModDepth[i].store (0.0f);
        gateModSource[i].store (0);
        gateModActive[i].store (false);
        stepAct[i].store (0);
        stepActDivMul[i].store (0);
        prob[i].store (1.0f);
    }

    for (auto& d : pitchModDepth)  d.store (0.0f);
    for (auto& s : pitchModSource) s.store (0);
}

void Step16DataUnit::updateModActive (int kind, int step) noexcept
{
    if (step < 0 || step >= numSteps)
        return;

    const auto i = (size_t) step;

    switch (kind)
    {
        case kindPitch:
            pitchModActive[i].store (QmSeqDataBase::computeModActive (pitchModSource[2 * i].load(), pitchModDepth[2 * i].load(),
                                                                      pitchModSource[2 * i + 1].load(), pitchModDepth[2 * i + 1].load()));
            break;
        case kindOctave:
            octModActive[i].store (QmSeqDataBase::computeModActive (octModSource[i].load(), octModDepth[i].load(), 0, 0.0f));
            break;
        case kindVelocity:
            veloModActive[i].store (QmSeqDataBase::computeModActive (veloModSource[i].load(), veloModDepth[i].load(), 0, 0.0f));
            break;
        case kindGate:
            gateModActive[i].store (QmSeqDataBase::computeModActive (gateModSource[i].load(), gateModDepth[i].load(), 0, 0.0f));
            break;
        default:
            break;
    }
}

void Step16DataUnit::getStateForVt (juce::ValueTree& tree) const
{
    const auto& k = keys();

    for (size_t i = 0; i < (size_t) numSteps; ++i)
    {
        const auto& s = k.steps[i];
        const auto set = [&tree] (const juce::Identifier& key, const juce::var& v) { tree.setProperty (key, v, nullptr); };

        set (s.pitch, (double) pitch[i].load());
        set (s.pitchActive, pitchModActive[i].load());
        set (s.oct, (double) oct[i].load());
        set (s.octActive, octModActive[i].load());
        set (s.velo, (double) velo[i].load());
        set (s.veloActive, veloModActive[i].load());
        set (s.gate, (double) gate[i].load());
        set (s.gateActive, gateModActive[i].load());

        for (size_t slot = 0; slot < 2; ++slot)
        {
            set (s.pitchSrc[slot], pitchModSource[2 * i + slot].load());
            set (s.pitchDep[slot], (double) pitchModDepth[2 * i + slot].load());
        }

        set (s.octSrc, octModSource[i].load());
        set (s.octDep, (double) octModDepth[i].load());
        set (s.veloSrc, veloModSource[i].load());
        set (s.veloDep, (double) veloModDepth[i].load());
        set (s.gateSrc, gateModSource[i].load());
        set (s.gateDep, (double) gateModDepth[i].load());
        set (s.stepAct, stepAct[i].load());
        set (s.divMul, stepActDivMul[i].load());
        set (s.prob, (double) prob[i].load());
    }
}

void Step16DataUnit::loadStateFromVt (const juce::ValueTree& tree)
{
    using B = QmSeqDataBase;
    const auto& k = keys();

    for (size_t i = 0; i < (size_t) numSteps; ++i)
    {
        const auto& s = k.steps[i];

        pitch[i].store (B::readFloat (tree, s.pitch, 0.0f, 0.0f, 12.0f));
        oct[i].store (B::readFloat (tree, s.oct, 0.0f, -2.0f, 2.0f));
        velo[i].store (B::readFloat (tree, s.velo, initVelocity, 0.0f, 1.0f));
        gate[i].store (B::readFloat (tree, s.gate, initGate, 0.0f, 1.0f));

        for (size_t slot = 0; slot < 2; ++slot)
        {
            pitchModSource[2 * i + slot].store (B::readInt (tree, s.pitchSrc[slot], 0, 0, maxSource));
            pitchModDepth[2 * i + slot].store (B::readFloat (tree, s.pitchDep[slot], 0.0f, -1.0f, 1.0f));
        }

        octModSource[i].store (B::readInt (tree, s.octSrc, 0, 0, maxSource));
        octModDepth[i].store (B::readFloat (tree, s.octDep, 0.0f, -1.0f, 1.0f));
        veloModSource[i].store (B::readInt (tree, s.veloSrc, 0, 0, maxSource));
        veloModDepth[i].store (B::readFloat (tree, s.veloDep, 0.0f, -1.0f, 1.0f));
        gateModSource[i].store (B::readInt (tree, s.gateSrc, 0, 0, maxSource));
        gateModDepth[i].store (B::readFloat (tree, s.gateDep, 0.0f, -1.0f, 1.0f));
        stepAct[i].store (B::readInt (tree, s.stepAct, 0, 0, maxStepAct));
        stepActDivMul[i].store (B::readInt (tree, s.divMul, 0, 0, 1));
        prob[i].store (B::readFloat (tree, s.prob, 1.0f, 0.0f, 1.0f));

        // The stored "_modactivestate" keys may disagree with the slots; the slots decide.
        for (int kind = kindPitch; kind <= kindGate; ++kind)
            updateModActive (kind, (int) i);
    }
}

void Step16DataUnit::copyFrom (const Step16DataUnit& other) noexcept
{
    if (&other == this)
        return;

    const auto copy = [] (auto& dst, const auto& src)
    {
        for (size_t i = 0; i < dst.size(); ++i)
            dst[i].store (src[i].load());
    };

    copy (pitch, other.pitch);
    copy (pitchModDepth, other.pitchModDepth);
    copy (pitchModSource, other.pitchModSource);
    copy (pitchModActive, other.pitchModActive);
    copy (oct, other.oct);
    copy (octModDepth, other.octModDepth);
    copy (octModSource, other.octModSource);
    copy (octModActive, other.octModActive);
    copy (velo, other.velo);
    copy (veloModDepth, other.veloModDepth);
    copy (veloModSource, other.veloModSource);
    copy (veloModActive, other.veloModActive);
    copy (gate, other.gate);
    copy (gateModDepth, other.gateModDepth);
    copy (gateModSource, other.gateModSource);
    copy (gateModActive, other.gateModActive);
    copy (stepAct, other.stepAct);
    copy (stepActDivMul, other.stepActDivMul);
    copy (prob, other.prob);
}
