/*
 * Translates between a flat parameter position and one field of one snapshot unit, in both
 * directions. createParamMap lays out the identifiers and, at the same index, an entry with the
 * kind, family, step and slot behind each; setParamValAt and getParamValueAt look that entry up
 * and reach modulated fields through fieldFor. The map has to be built before either is of use,
 * since a default entry points at step 0 of the pitch family. Loading a whole state bypasses the
 * map: it refills the snapshot tree and lets the units read from that.
 */
#include "seqmodes/AcidSeqData.h"

#include "core/dsp/QmSafeNumber.h"

#include <cmath>
#include <utility>

AcidSeqData::AcidSeqData()
    : QmUnitSeqData ("Acid_Snapshot")
{
    // A virtual call made from this body reaches this class's overrides, which it would not from
    // the base constructor.
    init();
    buildDefaultTree();
}

void AcidSeqData::createParamMap()
{
    paramIds.clearQuick();
    int position = 0;

    const auto add = [&] (const juce::String& id, Kind kind, int family, int step, int slot)
    {
        paramIds.add (id);
        // The entry's index must equal the identifier's index in paramIds, so both are appended
        // together.
        entries[(size_t) position++] = { kind, (std::uint8_t) family, (std::uint8_t) step, (std::uint8_t) slot };
    };

    // A family: the sixteen values, then both sources of each step, then both depths.
    const auto addFamily = [&] (const char* stem, Kind valueKind, int family)
    {
        for (int n = 1; n <= numSteps; ++n)
            add (stem + juce::String (n), valueKind, family, n - 1, 0);

        for (int n = 1; n <= numSteps; ++n)
            for (int k = 1; k <= 2; ++k)
                add (stem + juce::String (n) + "_modsrc" + juce::String (k), Kind::source, family, n - 1, k);

        for (int n = 1; n <= numSteps; ++n)
            for (int k = 1; k <= 2; ++k)
                add (stem + juce::String (n) + "_moddep" + juce::String (k), Kind::depth, family, n - 1, k);
    };

    // Each family fills 16 + 32 + 32 = 80 positions: pitch starts at 0, octave at 80, accent at
    // 160, slide at 240, the on switch at 320. "seq_oct3_moddep2" lands at 80 + 48 + 2 * 2 + 1 =
    // 133.
    addFamily ("seq_pitch", Kind::value, pitchFamily);
    addFamily ("seq_oct", Kind::value, octaveFamily);
    addFamily ("seq_acc", Kind::value, accentFamily);
    addFamily ("seq_sld", Kind::value, slideFamily);
    // The on switch's slots modulate the probability.
    addFamily ("seq_on", Kind::on, probabilityFamily);

    for (int n = 1; n <= numSteps; ++n)
        add ("seq_prob" + juce::String (n), Kind::value, probabilityFamily, n - 1, 0);

    // 5 * 80 + 16 = 416. The entries array has exactly that many places, so a new identifier needs
    // a larger numParams.
    jassert (position == numParams);
}

ModulatedControl* AcidSeqData::fieldFor (int family, int step, int snapshot) noexcept
{
    // as_const selects the const overload; without it this function would call itself endlessly.
    return const_cast<ModulatedControl*> (std::as_const (*this).fieldFor (family, step, snapshot));
}

const ModulatedControl* AcidSeqData::fieldFor (int family, int step, int snapshot) const noexcept
{
    if (snapshot < 0 || snapshot >= numSnapshots || step < 0 || step >= numSteps)
        return nullptr;

    const auto& u = units[(size_t) snapshot];
    const auto i = (size_t) step;

    switch (family)
    {
        case pitchFamily:       return &u.pitch[i];
        case octaveFamily:      return &u.octave[i];
        case accentFamily:      return &u.accent[i];
        case slideFamily:       return &u.slide[i];
        case probabilityFamily: return &u.probability[i];
        default:                return nullptr;
    }
}

void AcidSeqData::setParamValAt (int position, float value, int snapshot) noexcept
{
    // A write with a bad snapshot is dropped rather than clamped as in getParamValueAt, because
    // clamping would overwrite some other unit.
    if (position < 0 || position >= numParams || ! std::isfinite (value)
        || snapshot < 0 || snapshot >= numSnapshots)
        return;

    const auto& e = entries[(size_t) position];

    // The on switch must be handled before fieldFor: its entry carries the probability family, so
    // it would otherwise reach the probability field. Exactly 0.5 counts as off.
    if (e.kind == Kind::on)
    {
        units[(size_t) snapshot].on[e.step].store (value > 0.5f);
        return;
    }

    auto* field = fieldFor (e.family, e.step, snapshot);

    if (field == nullptr)
        return;

    switch (e.kind)
    {
        case Kind::value:
            field->value.store (value);
            break;

        case Kind::source:
            field->setSource (e.slot, qm::qmdsp::truncWithin (value, 0, ModulatedControl::maxSource));
            break;

        case Kind::depth:
            field->setDepth (e.slot, value);
            break;

        case Kind::on:
            break;
    }
}

void AcidSeqData::updateModActiveStates (int family, int step, int /*firstSlot*/, int snapshot)
{
    if (auto* field = fieldFor (family, step, snapshot))
        field->updateModActive();
}

void AcidSeqData::loadSnapshotStateFromVt (juce::ValueTree tree)
{
    // Copy first: the given tree may be this object's own.
    const auto source = tree.isValid() ? tree.createCopy() : juce::ValueTree();

    // Emptied and refilled in place: a ValueTree is a handle to a shared node, so other handles to
    // this one see the new state.
    snapshotTree.removeAllProperties (nullptr);
    snapshotTree.removeAllChildren (nullptr);

    if (source.isValid())
    {
        snapshotTree.copyPropertiesFrom (source, nullptr);

        // A node has one parent at a time, so copies are appended and source stays intact while
        // the loop walks it.
        for (const auto& child : source)
            snapshotTree.appendChild (child.createCopy(), nullptr);
    }

    loadUnitsFrom (snapshotTree);
}

float AcidSeqData::getParamValueAt (int position, int snapshot) const noexcept
{
    if (position < 0 || position >= numParams)
        return 0.0f;

    snapshot = juce::jlimit (0, numSnapshots - 1, snapshot);
    const auto& e = entries[(size_t) position];

    if (e.kind == Kind::on)
        return units[(size_t) snapshot].on[e.step].load() ? 1.0f : 0.0f;

    const auto* field = fieldFor (e.family, e.step, snapshot);

    if (field == nullptr)
        return 0.0f;

    switch (e.kind)
    {
        case Kind::value:  return field->value.load();
        case Kind::source: return (float) (e.slot == 2 ? field->modSrc2 : field->modSrc1).load();
        case Kind::depth:  return (e.slot == 2 ? field->modDep2 : field->modDep1).load();
        case Kind::on:     break;
    }

    return 0.0f;
}

bool AcidSeqData::getStoredValue (int position, int snapshot, float& value) const noexcept
{
    // On false, the caller's value is left untouched.
    if (position < 0 || position >= numParams)
        return false;

    value = getParamValueAt (position, snapshot);
    return true;
}
