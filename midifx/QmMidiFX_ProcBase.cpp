/*
 * Gives the effect stages empty default bodies, so an effect overrides just the ones it needs, and
 * holds the helpers that effects share. An effect typically asks anyLive whether there is work,
 * picks a read position with getModSampleIndex and passes that to getModSig. The length helpers
 * bound how long a source note can last.
 */
#include "midifx/QmMidiFX_ProcBase.h"

#include <algorithm>

#include "core/dsp/QmModSig.h"
#include "midifx/MidiFxModSlots.h"
#include "midifx/MidiFxValue.h"

void QmMidiFxProcBase::processBlock (juce::MidiBuffer&, juce::MidiBuffer&, NoteHandler&,
                                     std::vector<SequencedNote>&, juce::dsp::AudioBlock<float>&,
                                     std::vector<HostNoteTrigger>&, int, double, int)
{
}

void QmMidiFxProcBase::processMidiFx (juce::MidiBuffer&, std::vector<SequencedNote>&,
                                      std::vector<AddedNote>&, std::vector<int>&,
                                      std::vector<AddedNote>&, std::vector<int>&,
                                      juce::dsp::AudioBlock<float>&, std::vector<HostNoteTrigger>&,
                                      double, int, int)
{
}

void QmMidiFxProcBase::processNoteOff (juce::MidiBuffer&, std::vector<NoteOffEntry>&,
                                       std::vector<NoteOffRequest>&, int, int)
{
}

float QmMidiFxProcBase::getModSig (const juce::dsp::AudioBlock<float>& modBlock, int source1, float depth1,
                                   int source2, float depth2, int sampleIndex) const noexcept
{
    return static_cast<float> (qm::qmdsp::QmModSig::getModSig (*scurve, modBlock, source1, static_cast<double> (depth1),
                                                               source2, static_cast<double> (depth2), sampleIndex,
                                                               modDemand));
}

float QmMidiFxProcBase::getModSig (const juce::dsp::AudioBlock<float>& modBlock, const MidiFxModSlots& slots,
                                   int sampleIndex) const noexcept
{
    return getModSig (modBlock, slots.source1.load(), slots.depth1.load(),
                      slots.source2.load(), slots.depth2.load(), sampleIndex);
}

bool QmMidiFxProcBase::anyLive (const std::vector<SequencedNote>& notes, const std::vector<AddedNote>& harmonyVoices,
                                const std::vector<AddedNote>& echoes) noexcept
{
    // A generic lambda is needed because isLive is overloaded for the two note types, so its bare
    // name could not be passed to any_of.
    const auto live = [] (const auto& n) { return isLive (n); };
    return std::any_of (notes.begin(), notes.end(), live)
        || std::any_of (harmonyVoices.begin(), harmonyVoices.end(), live)
        || std::any_of (echoes.begin(), echoes.end(), live);
}

int QmMidiFxProcBase::getModSampleIndex (const std::vector<SequencedNote>& notes, int numSamples) noexcept
{
    for (const auto& n : notes)
    {
        // Position 0 does not count, nor does a negative one, but the note number is not checked.
        // With 512 samples, positions 0 and 700 give 511. The outer limit keeps the result at 0
        // even when numSamples is 0.
        const int pos = std::get<SeqNoteField::samplePos> (n);

        if (pos > 0)
            return juce::jmax (0, juce::jmin (pos, numSamples - 1));
    }

    return -1;
}

int QmMidiFxProcBase::getMinNoteLength (double samplesPerQuarter) noexcept
{
    // At 22050 samples per quarter a tick is 45.9 samples, cut to 45, so the result is 46.
    return qm::midifx::truncToInt (samplesPerQuarter / 480.0) + 1;
}

int QmMidiFxProcBase::getLatestSourceEnd (int length, double samplesPerQuarter) noexcept
{
    // The main engine ends a note a few samples before its length, and never before the
    // minimum length; the margin keeps this bound behind its note-off.
    constexpr int margin = 8;
    // The cap is applied before the margin is added, so a huge length cannot overflow the int.
    // With a minimum of 46, a length of 20 yields 46 + 8 = 54.
    constexpr int longest = 1 << 28;
    return juce::jmin (juce::jmax (length, getMinNoteLength (samplesPerQuarter)), longest) + margin;
}
