/*
 * Holds one snapshot's step values in separate atomics and keeps two kinds of derived data in step
 * with them: a modulation flag per step, and a packed word with the jump and stop marks. Whoever
 * stores a slot or a button B value directly has to call updateModActive or updateJumpState
 * afterwards, because a plain store updates neither. The bulk operations (init, readState,
 * copyFrom) write the buttons first and derive the jump word last. Saving writes the derived
 * values too, but loading works them out again from the slots and buttons.
 */
#include "seqmodes/DarkDataUnit.h"

#include "core/QmSeqDataBase.h"

namespace
{
struct Keys
{
    struct Step
    {
        juce::Identifier pitch, modActive, buttonA, buttonB, src[2], dep[2];
    };

    juce::Identifier numJumps { "numbjumps" };
    juce::Identifier firstJump { "firstjump" };
    juce::Identifier lastJump { "lastjumps" };
    juce::Identifier stopPos { "stoppos" };
    std::array<Step, DarkDataUnit::numSteps> steps;

    Keys()
    {
        for (int i = 0; i < DarkDataUnit::numSteps; ++i)
        {
            const juce::String n (i + 1);
            auto& s = steps[(size_t) i];
            s.pitch = "darkseq_pitch" + n;
            s.modActive = "darkseq_pitch" + n + "_modactivestate";
            s.buttonA = "darkseq_buttona" + n;
            s.buttonB = "darkseq_buttonb" + n;

            for (int k = 0; k < 2; ++k)
            {
                s.src[k] = "darkseq_pitch" + n + "_modsrc" + juce::String (k + 1);
                s.dep[k] = "darkseq_pitch" + n + "_moddep" + juce::String (k + 1);
            }
        }
    }
};

// Built once, on the first call, and shared by all units; C++ makes that first initialisation
// thread-safe. Creating an Identifier looks its text up in JUCE's string pool, which is worth
// doing once rather than on every save or load.
const Keys& keys()
{
    static const Keys k;
    return k;
}
} // namespace

DarkDataUnit::DarkDataUnit() noexcept
{
    init();
}

void DarkDataUnit::init() noexcept
{
    for (int i = 0; i < numSteps; ++i)
    {
        pitch[(size_t) i].store (0.0f);
        pitchModActive[(size_t) i].store (false);
        buttonA[(size_t) i].store (0);
        buttonB[(size_t) i].store (0);
    }

    for (int i = 0; i < numSlots; ++i)
    {
        pitchModDepth[(size_t) i].store (0.0);
        pitchModSource[(size_t) i].store (0);
    }

    // With all buttons at 0 this packs to the word 0, the same as jumpState's initial value.
    updateJumpState();
}

void DarkDataUnit::updateModActive (int step) noexcept
{
    if (step < 0 || step >= numSteps)
        return;

    // A step's two slots are neighbours in the slot arrays: step 5 owns slots 10 and 11.
    const auto first = (size_t) (2 * step);
    pitchModActive[(size_t) step].store (QmSeqDataBase::computeModActive (
        pitchModSource[first].load(), (float) pitchModDepth[first].load(),
        pitchModSource[first + 1].load(), (float) pitchModDepth[first + 1].load()));
}

// One ascending pass. Jump marks at 2, 5 and 9 with stop marks at 4 and 12 give jumpCount 3,
// firstJump 2, lastJump 9 and stopPos 12. The first mark goes to firstJump only, so a single mark
// at 5 gives firstJump 5 and leaves lastJump at -1. Later marks overwrite lastJump, and each stop
// mark overwrites stopPos, so the highest one remains.
DarkDataUnit::JumpState DarkDataUnit::computeJumpState (const std::array<int, numSteps>& b) noexcept
{
    JumpState s;

    for (int i = 0; i < numSteps; ++i)
    {
        if (b[(size_t) i] == flowJump)
        {
            if (++s.jumpCount == 1)
                s.firstJump = i;
            else
                s.lastJump = i;
        }
        else if (b[(size_t) i] == flowStop)
        {
            s.stopPos = i;
        }
    }

    return s;
}

void DarkDataUnit::updateJumpState() noexcept
{
    // Worked out on a plain copy, so that the only write a reader can see is the single store
    // below.
    std::array<int, numSteps> b {};

    for (int i = 0; i < numSteps; ++i)
        b[(size_t) i] = buttonB[(size_t) i].load();

    jumpState.store (pack (computeJumpState (b)));
}

std::uint32_t DarkDataUnit::pack (const JumpState& s) noexcept
{
    // Adding one turns "none" (-1) into 0, and positions 0..15 into 1..16. The clamp keeps a value
    // inside its own byte, so it cannot spill into its neighbour. The example at computeJumpState
    // packs to 0x0D0A0303.
    const auto byte = [] (int v) { return (std::uint32_t) juce::jlimit (0, 255, v); };
    return byte (s.jumpCount) | (byte (s.firstJump + 1) << 8) | (byte (s.lastJump + 1) << 16)
         | (byte (s.stopPos + 1) << 24);
}

DarkDataUnit::JumpState DarkDataUnit::unpack (std::uint32_t w) noexcept
{
    JumpState s;
    s.jumpCount = (int) (w & 0xffu);
    // Takes off the one that pack added, so a zero byte becomes -1 again.
    s.firstJump = (int) ((w >> 8) & 0xffu) - 1;
    s.lastJump = (int) ((w >> 16) & 0xffu) - 1;
    s.stopPos = (int) ((w >> 24) & 0xffu) - 1;
    return s;
}

void DarkDataUnit::writeState (QmUnitStateWriter& out) const
{
    const auto& k = keys();
    // Loaded once, so the four properties written from it belong to the same set of marks.
    const auto js = getJumpState();

    out.set (k.numJumps, js.jumpCount);
    out.set (k.firstJump, js.firstJump);
    out.set (k.lastJump, js.lastJump);
    out.set (k.stopPos, js.stopPos);

    for (int i = 0; i < numSteps; ++i)
    {
        const auto& s = k.steps[(size_t) i];
        const auto first = (size_t) (2 * i);

        out.set (s.pitch, (double) pitch[(size_t) i].load());
        out.set (s.modActive, pitchModActive[(size_t) i].load());
        out.set (s.buttonA, buttonA[(size_t) i].load());
        out.set (s.buttonB, buttonB[(size_t) i].load());
        out.set (s.src[0], pitchModSource[first].load());
        out.set (s.dep[0], pitchModDepth[first].load());
        out.set (s.src[1], pitchModSource[first + 1].load());
        out.set (s.dep[1], pitchModDepth[first + 1].load());
    }
}

void DarkDataUnit::readState (const QmUnitStateReader& tree)
{
    const auto& k = keys();

    for (int i = 0; i < numSteps; ++i)
    {
        const auto& s = k.steps[(size_t) i];
        const auto first = (size_t) (2 * i);

        pitch[(size_t) i].store (QmSeqDataBase::readFloat (tree, s.pitch, 0.0f, 0.0f, 1.0f));
        buttonA[(size_t) i].store (QmSeqDataBase::readInt (tree, s.buttonA, 0, 0, maxButton));
        buttonB[(size_t) i].store (QmSeqDataBase::readInt (tree, s.buttonB, 0, 0, maxButton));

        for (size_t slot = 0; slot < 2; ++slot)
        {
            pitchModSource[first + slot].store (QmSeqDataBase::readInt (tree, s.src[slot], 0, 0, maxSource));
            // Depths are kept at single precision, as the parameters deliver them.
            pitchModDepth[first + slot].store ((double) QmSeqDataBase::readFloat (tree, s.dep[slot], 0.0f, -1.0f, 1.0f));
        }

        // The stored "_modactivestate" may disagree with its slots; the slots decide.
        updateModActive (i);
    }

    // "numbjumps", "firstjump", "lastjumps" and "stoppos" are derived data: a tree written
    // elsewhere may hold any numbers there, so they come from the buttons just loaded.
    updateJumpState();
}

void DarkDataUnit::copyFrom (const DarkDataUnit& other) noexcept
{
    if (&other == this)
        return;

    // Atomics cannot be copied as a whole, so each value is loaded and stored on its own.
    for (size_t i = 0; i < (size_t) numSteps; ++i)
    {
        pitch[i].store (other.pitch[i].load());
        pitchModActive[i].store (other.pitchModActive[i].load());
        buttonA[i].store (other.buttonA[i].load());
        buttonB[i].store (other.buttonB[i].load());
    }

    for (size_t i = 0; i < (size_t) numSlots; ++i)
    {
        pitchModDepth[i].store (other.pitchModDepth[i].load());
        pitchModSource[i].store (other.pitchModSource[i].load());
    }

    // Derived from the buttons now held here instead of copying the other unit's word, so the word
    // fits this unit's buttons even if the other one changes meanwhile.
    updateJumpState();
}
