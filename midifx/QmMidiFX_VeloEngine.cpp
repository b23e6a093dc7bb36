/*
 * Rewrites the velocities of sequenced notes, harmony voices and echoes in place, one block at a
 * time. Settings and modulation are first turned into one random amount and one velocity range;
 * each live note inside that range then gets its deviation and is read through the table. The
 * table holds a copy of the curve and is refilled when the data object hands over a new one.
 */
#include "midifx/QmMidiFX_VeloEngine.h"

#include "midifx/MidiFxValue.h"

#include <cmath>

using namespace qm::midifx;

QmMidiFX_VeloEngine::QmMidiFX_VeloEngine (MidiFxVeloData& d)
    : data (d),
      curve (MidiFxVeloData::makeDefaultCurve())
{
    // Sized once here, so a new curve is copied in without allocating.
    table.initialise (MidiFxVeloData::curveSize);
    table.setTableFromArray (curve.data(), MidiFxVeloData::curveSize);
    random.setSeedRandomly();
}

void QmMidiFX_VeloEngine::processMidiFx (juce::MidiBuffer&, std::vector<SequencedNote>& notes,
                                         std::vector<AddedNote>& harmonyVoices, std::vector<int>&,
                                         std::vector<AddedNote>& echoes, std::vector<int>&,
                                         juce::dsp::AudioBlock<float>& modBlock, std::vector<HostNoteTrigger>&,
                                         double, int, int numSamples)
{
    if (! data.unitOn.load())
        return;

    // Taken before the check for live notes, so a new curve is in the table even when it arrives
    // in a silent block.
    if (data.takePendingCurve (curve))
        table.setTableFromArray (curve.data(), MidiFxVeloData::curveSize);

    if (! anyLive (notes, harmonyVoices, echoes))
        return;

    float r = data.randomness.load();

    if (data.rndMod.active.load())
        r = clampTo (r + getModSig (modBlock, data.rndMod, getModSampleIndex (notes, numSamples)), 0.0f, 1.0f);

    // The power makes the lower part of the control finer: 0.5 gives about 0.41, a deviation of at
    // most about 0.2 either way.
    const float amount = std::pow (clampTo (r, 0.0f, 1.0f), 1.3f);

    float low = data.lowerBound.load();
    // The range test excludes high, so the margin lets a velocity equal to the upper bound pass.
    // An upper bound below low leaves high equal to low, an empty range.
    float high = juce::jmax (data.upperBound.load() + 0.008f, low);

    if (data.upperMod.active.load())
    {
        high = clampTo (high + getModSig (modBlock, data.upperMod, -1) + 0.008f, 0.0f, 1.0f);
        low = juce::jmin (low, high);
    }

    if (data.lowerMod.active.load())
    {
        low = clampTo (low + getModSig (modBlock, data.lowerMod, -1), 0.0f, 1.0f);
        high = juce::jmax (low, high);
    }

    auto reshape = [&] (float& v)
    {
        // Silent notes stay silent, and the negated test also turns away NaN.
        if (! (v > 0.0f && v >= low && v < high))
            return;

        // The range was tested on the incoming velocity, so the deviation may carry a note outside
        // it and the curve still applies.
        if (amount > 0.0f)
            v = clampTo (v + (random.nextFloat() - 0.5f) * amount, 0.0f, 1.0f);

        v = lookUp (v);
    };

    for (auto& n : notes)
        if (isLive (n))
            reshape (std::get<SeqNoteField::velocity> (n));

    for (auto* list : { &harmonyVoices, &echoes })
        for (auto& n : *list)
            if (isLive (n))
                reshape (std::get<AddedNoteField::velocity> (n));
}
