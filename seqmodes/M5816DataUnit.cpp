#include "M5816DataUnit.h"

#include "engine/QmSeqDataBase.h"

namespace
{
struct Keys
{
    struct Step
    {
        juce::Identifier pitch, pitchActive, oct, octActive, velo, veloActive, gate, gateActive, prob;
        juce::Identifier pitchSrc[2], pitchDep[2], octSrc, octDep, veloSrc, veloDep, gateSrc, gateDep;
        juce::Identifier slide, skip, on, count;
        juce::Identifier subOn[M5816DataUnit::numSubSteps];
        juce::Identifier subTie[M5816DataUnit::numTies];
    };

    std::array<Step, M5816DataUnit::numSteps> steps;

    Keys()
    {
        for (int i = 0; i < M5816DataUnit::numSteps; ++i)
        {
            const juce::String n (i + 1);
            auto& s = steps[(size_t) i];
            s.pitch = "m5816_pitch" + n;
            s.pitchActive = "m5816_pitch_modactivestate" + n;
            s.oct = "m5816_oct" + n;
            s.octActive = "m5816_oct_modactivestate" + n;
            s.velo = "m5816_velo" + n;
            s.veloActive = "m5816_velo_modactivestate" + n;
            s.gate = "m5816_gate" + n;
            s.gateActive = "m5816_gate_modactivestate" + n;
            s.prob = "m5816_prob" + n;

            for (int k = 0; k < 2; ++k)
            {
                s.pitchSrc[k] = "m5816_pitch" + n + "_modsrc" + juce::String (k + 1);
                s.pitchDep[k] = "m5816_pitch" + n + "_moddep" + juce::String (k + 1);
            }

            s.octSrc = "m5816_oct" + n + "_modsrc1";
            s.octDep = "m5816_oct" + n + "_moddep1";
            s.veloSrc = "m5816_velo" + n + "_modsrc1";
            s.veloDep = "m5816_velo" + n + "_moddep1";
            s.gateSrc = "m5816_gate" + n + "_modsrc1";
            s.gateDep = "m5816_gate" + n + "_moddep1";
            s.slide = "m5816_sld" + n;
            s.skip = "m5816_skip" + n;
            s.on = "m5816_on" + n;
            s.count = "m5816_scount" + n;

            for (int m = 0; m < M5816DataUnit::numSubSteps; ++m)
                s.subOn[m] = "m5816_step" + n + "_subonoff" + juce::String (m + 1);

            for (int m = 0; m < M5816DataUnit::numTies; ++m)
                s.subTie[m] = "m5816_step" + n + "_subconnect" + juce::String (m + 1);
        }
    }
};

const Keys& keys()
{
    static const Keys k;
    return k;
}

// Sub-step switches and ties are on for any stored number but 0.
bool readSwitch (const juce::ValueTree& tree, const juce::Identifier& key, bool fallback)
{
    double d = 0.0;

    if (! QmSeqDataBase::readNumber (tree, key, d))
        return fallback;

    return d != 0.0;
}
} // namespace

M5816DataUnit::M5816DataUnit() noexcept
{
    init();
}

void M5816DataUnit::init() noexcept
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
        subStepCount[i].store (plainSubStepCount);
        slide[i].store (0.0f);
        skip[i].store (0.0f);
        on[i].store (1.0f);
        prob[i].store (1.0f);
    }

    for (auto& d : pitchModDepth)  d.store (0.0f);
    for (auto& s : pitchModSource) s.store (0);
    for (auto& b : subStepOn)      b.store (true);
    for (auto& b : subStepTie)     b.store (false);
}

void M5816DataUnit::updateModActive (int kind, int step) noexcept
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

void M5816DataUnit::getStateForVt (juce::ValueTree& tree) const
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
        set (s.prob, (double) prob[i].load());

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
        set (s.slide, (double) slide[i].load());
        set (s.skip, (double) skip[i].load());
        set (s.on, (double) on[i].load());
        set (s.count, subStepCount[i].load());

        for (size_t m = 0; m < (size_t) numSubSteps; ++m)
            set (s.subOn[m], subStepOn[i * numSubSteps + m].load());

        for (size_t m = 0; m < (size_t) numTies; ++m)
            set (s.subTie[m], subStepTie[i * numTies + m].load());
    }
}

void M5816DataUnit::loadStateFromVt (const juce::ValueTree& tree)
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
        prob[i].store (B::readFloat (tree, s.prob, 1.0f, 0.0f, 1.0f));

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

        slide[i].store (B::readFloat (tree, s.slide, 0.0f, 0.0f, 1.0f));
        skip[i].store (B::readFloat (tree, s.skip, 0.0f, 0.0f, 1.0f));
        on[i].store (B::readFloat (tree, s.on, 1.0f, 0.0f, 1.0f));
        subStepCount[i].store (B::readInt (tree, s.count, plainSubStepCount, 0, maxSubStepCount));

        for (size_t m = 0; m < (size_t) numSubSteps; ++m)
            subStepOn[i * numSubSteps + m].store (readSwitch (tree, s.subOn[m], true));

        // Stored states read a missing tie key as tied.
        for (size_t m = 0; m < (size_t) numTies; ++m)
            subStepTie[i * numTies + m].store (readSwitch (tree, s.subTie[m], true));

        // The stored "_modactivestate" keys may disagree with the slots; the slots decide.
        for (int kind = kindPitch; kind <= kindGate; ++kind)
            updateModActive (kind, (int) i);
    }
}

void M5816DataUnit::copyFrom (const M5816DataUnit& other) noexcept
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
    copy (subStepCount, other.subStepCount);
    copy (subStepOn, other.subStepOn);
    copy (subStepTie, other.subStepTie);
    copy (slide, other.slide);
    copy (skip, other.skip);
    copy (on, other.on);
    copy (prob, other.prob);
}
