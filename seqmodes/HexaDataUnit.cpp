#include "seqmodes/HexaDataUnit.h"

#include "core/QmSeqDataBase.h"

namespace
{
// Tree keys of one control: the value, its flag and its slots. The flag key carries the
// number after "_modactivestate", the slot keys carry it before the slot suffix.
struct ControlKeys
{
    juce::Identifier value, modActive, src[2], dep[2];

    ControlKeys() = default;

    // Step or weight n of a family: "hexa_pitch3", "hexa_pitch_modactivestate3", "hexa_pitch3_modsrc1".
    ControlKeys (const juce::String& family, int n)
    {
        const auto stem = family + juce::String (n);
        value = stem;
        modActive = family + "_modactivestate" + juce::String (n);

        for (int k = 0; k < 2; ++k)
        {
            src[k] = stem + "_modsrc" + juce::String (k + 1);
            dep[k] = stem + "_moddep" + juce::String (k + 1);
        }
    }

    // A probability: "hexa_trigprob", "hexa_trigprob_modactivestate", "hexa_trigprob_modsrc1".
    explicit ControlKeys (const juce::String& id)
    {
        value = id;
        modActive = id + "_modactivestate";

        for (int k = 0; k < 2; ++k)
        {
            src[k] = id + "_modsrc" + juce::String (k + 1);
            dep[k] = id + "_moddep" + juce::String (k + 1);
        }
    }
};

struct Keys
{
    std::array<ControlKeys, HexaDataUnit::numSteps> pitch;
    std::array<ControlKeys, HexaDataUnit::numStepActions> stepAction;
    std::array<ControlKeys, HexaDataUnit::numCenterActions> centerAction;
    std::array<ControlKeys, HexaDataUnit::numOctaves> octave;
    ControlKeys trig { juce::String ("hexa_trigprob") };
    ControlKeys slur { juce::String ("hexa_slurprob") };
    ControlKeys acc { juce::String ("hexa_accprob") };
    juce::Identifier stepActionSummary { "isstepactmodactive" };
    juce::Identifier centerActionSummary { "iscenterstepmodactive" };
    juce::Identifier octaveSummary { "isstepoctmodactive" };

    Keys()
    {
        for (int i = 0; i < HexaDataUnit::numSteps; ++i)
            pitch[(size_t) i] = ControlKeys ("hexa_pitch", i + 1);

        for (int i = 0; i < HexaDataUnit::numStepActions; ++i)
            stepAction[(size_t) i] = ControlKeys ("hexa_stepact", i + 1);

        for (int i = 0; i < HexaDataUnit::numCenterActions; ++i)
            centerAction[(size_t) i] = ControlKeys ("hexa_centerstepact", i + 1);

        for (int i = 0; i < HexaDataUnit::numOctaves; ++i)
            octave[(size_t) i] = ControlKeys ("hexa_stepoct", i + 1);
    }
};

const Keys& keys()
{
    static const Keys k;
    return k;
}

juce::var flagVar (bool b) { return juce::var (b); }

void writeValueAndFlag (QmUnitStateWriter& out, const ControlKeys& k, const ModulatedControl& c)
{
    out.set (k.value, (double) c.value.load());
    out.set (k.modActive, flagVar (c.modActive.load()));
}

void writeSlot (QmUnitStateWriter& out, const ControlKeys& k, const ModulatedControl& c, int slot)
{
    out.set (k.src[slot], (slot == 0 ? c.modSrc1 : c.modSrc2).load());
    out.set (k.dep[slot], (double) (slot == 0 ? c.modDep1 : c.modDep2).load());
}

void readControl (const QmUnitStateReader& tree, const ControlKeys& k, ModulatedControl& c,
                  float missing, float lo, float hi, int numSlots)
{
    c.value.store (QmSeqDataBase::readFloat (tree, k.value, missing, lo, hi));
    c.modSrc1.store (QmSeqDataBase::readInt (tree, k.src[0], 0, 0, ModulatedControl::maxSource));
    c.modDep1.store (QmSeqDataBase::readFloat (tree, k.dep[0], 0.0f, -1.0f, 1.0f));

    if (numSlots == 2)
    {
        c.modSrc2.store (QmSeqDataBase::readInt (tree, k.src[1], 0, 0, ModulatedControl::maxSource));
        c.modDep2.store (QmSeqDataBase::readFloat (tree, k.dep[1], 0.0f, -1.0f, 1.0f));
    }
    else
    {
        c.modSrc2.store (0);
        c.modDep2.store (0.0f);
    }
}

template <size_t N>
bool anyActive (const std::array<ModulatedControl, N>& family) noexcept
{
    for (const auto& c : family)
        if (c.modActive.load())
            return true;

    return false;
}
} // namespace

HexaDataUnit::HexaDataUnit() noexcept
{
    init();
}

void HexaDataUnit::init() noexcept
{
    for (auto& c : pitch)
        c.init (0.0f);

    for (int i = 0; i < numStepActions; ++i)
        stepAction[(size_t) i].init (initStepActionWeight (i));

    for (int i = 0; i < numCenterActions; ++i)
        centerAction[(size_t) i].init (initCenterActionWeight (i));

    for (int i = 0; i < numOctaves; ++i)
        octave[(size_t) i].init (initOctaveWeight (i));

    trigProb.init (initTrigProb);
    slurProb.init (initSlurProb);
    accProb.init (initAccProb);

    updateSummaryFlags();
}

void HexaDataUnit::updateSummaryFlags() noexcept
{
    stepActionModActive.store (anyActive (stepAction));
    centerActionModActive.store (anyActive (centerAction));
    octaveModActive.store (anyActive (octave));
}

void HexaDataUnit::updateAllModActive() noexcept
{
    for (auto& c : pitch)        c.updateModActive();
    for (auto& c : stepAction)   c.updateModActive();
    for (auto& c : centerAction) c.updateModActive();
    for (auto& c : octave)       c.updateModActive();

    trigProb.updateModActive();
    slurProb.updateModActive();
    accProb.updateModActive();

    updateSummaryFlags();
}

void HexaDataUnit::writeState (QmUnitStateWriter& out) const
{
    const auto& k = keys();

    for (int n = 0; n < numSteps; ++n)
    {
        const auto& pk = k.pitch[(size_t) n];
        const auto& p = pitch[(size_t) n];
        writeValueAndFlag (out, pk, p);
        writeSlot (out, pk, p, 0);
        writeSlot (out, pk, p, 1);

        const auto& ck = k.centerAction[(size_t) n];
        const auto& c = centerAction[(size_t) n];
        writeValueAndFlag (out, ck, c);
        writeSlot (out, ck, c, 0);
    }

    for (int n = 0; n < numStepActions; ++n)
    {
        writeValueAndFlag (out, k.stepAction[(size_t) n], stepAction[(size_t) n]);
        writeSlot (out, k.stepAction[(size_t) n], stepAction[(size_t) n], 0);
        writeValueAndFlag (out, k.octave[(size_t) n], octave[(size_t) n]);
        writeSlot (out, k.octave[(size_t) n], octave[(size_t) n], 0);
    }

    out.set (k.trig.value, (double) trigProb.value.load());
    out.set (k.slur.value, (double) slurProb.value.load());
    out.set (k.acc.value, (double) accProb.value.load());
    out.set (k.trig.modActive, flagVar (trigProb.modActive.load()));
    out.set (k.slur.modActive, flagVar (slurProb.modActive.load()));
    out.set (k.acc.modActive, flagVar (accProb.modActive.load()));

    for (int slot = 0; slot < 2; ++slot)
    {
        writeSlot (out, k.trig, trigProb, slot);
        writeSlot (out, k.slur, slurProb, slot);
        writeSlot (out, k.acc, accProb, slot);
    }

    out.set (k.stepActionSummary, flagVar (stepActionModActive.load()));
    out.set (k.centerActionSummary, flagVar (centerActionModActive.load()));
    out.set (k.octaveSummary, flagVar (octaveModActive.load()));
}

void HexaDataUnit::readState (const QmUnitStateReader& tree)
{
    const auto& k = keys();

    for (int n = 0; n < numSteps; ++n)
        readControl (tree, k.pitch[(size_t) n], pitch[(size_t) n], 0.0f, 0.0f, maxPitch, 2);

    for (int n = 0; n < numStepActions; ++n)
        readControl (tree, k.stepAction[(size_t) n], stepAction[(size_t) n], initStepActionWeight (n), 0.0f, 1.0f, 1);

    for (int n = 0; n < numCenterActions; ++n)
        readControl (tree, k.centerAction[(size_t) n], centerAction[(size_t) n], initCenterActionWeight (n), 0.0f, 1.0f, 1);

    for (int n = 0; n < numOctaves; ++n)
        readControl (tree, k.octave[(size_t) n], octave[(size_t) n], initOctaveWeight (n), 0.0f, 1.0f, 1);

    readControl (tree, k.trig, trigProb, initTrigProb, 0.0f, 1.0f, 2);
    readControl (tree, k.slur, slurProb, initSlurProb, 0.0f, 1.0f, 2);
    readControl (tree, k.acc, accProb, initAccProb, 0.0f, 1.0f, 2);

    // The stored flags may disagree with the slots beside them; the slots decide.
    updateAllModActive();
}

void HexaDataUnit::copyFrom (const HexaDataUnit& other) noexcept
{
    if (&other == this)
        return;

    for (size_t i = 0; i < pitch.size(); ++i)        pitch[i].copyFrom (other.pitch[i]);
    for (size_t i = 0; i < stepAction.size(); ++i)   stepAction[i].copyFrom (other.stepAction[i]);
    for (size_t i = 0; i < centerAction.size(); ++i) centerAction[i].copyFrom (other.centerAction[i]);
    for (size_t i = 0; i < octave.size(); ++i)       octave[i].copyFrom (other.octave[i]);

    trigProb.copyFrom (other.trigProb);
    slurProb.copyFrom (other.slurProb);
    accProb.copyFrom (other.accProb);

    stepActionModActive.store (other.stepActionModActive.load());
    centerActionModActive.store (other.centerActionModActive.load());
    octaveModActive.store (other.octaveModActive.load());
}
