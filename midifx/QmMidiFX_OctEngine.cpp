/*
 * Turns the octave setting, optionally moved by modulation, into one whole-octave shift per block.
 * processMidiFx asks getOctaveShift for it once and passes it on in semitones, so the three lists
 * move by the same amount.
 */
#include "midifx/QmMidiFX_OctEngine.h"

#include "midifx/MidiFxNoteShift.h"
#include "midifx/MidiFxValue.h"

using namespace qm::midifx;

int QmMidiFX_OctEngine::getOctaveShift (const juce::dsp::AudioBlock<float>& modBlock, int sampleIndex) const noexcept
{
    const float octave = data.octave.load();

    if (data.mod.active.load())
    {
        // Floor, unlike the truncation below, lets a small negative offset count: octave 0 with
        // modulation -0.1 gives -0.45 and so -1, while 0.5 gives 2.25 and so 2.
        const float x = octave + 4.5f * getModSig (modBlock, data.mod, sampleIndex);
        return clampTo (floorToInt (x), -2, 2);
    }

    return clampTo (truncToInt (octave), -2, 2);
}

void QmMidiFX_OctEngine::processMidiFx (juce::MidiBuffer&, std::vector<SequencedNote>& notes,
                                        std::vector<AddedNote>& harmonyVoices, std::vector<int>&,
                                        std::vector<AddedNote>& echoes, std::vector<int>&,
                                        juce::dsp::AudioBlock<float>& modBlock, std::vector<HostNoteTrigger>&,
                                        double, int, int numSamples)
{
    if (! data.unitOn.load() || ! anyLive (notes, harmonyVoices, echoes))
        return;

    const int k = getOctaveShift (modBlock, getModSampleIndex (notes, numSamples));

    if (k != 0)
        MidiFxNoteShift::shiftLiveNotes (notes, harmonyVoices, echoes, 12 * k);
}
