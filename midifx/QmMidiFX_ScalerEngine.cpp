/*
 * Sends live notes through a pitch-class map whose root can be modulated. processMidiFx takes over
 * a waiting map, has getRoot settle one root for the block and applies mapNote to the three lists.
 * A deleted note stays in its list with note number -1, which makes isLive skip it from then on.
 */
#include "midifx/QmMidiFX_ScalerEngine.h"

#include "midifx/MidiFxValue.h"

#include <numeric>

using namespace qm::midifx;

QmMidiFX_ScalerEngine::QmMidiFX_ScalerEngine (MidiFxScaleData& d)
    : data (d)
{
    std::iota (activeMap.begin(), activeMap.end(), 0);
}

int QmMidiFX_ScalerEngine::getRoot (const juce::dsp::AudioBlock<float>& modBlock, int sampleIndex) const noexcept
{
    const float root = data.root.load();

    if (! data.mod.active.load())
        return clampTo (truncToInt (root), 0, 11);

    // The offset is rounded to whole semitones before it is added: modulation 0.5 gives 5.5 and so
    // 6, which moves root 3 to 9. A result below 0 stops at 0 and does not wrap round the octave.
    const int u = roundToIntAway (11.0f * getModSig (modBlock, data.mod, sampleIndex));
    const float x = root + static_cast<float> (u);

    if (x < 0.0f)
        return 0;

    return clampTo (floorToInt (x + 0.5f), 0, 11);
}

int QmMidiFX_ScalerEngine::mapNote (int note, int root, bool rootShift, const std::array<int, 12>& map) noexcept
{
    if (rootShift)
    {
        // The deletion mark has to be tested before octave and root are added, or -1 would turn
        // into an ordinary pitch. Note 64 with entry 5 and root 2 becomes 60 + 5 + 2 = 67.
        const int e = map[static_cast<size_t> (note % 12)];
        return e < 0 ? -1 : clampTo (12 * (note / 12) + e + root, 0, 127);
    }

    const int d = juce::jmax (0, note - root);
    const int e = map[static_cast<size_t> (d % 12)];
    return e < 0 ? -1 : clampTo (root + 12 * (d / 12) + e, 0, 127);
}

void QmMidiFX_ScalerEngine::processMidiFx (juce::MidiBuffer&, std::vector<SequencedNote>& notes,
                                           std::vector<AddedNote>& harmonyVoices, std::vector<int>&,
                                           std::vector<AddedNote>& echoes, std::vector<int>&,
                                           juce::dsp::AudioBlock<float>& modBlock, std::vector<HostNoteTrigger>&,
                                           double, int, int numSamples)
{
    if (! data.unitOn.load())
        return;

    // Taken before the check for live notes, so a new map is also picked up in a block without
    // notes.
    data.takePendingMap (activeMap);

    if (! anyLive (notes, harmonyVoices, echoes))
        return;

    const int root = getRoot (modBlock, getModSampleIndex (notes, numSamples));
    const bool shift = data.rootShift.load();

    for (auto& n : notes)
        if (isLive (n))
            std::get<SeqNoteField::note> (n) = mapNote (std::get<SeqNoteField::note> (n), root, shift, activeMap);

    for (auto* list : { &harmonyVoices, &echoes })
        for (auto& n : *list)
            if (isLive (n))
                std::get<AddedNoteField::note> (n) = mapNote (std::get<AddedNoteField::note> (n), root, shift, activeMap);
}
