/*
 * Resets, copies, saves and loads the per-step values of a sequence. Saving and loading share one
 * table of tree keys, built on first use, so both directions agree on every name. Saving writes
 * each field's value, flag and two slots; loading takes back the value and slots and works the
 * flag out again. Fields are stored one atomic at a time with no lock around a step, so a thread
 * reading during a load, copy or reset can meet old and new values side by side.
 */
#include "seqmodes/AcidDataUnit.h"

#include "core/QmSeqDataBase.h"

namespace
{
// Tree keys of one modulatable field of one step. The flag key carries the step number after
// "_modactivestate"; the slot keys carry it before the slot suffix.
struct FieldKeys
{
    juce::Identifier value, modActive, src[2], dep[2];

    // Keys default-constructs its whole array of steps before its constructor assigns the real
    // names.
    FieldKeys() = default;

    // For "seq_prob", "seq_on" and step 3 this gives seq_prob3, seq_on_modactivestate3, and
    // seq_on3_modsrc1 to seq_on3_moddep2. These names are the stored format: changing one makes
    // existing states read as missing there.
    FieldKeys (const char* valueFamily, const char* slotFamily, int n)
    {
        const juce::String number (n);
        const auto slotStem = juce::String (slotFamily) + number;

        value = juce::String (valueFamily) + number;
        modActive = juce::String (slotFamily) + "_modactivestate" + number;

        for (int k = 0; k < 2; ++k)
        {
            src[k] = slotStem + "_modsrc" + juce::String (k + 1);
            dep[k] = slotStem + "_moddep" + juce::String (k + 1);
        }
    }
};

struct StepKeys
{
    FieldKeys pitch, octave, accent, slide, probability;
    juce::Identifier on;
};

struct Keys
{
    std::array<StepKeys, AcidDataUnit::numSteps> steps;

    Keys()
    {
        for (int i = 0; i < AcidDataUnit::numSteps; ++i)
        {
            // Steps are numbered from 1 in the keys, so index 0 is step 1 and index 15 is step 16.
            const int n = i + 1;
            auto& s = steps[(size_t) i];
            s.pitch = FieldKeys ("seq_pitch", "seq_pitch", n);
            s.octave = FieldKeys ("seq_oct", "seq_oct", n);
            s.accent = FieldKeys ("seq_acc", "seq_acc", n);
            s.slide = FieldKeys ("seq_sld", "seq_sld", n);
            // The probability's slots live under the on switch's identifiers.
            s.probability = FieldKeys ("seq_prob", "seq_on", n);
            s.on = "seq_on" + juce::String (n);
        }
    }
};

const Keys& keys()
{
    // Built once, on the first call; the language makes that initialisation safe when threads race
    // to it.
    static const Keys k;
    return k;
}

void writeValueAndFlag (QmUnitStateWriter& out, const FieldKeys& k, const ModulatedControl& c)
{
    out.set (k.value, (double) c.value.load());
    out.set (k.modActive, juce::var (c.modActive.load()));
}

// The slot must be 0 or 1, as it also indexes the two-element key arrays.
void writeSlot (QmUnitStateWriter& out, const FieldKeys& k, const ModulatedControl& c, int slot)
{
    out.set (k.src[slot], (slot == 0 ? c.modSrc1 : c.modSrc2).load());
    out.set (k.dep[slot], (double) (slot == 0 ? c.modDep1 : c.modDep2).load());
}

void readField (const QmUnitStateReader& tree, const FieldKeys& k, ModulatedControl& c,
                float missing, float lo, float hi)
{
    c.value.store (QmSeqDataBase::readFloat (tree, k.value, missing, lo, hi));
    c.modSrc1.store (QmSeqDataBase::readInt (tree, k.src[0], 0, 0, ModulatedControl::maxSource));
    c.modDep1.store (QmSeqDataBase::readFloat (tree, k.dep[0], 0.0f, -1.0f, 1.0f));
    c.modSrc2.store (QmSeqDataBase::readInt (tree, k.src[1], 0, 0, ModulatedControl::maxSource));
    c.modDep2.store (QmSeqDataBase::readFloat (tree, k.dep[1], 0.0f, -1.0f, 1.0f));
    // The stored flag may disagree with the slots beside it; the slots decide.
    c.updateModActive();
}
} // namespace

AcidDataUnit::AcidDataUnit() noexcept
{
    // The on switches have no initialiser of their own, so this gives them their first defined
    // value.
    init();
}

void AcidDataUnit::init() noexcept
{
    for (int i = 0; i < numSteps; ++i)
    {
        pitch[(size_t) i].init (0.0f);
        octave[(size_t) i].init (0.0f);
        accent[(size_t) i].init (0.0f);
        slide[(size_t) i].init (0.0f);
        on[(size_t) i].store (true);
        probability[(size_t) i].init (1.0f);
    }
}

// For use after slots were stored directly; the on switches have no slots and so no flag.
void AcidDataUnit::updateAllModActive() noexcept
{
    for (int i = 0; i < numSteps; ++i)
    {
        pitch[(size_t) i].updateModActive();
        octave[(size_t) i].updateModActive();
        accent[(size_t) i].updateModActive();
        slide[(size_t) i].updateModActive();
        probability[(size_t) i].updateModActive();
    }
}

void AcidDataUnit::writeState (QmUnitStateWriter& out) const
{
    const auto& k = keys();

    for (size_t i = 0; i < (size_t) numSteps; ++i)
    {
        const auto& s = k.steps[i];

        writeValueAndFlag (out, s.pitch, pitch[i]);
        writeValueAndFlag (out, s.octave, octave[i]);
        writeValueAndFlag (out, s.accent, accent[i]);
        writeValueAndFlag (out, s.slide, slide[i]);
        out.set (s.on, juce::var (on[i].load()));
        out.set (s.probability.modActive, juce::var (probability[i].modActive.load()));
        out.set (s.probability.value, (double) probability[i].value.load());

        // Slot 1 of all five fields goes out before slot 2 of any.
        for (int slot = 0; slot < 2; ++slot)
        {
            writeSlot (out, s.pitch, pitch[i], slot);
            writeSlot (out, s.octave, octave[i], slot);
            writeSlot (out, s.accent, accent[i], slot);
            writeSlot (out, s.slide, slide[i], slot);
            writeSlot (out, s.probability, probability[i], slot);
        }
    }
}

void AcidDataUnit::readState (const QmUnitStateReader& tree)
{
    const auto& k = keys();

    for (size_t i = 0; i < (size_t) numSteps; ++i)
    {
        const auto& s = k.steps[i];

        // A missing key resets its field instead of keeping the old value, so the defaults here
        // must match those in init().
        readField (tree, s.pitch, pitch[i], 0.0f, 0.0f, maxPitch);
        readField (tree, s.octave, octave[i], 0.0f, minOctave, maxOctave);
        readField (tree, s.accent, accent[i], 0.0f, 0.0f, 1.0f);
        readField (tree, s.slide, slide[i], 0.0f, 0.0f, 1.0f);
        readField (tree, s.probability, probability[i], 1.0f, 0.0f, 1.0f);
        on[i].store (QmSeqDataBase::readFlag (tree, s.on, true));
    }
}

void AcidDataUnit::copyFrom (const AcidDataUnit& other) noexcept
{
    // Copying onto itself would only store every value back.
    if (&other == this)
        return;

    for (size_t i = 0; i < (size_t) numSteps; ++i)
    {
        pitch[i].copyFrom (other.pitch[i]);
        octave[i].copyFrom (other.octave[i]);
        accent[i].copyFrom (other.accent[i]);
        slide[i].copyFrom (other.slide[i]);
        on[i].store (other.on[i].load());
        probability[i].copyFrom (other.probability[i]);
    }
}
