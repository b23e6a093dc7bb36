/*
 * Gives the shared note rows two forms of access: by flat position for parameters, and by step and
 * property name for stored trees. The identifier list, setter and getter depend on one common
 * order of positions. Loading and the setter both store a slot first and then recompute the step's
 * modulation-active flag from it, whereas a copy takes the flags over as they are. Pitch has two
 * slots per step, so step i owns entries 2 * i and 2 * i + 1 of the pitch slot arrays; the other
 * rows have one entry per step.
 */
#include "seqmodes/NoteRowsDataUnit.h"

#include "core/QmSeqDataBase.h"
#include "core/dsp/QmSafeNumber.h"

#include <cmath>

// The step number ends a flag key but comes before the suffix of a slot key. Prefix "m5816_" and
// step 0 give "m5816_pitch1", "m5816_pitch_modactivestate1" and "m5816_pitch1_modsrc2". The value
// and slot names equal the identifiers from addParamIds; the flags have no parameter of their own.
// The names are the stored format, so changing one makes existing trees fall back to the default
// for that key.
NoteRowsDataUnit::StepKeys NoteRowsDataUnit::StepKeys::forStep (const juce::String& prefix, int step)
{
    const juce::String n (step + 1);
    StepKeys s;
    s.pitch = prefix + "pitch" + n;
    s.pitchActive = prefix + "pitch_modactivestate" + n;
    s.oct = prefix + "oct" + n;
    s.octActive = prefix + "oct_modactivestate" + n;
    s.velo = prefix + "velo" + n;
    s.veloActive = prefix + "velo_modactivestate" + n;
    s.gate = prefix + "gate" + n;
    s.gateActive = prefix + "gate_modactivestate" + n;

    for (int k = 0; k < 2; ++k)
    {
        s.pitchSrc[k] = prefix + "pitch" + n + "_modsrc" + juce::String (k + 1);
        s.pitchDep[k] = prefix + "pitch" + n + "_moddep" + juce::String (k + 1);
    }

    s.octSrc = prefix + "oct" + n + "_modsrc1";
    s.octDep = prefix + "oct" + n + "_moddep1";
    s.veloSrc = prefix + "velo" + n + "_modsrc1";
    s.veloDep = prefix + "velo" + n + "_moddep1";
    s.gateSrc = prefix + "gate" + n + "_modsrc1";
    s.gateDep = prefix + "gate" + n + "_moddep1";
    return s;
}

void NoteRowsDataUnit::addParamIds (juce::StringArray& ids, const juce::String& prefix)
{
    const auto addRow = [&] (const juce::String& family, const char* suffix)
    {
        for (int n = 1; n <= numSteps; ++n)
            ids.add (family + juce::String (n) + suffix);
    };

    addRow (prefix + "pitch", "");

    // All 32 sources come before the 32 depths, with the two slots of a step side by side.
    // "pitch2_modsrc1" is therefore at 16 + 2 = 18, entry 2 of the source array, which is 2 * step
    // index 1 + slot 0.
    for (const char* part : { "_modsrc", "_moddep" })
        for (int n = 1; n <= numSteps; ++n)
            for (int k = 1; k <= 2; ++k)
                ids.add (prefix + "pitch" + juce::String (n) + part + juce::String (k));

    // Each family adds three groups of sixteen, 48 positions in all, which puts octave at 80,
    // velocity at 128 and gate at 176 and ends the rows at 224.
    for (const char* family : { "oct", "velo", "gate" })
    {
        addRow (prefix + family, "");
        addRow (prefix + family, "_modsrc1");
        addRow (prefix + family, "_moddep1");
    }
}

// Before C++20 a default-constructed std::atomic holds no defined value, so a derived unit has to
// call this in its constructor before any row is read.
void NoteRowsDataUnit::initRows() noexcept
{
    for (size_t i = 0; i < (size_t) numSteps; ++i)
    {
        pitch[i].store (0.0f);
        // Flags are stored directly here, without updateModActive, so they have to be kept in line
        // with the slot values that this function sets.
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
    }

    // The pitch slot arrays have 32 entries, two per step, and so are cleared outside the
    // sixteen-step loop.
    for (auto& d : pitchModDepth)  d.store (0.0f);
    for (auto& s : pitchModSource) s.store (0);
}

// Works from the stored slots, so a caller must store a new source or depth before calling this,
// or the flag will reflect the old one.
void NoteRowsDataUnit::updateModActive (int kind, int step) noexcept
{
    // This check has to come before the cast, which would turn a negative step into a huge index.
    if (step < 0 || step >= numSteps)
        return;

    const auto i = (size_t) step;

    switch (kind)
    {
        case kindPitch:
            // One flag covers both pitch slots: step 3 is worked out from entries 6 and 7
            // together.
            pitchModActive[i].store (QmSeqDataBase::computeModActive (pitchModSource[2 * i].load(), pitchModDepth[2 * i].load(),
                                                                      pitchModSource[2 * i + 1].load(), pitchModDepth[2 * i + 1].load()));
            break;
        case kindOctave:
            // Rows with a single slot pass source 0 and depth 0 in place of the second one.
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

void NoteRowsDataUnit::setRowParam (int p, float value) noexcept
{
    if (p < 0 || p >= numRowParams)
        return;

    // Sources index tables on the audio thread: keep them in range whatever arrives.
    const auto source = [value] { return qm::qmdsp::truncWithin (value, 0, maxSource); };
    const auto at = [p] (int groupPos) { return (size_t) (p - groupPos); };

    // The order of the tests matters, as each relies on the earlier ones having failed. Position
    // 51 passes p < octPos and is depth entry 51 - 48 = 3; halving that gives step 1, whose slots
    // are entries 2 and 3. The octave, velocity and gate slots need no halving. Each slot is
    // stored before its flag is recomputed.
    if (p < pitchSrcPos)      pitch[at (pitchPos)].store (value);
    else if (p < pitchDepPos) { pitchModSource[at (pitchSrcPos)].store (source()); updateModActive (kindPitch, (p - pitchSrcPos) / 2); }
    else if (p < octPos)      { pitchModDepth[at (pitchDepPos)].store (value);     updateModActive (kindPitch, (p - pitchDepPos) / 2); }
    else if (p < octSrcPos)   oct[at (octPos)].store (value);
    else if (p < octDepPos)   { octModSource[at (octSrcPos)].store (source());     updateModActive (kindOctave, p - octSrcPos); }
    else if (p < veloPos)     { octModDepth[at (octDepPos)].store (value);         updateModActive (kindOctave, p - octDepPos); }
    else if (p < veloSrcPos)  velo[at (veloPos)].store (value);
    else if (p < veloDepPos)  { veloModSource[at (veloSrcPos)].store (source());   updateModActive (kindVelocity, p - veloSrcPos); }
    else if (p < gatePos)     { veloModDepth[at (veloDepPos)].store (value);       updateModActive (kindVelocity, p - veloDepPos); }
    else if (p < gateSrcPos)  gate[at (gatePos)].store (value);
    else if (p < gateDepPos)  { gateModSource[at (gateSrcPos)].store (source());   updateModActive (kindGate, p - gateSrcPos); }
    else                      { gateModDepth[at (gateDepPos)].store (value);       updateModActive (kindGate, p - gateDepPos); }
}

// Mirrors the ladder in setRowParam, so a change to the positions has to be made in both. A source
// reads back as the whole number that was stored, so writing 3.7 returns 3. The modulation-active
// flags have no position and cannot be read here.
double NoteRowsDataUnit::getRowParam (int p) const noexcept
{
    if (p < 0 || p >= numRowParams)
        return 0.0;

    const auto at = [p] (int groupPos) { return (size_t) (p - groupPos); };

    if (p < pitchSrcPos) return pitch[at (pitchPos)].load();
    if (p < pitchDepPos) return pitchModSource[at (pitchSrcPos)].load();
    if (p < octPos)      return pitchModDepth[at (pitchDepPos)].load();
    if (p < octSrcPos)   return oct[at (octPos)].load();
    if (p < octDepPos)   return octModSource[at (octSrcPos)].load();
    if (p < veloPos)     return octModDepth[at (octDepPos)].load();
    if (p < veloSrcPos)  return velo[at (veloPos)].load();
    if (p < veloDepPos)  return veloModSource[at (veloSrcPos)].load();
    if (p < gatePos)     return veloModDepth[at (veloDepPos)].load();
    if (p < gateSrcPos)  return gate[at (gatePos)].load();
    if (p < gateDepPos)  return gateModSource[at (gateSrcPos)].load();
    return gateModDepth[at (gateDepPos)].load();
}

// The flags are written along with the values, but readRows does not take them back: it derives
// them from the slots.
void NoteRowsDataUnit::writeRowValues (QmUnitStateWriter& out, const StepKeys& s, size_t i) const
{
    out.set (s.pitch, (double) pitch[i].load());
    out.set (s.pitchActive, pitchModActive[i].load());
    out.set (s.oct, (double) oct[i].load());
    out.set (s.octActive, octModActive[i].load());
    out.set (s.velo, (double) velo[i].load());
    out.set (s.veloActive, veloModActive[i].load());
    out.set (s.gate, (double) gate[i].load());
    out.set (s.gateActive, gateModActive[i].load());
}

void NoteRowsDataUnit::writeRowSlots (QmUnitStateWriter& out, const StepKeys& s, size_t i) const
{
    // Tree keys are held per step while the arrays run over all steps, so slot 1 of step 5 is
    // entry 2 * 5 + 1 = 11, under the key ending in "_modsrc2".
    for (size_t slot = 0; slot < 2; ++slot)
    {
        out.set (s.pitchSrc[slot], pitchModSource[2 * i + slot].load());
        out.set (s.pitchDep[slot], (double) pitchModDepth[2 * i + slot].load());
    }

    out.set (s.octSrc, octModSource[i].load());
    out.set (s.octDep, (double) octModDepth[i].load());
    out.set (s.veloSrc, veloModSource[i].load());
    out.set (s.veloDep, (double) veloModDepth[i].load());
    out.set (s.gateSrc, gateModSource[i].load());
    out.set (s.gateDep, (double) gateModDepth[i].load());
}

void NoteRowsDataUnit::readRows (const QmUnitStateReader& tree, const StepKeys& s, size_t i)
{
    using B = QmSeqDataBase;

    // The last two arguments are the parameter's range: a stored octave of 5 loads as 2, and a
    // stored pitch of -1 as 0.
    pitch[i].store (B::readFloat (tree, s.pitch, 0.0f, 0.0f, 12.0f));
    oct[i].store (B::readFloat (tree, s.oct, 0.0f, -2.0f, 2.0f));
    velo[i].store (B::readFloat (tree, s.velo, initVelocity, 0.0f, 1.0f));
    gate[i].store (B::readFloat (tree, s.gate, initGate, 0.0f, 1.0f));

    // All slots have to be loaded before the flag loop at the end, which reads them back from the
    // arrays. The source limits are the same as in setRowParam, so neither way in can store a
    // source outside 0..12.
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

    // The stored "_modactivestate" keys may disagree with the slots; the slots decide.
    for (int kind = kindPitch; kind <= kindGate; ++kind)
        updateModActive (kind, (int) i);
}

// Flags are copied, not recomputed, which is right as long as they match the slots in the other
// unit. A row field added to the class needs a line here too, or a copied snapshot keeps its old
// value for it.
void NoteRowsDataUnit::copyRowsFrom (const NoteRowsDataUnit& other) noexcept
{
    // Within each row the slots are stored before the flag, so a reader that picks up a flag newly
    // set by this copy also finds the copied slots.
    copyAtomics (pitch, other.pitch);
    copyAtomics (pitchModDepth, other.pitchModDepth);
    copyAtomics (pitchModSource, other.pitchModSource);
    copyAtomics (pitchModActive, other.pitchModActive);
    copyAtomics (oct, other.oct);
    copyAtomics (octModDepth, other.octModDepth);
    copyAtomics (octModSource, other.octModSource);
    copyAtomics (octModActive, other.octModActive);
    copyAtomics (velo, other.velo);
    copyAtomics (veloModDepth, other.veloModDepth);
    copyAtomics (veloModSource, other.veloModSource);
    copyAtomics (veloModActive, other.veloModActive);
    copyAtomics (gate, other.gate);
    copyAtomics (gateModDepth, other.gateModDepth);
    copyAtomics (gateModSource, other.gateModSource);
    copyAtomics (gateModActive, other.gateModActive);
}
