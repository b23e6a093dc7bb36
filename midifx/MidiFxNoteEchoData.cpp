/*
 * Maps the flat parameter list onto the note echo's settings: four modulatable values with one
 * slot each, three blocks of per-step values, and the free time and sync switch at the end. The
 * position constants mirror the order in which createParamMap() adds identifiers, and
 * setEffectParam() decodes by them. updateVtState() writes the settings back by name.
 */
#include "midifx/MidiFxNoteEchoData.h"

namespace
{
    // Thirteen identifiers, positions 0 to 12, come before the step values. The later constants
    // follow from this one and numSteps, so an identifier added before the steps means raising
    // this number and renumbering the cases it shifts.
    constexpr int firstStepVel = 13;
    constexpr int firstStepOn = firstStepVel + MidiFxNoteEchoData::numSteps;
    constexpr int firstStepShift = firstStepOn + MidiFxNoteEchoData::numSteps;
    constexpr int freeTimePos = firstStepShift + MidiFxNoteEchoData::numSteps;
    constexpr int syncPos = freeTimePos + 1;
}

MidiFxNoteEchoData::MidiFxNoteEchoData()
{
    // The starting state plays each step at full velocity, switched on and without a pitch shift,
    // until parameters arrive.
    for (int i = 0; i < numSteps; ++i)
    {
        stepVelocity[static_cast<size_t> (i)].store (1.0f);
        stepOn[static_cast<size_t> (i)].store (true);
        stepShift[static_cast<size_t> (i)].store (0.0f);
    }
}

void MidiFxNoteEchoData::createParamMap()
{
    static const juce::Identifier treeType ("MidiFX_NoteEcho");
    presetTree = juce::ValueTree (treeType);
    paramIds.clear();

    // These are listed by hand because addParamIds() would add a second slot for each value.
    // Source comes directly before depth, so the cases below store by field name and not with
    // storeListed().
    paramIds.addArray ({ "fx_necho_onoff", "fx_necho_delay_stime", "fx_necho_delay_modsrc1", "fx_necho_delay_moddep1",
                         "fx_necho_offset", "fx_necho_offset_modsrc1", "fx_necho_offset_moddep1",
                         "fx_necho_repeat", "fx_necho_repeat_modsrc1", "fx_necho_repeat_moddep1",
                         "fx_necho_pitch", "fx_necho_pitch_modsrc1", "fx_necho_pitch_moddep1" });

    // The outer loop runs over the stems, so all velocities come first, then all switches, then
    // all shifts. The block constants rely on this grouping.
    for (const char* stem : { "fx_necho_stepvel", "fx_necho_steponoff", "fx_necho_stepshift" })
        for (int n = 1; n <= numSteps; ++n)
            paramIds.add (juce::String (stem) + juce::String (n));

    paramIds.addArray ({ "fx_necho_delay_ftime", "fx_necho_delay_sync" });
}

void MidiFxNoteEchoData::setEffectParam (int position, float value)
{
    using F = MidiFxModSlots::Field;

    if (position >= firstStepVel && position < freeTimePos)
    {
        // The three blocks are equally long, so one remainder serves them all. firstStepOn gives
        // numSteps % numSteps = 0, the switch of the first step, "fx_necho_steponoff1".
        const int step = (position - firstStepVel) % numSteps;

        if (position < firstStepOn)
            stepVelocity[static_cast<size_t> (step)].exchange (value);
        else if (position < firstStepShift)
            stepOn[static_cast<size_t> (step)].exchange (value > 0.5f);
        else
            stepShift[static_cast<size_t> (step)].exchange (value);

        return;
    }

    // Only slot 1 exists; storing it refreshes `active`, which nothing reads.
    switch (position)
    {
        case 1:  syncedDelay.exchange (value); break;
        case 2:  delayMod.store (F::source1, value); break;
        case 3:  delayMod.store (F::depth1, value); break;
        case 4:  offset.exchange (value); break;
        case 5:  offsetMod.store (F::source1, value); break;
        case 6:  offsetMod.store (F::depth1, value); break;
        case 7:  repeat.exchange (value); break;
        case 8:  repeatMod.store (F::source1, value); break;
        case 9:  repeatMod.store (F::depth1, value); break;
        case 10: pitch.exchange (value); break;
        case 11: pitchMod.store (F::source1, value); break;
        case 12: pitchMod.store (F::depth1, value); break;
        case freeTimePos: freeDelay.exchange (value); break;
        case syncPos: sync.exchange (value > 0.5f); break;
        default: break;
    }
}

void MidiFxNoteEchoData::updateVtState()
{
    if (! presetTree.isValid())
        return;

    // Both delay times are written whatever the sync switch says, so the one not in use is kept in
    // the preset as well.
    presetTree.setProperty ("fx_necho_delay_stime", syncedDelay.load(), nullptr);
    presetTree.setProperty ("fx_necho_delay_ftime", freeDelay.load(), nullptr);
    presetTree.setProperty ("fx_necho_delay_sync", sync.load(), nullptr);
    presetTree.setProperty ("fx_necho_offset", offset.load(), nullptr);
    presetTree.setProperty ("fx_necho_repeat", repeat.load(), nullptr);
    presetTree.setProperty ("fx_necho_pitch", pitch.load(), nullptr);

    for (int n = 1; n <= numSteps; ++n)
    {
        const auto i = static_cast<size_t> (n - 1);
        presetTree.setProperty ("fx_necho_stepvel" + juce::String (n), stepVelocity[i].load(), nullptr);
        presetTree.setProperty ("fx_necho_steponoff" + juce::String (n), stepOn[i].load(), nullptr);
        presetTree.setProperty ("fx_necho_stepshift" + juce::String (n), stepShift[i].load(), nullptr);
    }

    // The 1 limits the output to the first slot, matching the identifiers in the list. The delay
    // slot is written under "fx_necho_delay", without the "_stime" or "_ftime" of the delay
    // values, since its names are "fx_necho_delay_modsrc1" and "fx_necho_delay_moddep1".
    delayMod.writeToTree (presetTree, "fx_necho_delay", 1);
    offsetMod.writeToTree (presetTree, "fx_necho_offset", 1);
    repeatMod.writeToTree (presetTree, "fx_necho_repeat", 1);
    pitchMod.writeToTree (presetTree, "fx_necho_pitch", 1);
}
