/*
 * Holds the fixed description of a snapshot's controls and uses it to reset, save, load and copy a
 * unit. One row index ties the parts together: controlTable gives ranges and defaults, Keys gives
 * the property names and getControl() gives the live member, so the three must keep the same
 * order. writeState() stores the properties in a fixed sequence, while readState() looks them up
 * by name and recomputes the modulation flags instead of loading them.
 */
#include "core/SeqCtrlDataUnit.h"

#include "core/QmSeqDataBase.h"

#include <array>

namespace
{
using Info = SeqCtrlDataUnit::ControlInfo;

// Tree order. "seq_clkmul" reads 0 when its key is missing, not its init value 0.5:
// stored states rely on that.
constexpr std::array<Info, SeqCtrlDataUnit::numControls> controlTable { {
    { "seq_dir",         0,  0.0f,  0.0f,  5.0f,    0.0f },
    { "seq_clkmul",      1,  0.5f,  0.0f,  1.0f,    0.0f },
    { "seq_shuffle",     2,  0.5f,  0.0f,  1.0f,    0.5f },
    { "seq_strt",        3,  0.0f,  0.0f,  15.0f,   0.0f },
    { "seq_size",        4,  15.0f, 0.0f,  15.0f,   15.0f },
    { "seq_velo",        5,  0.5f,  0.0f,  1.0f,    0.5f },
    { "seq_gate",        6,  0.5f,  0.0f,  1.0f,    0.5f },
    { "seq_acc",         7,  0.5f,  0.0f,  1.0f,    0.5f },
    { "darkseq_dir1",    8,  0.0f,  0.0f,  2.0f,    0.0f },
    { "darkseq_dir2",    9,  0.0f,  0.0f,  2.0f,    0.0f },
    { "darkseq_oct1",    10, 1.0f,  0.0f,  2.0f,    1.0f },
    { "darkseq_oct2",    11, 1.0f,  0.0f,  2.0f,    1.0f },
    { "darkseq_knobrng", 12, 0.0f,  0.0f,  4.0f,    0.0f },
    { "seq_reset",       15, 0.0f,  0.0f,  1024.0f, 0.0f },
    { "seq_pshift",      16, 0.0f, -24.0f, 24.0f,   0.0f },
} };

// The last row of controlTable. It has to stay last, because the first loop of writeState() stops
// just before it and this row's value and flag are written separately.
constexpr int pitchShiftIndex = 14;

// Tree keys, built once so that saving and loading do not look names up every time.
struct Keys
{
    struct Control
    {
        juce::Identifier value, modActive, src[2], dep[2];
    };

    std::array<Control, SeqCtrlDataUnit::numControls> controls;
    juce::Identifier veloGlobalStep { "seqctrl_velo_globalstep" };
    juce::Identifier gateGlobalStep { "seqctrl_gate_globalstep" };
    juce::Identifier revSkip { "step16_revskip" };

    // Row 0 yields seq_dir, seq_dir_modactivestate, seq_dir_modsrc1, seq_dir_moddep1 and the same
    // pair ending in 2; src[0] and dep[0] belong to slot 1.
    Keys()
    {
        for (size_t i = 0; i < controls.size(); ++i)
        {
            const juce::String id (controlTable[i].id);
            auto& c = controls[i];
            c.value = id;
            c.modActive = id + "_modactivestate";

            for (int n = 0; n < 2; ++n)
            {
                c.src[n] = id + "_modsrc" + juce::String (n + 1);
                c.dep[n] = id + "_moddep" + juce::String (n + 1);
            }
        }
    }
};

const Keys& keys()
{
    // Built on the first call, once even if threads race to it, and shared by all units
    // afterwards.
    static const Keys k;
    return k;
}
} // namespace

SeqCtrlDataUnit::SeqCtrlDataUnit() noexcept
{
    init();
}

const SeqCtrlDataUnit::ControlInfo& SeqCtrlDataUnit::getControlInfo (int index) noexcept
{
    return controlTable[(size_t) juce::jlimit (0, numControls - 1, index)];
}

// Case numbers follow controlTable, not the order of the members: reset is declared before
// darkDir1 but is index 13. An index outside 0 to 13, negative ones included, gives pitchShift,
// whereas getControlInfo() clamps -1 to row 0.
ModulatedControl& SeqCtrlDataUnit::getControl (int index) noexcept
{
    switch (index)
    {
        case 0:  return dir;
        case 1:  return clkMul;
        case 2:  return shuffle;
        case 3:  return start;
        case 4:  return size;
        case 5:  return velo;
        case 6:  return gate;
        case 7:  return acc;
        case 8:  return darkDir1;
        case 9:  return darkDir2;
        case 10: return darkOct1;
        case 11: return darkOct2;
        case 12: return darkKnobRange;
        case 13: return reset;
        default: return pitchShift;
    }
}

const ModulatedControl& SeqCtrlDataUnit::getControl (int index) const noexcept
{
    return const_cast<SeqCtrlDataUnit*> (this)->getControl (index);
}

// A kind is not a row index: seq_reset is row 13 but kind 15, so the table is searched.
ModulatedControl* SeqCtrlDataUnit::getControlForKind (int kind) noexcept
{
    for (int i = 0; i < numControls; ++i)
        if (controlTable[(size_t) i].kind == kind)
            return &getControl (i);

    return nullptr;
}

void SeqCtrlDataUnit::init() noexcept
{
    for (int i = 0; i < numControls; ++i)
        getControl (i).init (controlTable[(size_t) i].initValue);

    veloGlobalStep.store (false);
    gateGlobalStep.store (false);
    revSkip.store (0);
}

void SeqCtrlDataUnit::writeState (QmUnitStateWriter& out) const
{
    const auto& k = keys();
    const auto flag = [] (bool b) { return juce::var (b ? 1.0 : 0.0); };

    // Value and flag pairs of rows 0 to 13 come first, 28 properties. Keep the sequence of this
    // method the same for every unit: a writer going over an earlier unit's list finds each key at
    // the next place only then.
    for (int i = 0; i < pitchShiftIndex; ++i)
    {
        const auto& c = getControl (i);
        out.set (k.controls[(size_t) i].value, (double) c.value.load());
        out.set (k.controls[(size_t) i].modActive, flag (c.modActive.load()));
    }

    out.set (k.veloGlobalStep, flag (veloGlobalStep.load()));
    out.set (k.gateGlobalStep, flag (gateGlobalStep.load()));

    // Older states store this one flag as a boolean; keep it so.
    out.set (k.controls[pitchShiftIndex].value, (double) pitchShift.value.load());
    out.set (k.controls[pitchShiftIndex].modActive, pitchShift.modActive.load());

    // Slot 1 of every control is written before slot 2 of any, 30 properties a pass.
    for (int n = 0; n < 2; ++n)
    {
        for (int i = 0; i < numControls; ++i)
        {
            const auto& c = getControl (i);
            const auto& key = k.controls[(size_t) i];
            out.set (key.src[n], (n == 0 ? c.modSrc1 : c.modSrc2).load());
            out.set (key.dep[n], (double) (n == 0 ? c.modDep1 : c.modDep2).load());
        }
    }

    out.set (k.revSkip, revSkip.load());
}

void SeqCtrlDataUnit::readState (const QmUnitStateReader& tree)
{
    const auto& k = keys();

    for (int i = 0; i < numControls; ++i)
    {
        const auto& info = controlTable[(size_t) i];
        const auto& key = k.controls[(size_t) i];
        auto& c = getControl (i);

        c.value.store (QmSeqDataBase::readFloat (tree, key.value, info.missingDefault,
                                                 info.minValue, info.maxValue));
        // Missing slot keys load as 0, so modulation the unit held before does not survive a load.
        // The slots are stored before updateModActive() because it works from them.
        c.modSrc1.store (QmSeqDataBase::readInt (tree, key.src[0], 0, 0, ModulatedControl::maxSource));
        c.modSrc2.store (QmSeqDataBase::readInt (tree, key.src[1], 0, 0, ModulatedControl::maxSource));
        c.modDep1.store (QmSeqDataBase::readFloat (tree, key.dep[0], 0.0f, -1.0f, 1.0f));
        c.modDep2.store (QmSeqDataBase::readFloat (tree, key.dep[1], 0.0f, -1.0f, 1.0f));
        // A stored flag may disagree with its slots; the slots decide.
        c.updateModActive();
    }

    veloGlobalStep.store (QmSeqDataBase::readFlag (tree, k.veloGlobalStep, false));
    gateGlobalStep.store (QmSeqDataBase::readFlag (tree, k.gateGlobalStep, false));

    // d only serves to test that the number is there; readInt() fetches it again with its limits.
    // Calling readInt() alone would overwrite revSkip with 0 when the key is missing.
    double d = 0.0;

    if (QmSeqDataBase::readNumber (tree, k.revSkip, d))
        revSkip.store (QmSeqDataBase::readInt (tree, k.revSkip, 0, 0, revSkipMax));
}

void SeqCtrlDataUnit::copyFrom (const SeqCtrlDataUnit& other) noexcept
{
    if (&other == this)
        return;

    // Atomics have no copy assignment, so each field is loaded and stored on its own.
    for (int i = 0; i < numControls; ++i)
        getControl (i).copyFrom (other.getControl (i));

    veloGlobalStep.store (other.veloGlobalStep.load());
    gateGlobalStep.store (other.gateGlobalStep.load());
    revSkip.store (other.revSkip.load());
}
