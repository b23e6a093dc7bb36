/*
 * Works out one transposition per block and shifts the live notes of the three lists by it.
 * getTransposition starts from the set value, lets a host trigger replace it, and adds modulation
 * last. Nothing is kept between blocks, so a trigger has no effect if its block holds no live
 * note.
 */
#include "midifx/QmMidiFX_TranspEngine.h"

#include "midifx/MidiFxNoteShift.h"
#include "midifx/MidiFxValue.h"

using namespace qm::midifx;

int QmMidiFX_TranspEngine::getTransposition (const juce::dsp::AudioBlock<float>& modBlock,
                                             const std::vector<HostNoteTrigger>& hostTriggers,
                                             int sampleIndex) const noexcept
{
    float t = data.transpose.load();

    if (data.midiCtrl.load())
    {
        // The range spans 25 keys with its middle key as zero: base gives -12, base + 12 gives 0
        // and base + 24 gives 12.
        const int base = data.tpKeyBase.load();

        // The processor puts only transpose-key note-ons in this range; the last one wins.
        for (const auto& trigger : hostTriggers)
            if (trigger.note >= base && trigger.note - base <= 24)
                t = static_cast<float> (trigger.note - base - 12);
    }

    if (data.mod.active.load())
    {
        // Modulation adds to the triggered value too: t = -3 with modulation 0.5 gives 9.25 and so
        // 9, and the limit to 12 applies only after the sum.
        const float x = t + 24.5f * getModSig (modBlock, data.mod, sampleIndex);
        return clampTo (floorToInt (x), -12, 12);
    }

    return clampTo (truncToInt (t), -12, 12);
}

void QmMidiFX_TranspEngine::processMidiFx (juce::MidiBuffer&, std::vector<SequencedNote>& notes,
                                           std::vector<AddedNote>& harmonyVoices, std::vector<int>&,
                                           std::vector<AddedNote>& echoes, std::vector<int>&,
                                           juce::dsp::AudioBlock<float>& modBlock,
                                           std::vector<HostNoteTrigger>& hostTriggers,
                                           double, int, int numSamples)
{
    if (! data.unitOn.load() || ! anyLive (notes, harmonyVoices, echoes))
        return;

    const int s = getTransposition (modBlock, hostTriggers, getModSampleIndex (notes, numSamples));

    if (s != 0)
        MidiFxNoteShift::shiftLiveNotes (notes, harmonyVoices, echoes, s);
}
