/*
 * Turns one snapshot's step fields into named tree properties and back, and also resets and copies
 * them. Writing and loading walk the sixteen steps with one shared key table, so both sides use
 * the same property names. Pitch, octave, velocity and gate go through the inherited row helpers,
 * and the other fields are handled here. Fields are stored one atomic at a time, so a concurrent
 * reader can meet a mix of old and new values during a load or copy.
 */
#include "seqmodes/M5816DataUnit.h"

#include "core/QmSeqDataBase.h"

namespace
{
struct Keys
{
    struct Step
    {
        NoteRowsDataUnit::StepKeys rows;
        juce::Identifier prob, slide, skip, on, count;
        juce::Identifier subOn[M5816DataUnit::numSubSteps];
        juce::Identifier subTie[M5816DataUnit::numTies];
    };

    std::array<Step, M5816DataUnit::numSteps> steps;

    Keys()
    {
        for (int i = 0; i < M5816DataUnit::numSteps; ++i)
        {
            // Names count from 1 while the arrays count from 0: step index 0 with switch index 1
            // gives "m5816_step1_subonoff2".
            const juce::String n (i + 1);
            auto& s = steps[(size_t) i];
            s.rows = NoteRowsDataUnit::StepKeys::forStep ("m5816_", i);
            s.prob = "m5816_prob" + n;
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
    // Built on the first call and shared by all units; C++ makes this initialisation thread-safe,
    // and later calls build no strings.
    static const Keys k;
    return k;
}

// Sub-step switches and ties are on for any stored number but 0.
bool readSwitch (const QmUnitStateReader& tree, const juce::Identifier& key, bool fallback)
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
    initRows();

    for (size_t i = 0; i < (size_t) numSteps; ++i)
    {
        subStepCount[i].store (plainSubStepCount);
        slide[i].store (0.0f);
        skip[i].store (0.0f);
        on[i].store (1.0f);
        prob[i].store (1.0f);
    }

    for (auto& b : subStepOn)      b.store (true);
    // Ties start off here, while readState takes a missing tie key as on, so loading an empty tree
    // does not give the same state as init.
    for (auto& b : subStepTie)     b.store (false);
}

void M5816DataUnit::writeState (QmUnitStateWriter& out) const
{
    const auto& k = keys();

    for (size_t i = 0; i < (size_t) numSteps; ++i)
    {
        const auto& s = k.steps[i];

        writeRowValues (out, s.rows, i);
        out.set (s.prob, (double) prob[i].load());
        writeRowSlots (out, s.rows, i);
        out.set (s.slide, (double) slide[i].load());
        out.set (s.skip, (double) skip[i].load());
        out.set (s.on, (double) on[i].load());
        out.set (s.count, subStepCount[i].load());

        // Both arrays are step-major with different strides: step index 2, switch 3 is entry 2 * 4
        // + 3 = 11, but step index 2, tie 1 is entry 2 * 3 + 1 = 7.
        for (size_t m = 0; m < (size_t) numSubSteps; ++m)
            out.set (s.subOn[m], subStepOn[i * numSubSteps + m].load());

        for (size_t m = 0; m < (size_t) numTies; ++m)
            out.set (s.subTie[m], subStepTie[i * numTies + m].load());
    }
}

void M5816DataUnit::readState (const QmUnitStateReader& tree)
{
    using B = QmSeqDataBase;
    const auto& k = keys();

    for (size_t i = 0; i < (size_t) numSteps; ++i)
    {
        const auto& s = k.steps[i];

        readRows (tree, s.rows, i);
        prob[i].store (B::readFloat (tree, s.prob, 1.0f, 0.0f, 1.0f));
        slide[i].store (B::readFloat (tree, s.slide, 0.0f, 0.0f, 1.0f));
        skip[i].store (B::readFloat (tree, s.skip, 0.0f, 0.0f, 1.0f));
        on[i].store (B::readFloat (tree, s.on, 1.0f, 0.0f, 1.0f));
        subStepCount[i].store (B::readInt (tree, s.count, plainSubStepCount, 0, maxSubStepCount));

        for (size_t m = 0; m < (size_t) numSubSteps; ++m)
            subStepOn[i * numSubSteps + m].store (readSwitch (tree, s.subOn[m], true));

        // Stored states read a missing tie key as tied.
        for (size_t m = 0; m < (size_t) numTies; ++m)
            subStepTie[i * numTies + m].store (readSwitch (tree, s.subTie[m], true));
    }
}

void M5816DataUnit::copyFrom (const M5816DataUnit& other) noexcept
{
    // Copying a unit onto itself could undo a parameter change that arrives between the load and
    // the store of the same field.
    if (&other == this)
        return;

    copyRowsFrom (other);
    copyAtomics (subStepCount, other.subStepCount);
    copyAtomics (subStepOn, other.subStepOn);
    copyAtomics (subStepTie, other.subStepTie);
    copyAtomics (slide, other.slide);
    copyAtomics (skip, other.skip);
    copyAtomics (on, other.on);
    copyAtomics (prob, other.prob);
}
