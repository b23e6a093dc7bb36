/*
 * Stores one snapshot's step fields as atomics and carries them to and from the state tree.
 * Writing and reading walk the same table of property names, so both sides agree on them. The note
 * rows are left to the base class, and this code adds the action, the divide-or-repeat choice and
 * the probability.
 */
#include "seqmodes/Step16DataUnit.h"

#include "core/QmSeqDataBase.h"

namespace
{
// Property names prepared once, so saving and loading build no strings per step.
struct Keys
{
    struct Step
    {
        NoteRowsDataUnit::StepKeys rows;
        juce::Identifier stepAct, divMul, prob;
    };

    std::array<Step, Step16DataUnit::numSteps> steps;

    Keys()
    {
        for (int i = 0; i < Step16DataUnit::numSteps; ++i)
        {
            const juce::String n (i + 1);
            auto& s = steps[(size_t) i];
            // forStep takes the index from 0, while the names below carry the number from 1.
            s.rows = NoteRowsDataUnit::StepKeys::forStep ("step16_", i);
            s.stepAct = "step16_stepact" + n;
            s.divMul = "step16_stepactdivmul" + n;
            s.prob = "step16_prob" + n;
        }
    }
};

const Keys& keys()
{
    // Built on the first call; the language makes this initialisation thread-safe.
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
    initRows();

    for (size_t i = 0; i < (size_t) numSteps; ++i)
    {
        // The init step is a normal action with a probability of 1, so it plays on every pass.
        stepAct[i].store (0);
        stepActDivMul[i].store (0);
        prob[i].store (1.0f);
    }
}

void Step16DataUnit::writeState (QmUnitStateWriter& out) const
{
    const auto& k = keys();

    for (size_t i = 0; i < (size_t) numSteps; ++i)
    {
        const auto& s = k.steps[i];

        writeRowValues (out, s.rows, i);
        writeRowSlots (out, s.rows, i);
        out.set (s.stepAct, stepAct[i].load());
        out.set (s.divMul, stepActDivMul[i].load());
        out.set (s.prob, (double) prob[i].load());
    }
}

void Step16DataUnit::readState (const QmUnitStateReader& tree)
{
    using B = QmSeqDataBase;
    const auto& k = keys();

    for (size_t i = 0; i < (size_t) numSteps; ++i)
    {
        const auto& s = k.steps[i];

        readRows (tree, s.rows, i);
        // The clamp keeps a stored action within the codes the engine knows; a missing one becomes
        // 0.
        stepAct[i].store (B::readInt (tree, s.stepAct, 0, 0, maxStepAct));
        stepActDivMul[i].store (B::readInt (tree, s.divMul, 0, 0, 1));
        prob[i].store (B::readFloat (tree, s.prob, 1.0f, 0.0f, 1.0f));
    }
}

void Step16DataUnit::copyFrom (const Step16DataUnit& other) noexcept
{
    // Copying a unit onto itself changes nothing, so it ends early.
    if (&other == this)
        return;

    copyRowsFrom (other);
    copyAtomics (stepAct, other.stepAct);
    copyAtomics (stepActDivMul, other.stepActDivMul);
    copyAtomics (prob, other.prob);
}
