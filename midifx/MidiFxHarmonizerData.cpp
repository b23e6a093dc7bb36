/*
 * Maps the flat parameter list onto six voices, each with a pitch half and a velocity half of five
 * identifiers. createParamMap() sets the order that setEffectParam() decodes by division and
 * remainder, and updateVtState() writes the voices back under the same names.
 */
#include "midifx/MidiFxHarmonizerData.h"

void MidiFxHarmonizerData::createParamMap()
{
    presetTree = juce::ValueTree ("MidiFX_Harmonizer");
    paramIds.clear();
    paramIds.add ("fx_harm_onoff");

    for (int v = 1; v <= numVoices; ++v)
    {
        for (const auto& stem : { "fx_harm_pshift" + juce::String (v), "fx_harm_vel" + juce::String (v) })
        {
            // Source and depth alternate here, unlike the order of MidiFxModSlots::addParamIds().
            // That is why setEffectParam() names each field and does not use storeListed(), which
            // would swap depth 1 and source 2.
            paramIds.add (stem);
            paramIds.add (stem + "_modsrc1");
            paramIds.add (stem + "_moddep1");
            paramIds.add (stem + "_modsrc2");
            paramIds.add (stem + "_moddep2");
        }
    }
}

void MidiFxHarmonizerData::setEffectParam (int position, float value)
{
    if (position > numVoices * idsPerVoice)
        return;

    // Position 18 gives voice index 1 and field 7. Field 7 lies in the velocity half, and 7 % 5 =
    // 2 selects depth 1, so the value belongs to "fx_harm_vel2_moddep1".
    auto& voice = voices[static_cast<size_t> ((position - 1) / idsPerVoice)];
    const int field = (position - 1) % idsPerVoice;
    const bool isVelocity = field >= 5;
    auto& slots = isVelocity ? voice.velMod : voice.pitchMod;

    using F = MidiFxModSlots::Field;

    switch (field % 5)
    {
        case 0:
            (isVelocity ? voice.ratio : voice.shift).exchange (value);
            break;
        case 1: slots.store (F::source1, value); break;
        case 2: slots.store (F::depth1, value); break;
        case 3: slots.store (F::source2, value); break;
        case 4: slots.store (F::depth2, value); break;
        default: break;
    }
}

void MidiFxHarmonizerData::updateModActiveStates (int voice, int group)
{
    // The voice is checked before it indexes the array; a group other than 0 or 1 changes nothing.
    if (voice < 0 || voice >= numVoices)
        return;

    auto& v = voices[static_cast<size_t> (voice)];

    if (group == 0)
        v.pitchMod.updateActive();
    else if (group == 1)
        v.velMod.updateActive();
}

void MidiFxHarmonizerData::updateVtState()
{
    if (! presetTree.isValid())
        return;

    for (int i = 0; i < numVoices; ++i)
    {
        const auto& v = voices[static_cast<size_t> (i)];
        const auto pitchId = "fx_harm_pshift" + juce::String (i + 1);
        const auto velId = "fx_harm_vel" + juce::String (i + 1);

        presetTree.setProperty (pitchId, v.shift.load(), nullptr);
        presetTree.setProperty (velId, v.ratio.load(), nullptr);
        v.pitchMod.writeToTree (presetTree, pitchId);
        v.velMod.writeToTree (presetTree, velId);
    }
}
