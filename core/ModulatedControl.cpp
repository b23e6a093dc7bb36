/*
 * Keeps modActive in step with the two modulation slots: setSource and setDepth store one field,
 * then work the flag out again from both slots. Code that stores a slot's atomics directly has to
 * call updateModActive itself.
 */
#include "core/ModulatedControl.h"

#include "core/QmSeqDataBase.h"

#include <algorithm>

void ModulatedControl::init (float initValue) noexcept
{
    value.store (initValue);
    modDep1.store (0.0f);
    modDep2.store (0.0f);
    modSrc1.store (0);
    modSrc2.store (0);
    modActive.store (false);
}

// Any slot number but 2 means slot 1.
void ModulatedControl::setSource (int slot, int source) noexcept
{
    (slot == 2 ? modSrc2 : modSrc1).store (std::clamp (source, 0, maxSource));
    updateModActive();
}

void ModulatedControl::setDepth (int slot, float depth) noexcept
{
    (slot == 2 ? modDep2 : modDep1).store (depth);
    updateModActive();
}

void ModulatedControl::updateModActive() noexcept
{
    // Source 3 at depth 0 with source 0 at depth 0.5 gives false, as neither slot is complete.
    modActive.store (QmSeqDataBase::computeModActive (modSrc1.load(), modDep1.load(),
                                                      modSrc2.load(), modDep2.load()));
}

void ModulatedControl::copyFrom (const ModulatedControl& other) noexcept
{
    value.store (other.value.load());
    modDep1.store (other.modDep1.load());
    modDep2.store (other.modDep2.load());
    modSrc1.store (other.modSrc1.load());
    modSrc2.store (other.modSrc2.load());
    modActive.store (other.modActive.load());
}
