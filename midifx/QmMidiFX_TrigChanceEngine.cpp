/*
 * Silences live notes at random by setting their velocity to 0, leaving them in their lists. A
 * note is drawn only if it lies in the range from getTargetRange and its pitch class is enabled in
 * keys, which getTargetKeys refreshes when the data signals a change. The chance is settled once
 * per block, but each matching note gets its own draw.
 */
#include "midifx/QmMidiFX_TrigChanceEngine.h"

#include "midifx/MidiFxValue.h"

using namespace qm::midifx;

QmMidiFX_TrigChanceEngine::QmMidiFX_TrigChanceEngine (MidiFxNoteChanceData& d)
    : data (d)
{
    keys.fill (true);
    random.setSeedRandomly();
}

void QmMidiFX_TrigChanceEngine::getTargetKeys() noexcept
{
    for (size_t i = 0; i < keys.size(); ++i)
        keys[i] = data.targetKeys[i].load();
}

void QmMidiFX_TrigChanceEngine::getTargetRange (const juce::dsp::AudioBlock<float>& modBlock, int& low, int& high) const noexcept
{
    // low is inclusive and high exclusive, hence the + 1 on the upper bound: 1.0 gives 128 and so
    // includes note 127.
    low = truncToInt (clampTo (data.lowerBound.load(), 0.0f, 1.0f) * 127.0f);

    if (data.upperMod.active.load())
    {
        // The modulation replaces the set upper bound.
        const float x = 1.0f + getModSig (modBlock, data.upperMod, -1);
        high = x < 0.0f ? 1 : (x > 1.0f ? 128 : truncToInt (x * 127.0f) + 1);
        // Crossed bounds give an empty range, not a swapped one: low 63 with high 50 becomes 50 to
        // 50, which matches no note.
        low = juce::jmin (low, high);
    }
    else
    {
        high = juce::jmax (truncToInt (clampTo (data.upperBound.load(), 0.0f, 1.0f) * 127.0f) + 1, low);
    }

    if (data.lowerMod.active.load())
    {
        // This modulation also replaces the set bound: 0.25 gives 31. It is handled last, so on a
        // crossing high is raised to low.
        const float x = getModSig (modBlock, data.lowerMod, -1);
        low = x < 0.0f ? 0 : (x > 1.0f ? 127 : truncToInt (x * 127.0f));
        high = juce::jmax (high, low);
    }
}

void QmMidiFX_TrigChanceEngine::processMidiFx (juce::MidiBuffer&, std::vector<SequencedNote>& notes,
                                               std::vector<AddedNote>& harmonyVoices, std::vector<int>&,
                                               std::vector<AddedNote>& echoes, std::vector<int>&,
                                               juce::dsp::AudioBlock<float>& modBlock, std::vector<HostNoteTrigger>&,
                                               double, int, int numSamples)
{
    // The flag is cleared before the keys are copied, so one set again during the copy survives
    // until the next block. Doing this ahead of the on/off check keeps the keys current while the
    // effect is off.
    if (data.keysChanged.exchange (false))
        getTargetKeys();

    if (! data.unitOn.load())
        return;

    random.setSeedRandomly();

    // Only live notes can be drawn.
    if (! anyLive (notes, harmonyVoices, echoes))
        return;

    float c = data.chance.load();

    if (data.chanceMod.active.load())
        c = clampTo (c + getModSig (modBlock, data.chanceMod, getModSampleIndex (notes, numSamples)), 0.0f, 1.0f);

    int low = 0, high = 128;
    getTargetRange (modBlock, low, high);

    auto draw = [&] (int note, float& velocity)
    {
        // nextFloat stays below 1, so a chance of 1 silences nothing, while 0.7 silences about
        // three in ten matching notes. The draw comes last in the condition, so notes outside the
        // target use up no random number.
        if (note >= low && note < high && note >= 0 && keys[static_cast<size_t> (note % 12)]
            && random.nextFloat() > c)
            velocity = 0.0f;
    };

    for (auto& n : notes)
        if (std::get<SeqNoteField::samplePos> (n) >= 0)
            draw (std::get<SeqNoteField::note> (n), std::get<SeqNoteField::velocity> (n));

    for (auto* list : { &harmonyVoices, &echoes })
        for (auto& n : *list)
            if (std::get<AddedNoteField::id> (n) >= 0)
                draw (std::get<AddedNoteField::note> (n), std::get<AddedNoteField::velocity> (n));
}
