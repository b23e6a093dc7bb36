/*
 * Builds chords on top of notes that sound already. prepareHarmPitchVel first reduces the settings
 * and their modulation to a compact voice list, read at one sample and valid for the whole block.
 * processMidiFx then applies that list to the sequenced notes and afterwards to the echoes, with
 * makeVoice computing each added note.
 */
#include "midifx/QmMidiFX_HarmonizerEngine.h"

#include "midifx/MidiFxValue.h"

using namespace qm::midifx;

bool QmMidiFX_HarmonizerEngine::prepareHarmPitchVel (const juce::dsp::AudioBlock<float>& modBlock, int sampleIndex) noexcept
{
    numVoices = 0;

    for (const auto& v : data.voices)
    {
        int shift = truncToInt (v.shift.load());

        // With a shift of 2 and a signal of 0.5 this is floor(2 + 18.25) = 20 semitones.
        if (v.pitchMod.active.load())
            shift = floorToInt (static_cast<float> (shift) + 36.5f * getModSig (modBlock, v.pitchMod, sampleIndex));

        shift = clampTo (shift, -36, 36);

        float ratio = v.ratio.load();

        // Only the upper end is capped here; a sum pushed to zero or below drops the voice in the
        // test that follows.
        if (v.velMod.active.load())
            ratio = juce::jmin (ratio + getModSig (modBlock, v.velMod, sampleIndex), 2.0f);

        // A shift of 0 would only double the source's own pitch, so such a voice is left out.
        if (shift != 0 && ratio > 0.0f)
            voiceList[static_cast<size_t> (numVoices++)] = { ratio, shift };
    }

    return numVoices > 0;
}

AddedNote QmMidiFX_HarmonizerEngine::makeVoice (int note, float velocity, int position, int id,
                                                const VoiceSetting& voice) noexcept
{
    // The lower bound keeps a very quiet voice from ending at velocity 0, which counts as
    // silenced. Ratio 2 on velocity 0.8 gives 1.6 and is held at 1.
    const float v = clampTo (voice.ratio * velocity, 0.001f, 1.0f);
    return { clampTo (note + voice.shift, 0, 127), v, position, id };
}

void QmMidiFX_HarmonizerEngine::processMidiFx (juce::MidiBuffer&, std::vector<SequencedNote>& notes,
                                               std::vector<AddedNote>& harmonyVoices, std::vector<int>&,
                                               std::vector<AddedNote>& echoes, std::vector<int>&,
                                               juce::dsp::AudioBlock<float>& modBlock, std::vector<HostNoteTrigger>&,
                                               double, int, int numSamples)
{
    if (notes.empty() || ! data.unitOn.load())
        return;

    if (! prepareHarmPitchVel (modBlock, getModSampleIndex (notes, numSamples)))
        return;

    // A silenced source (velocity 0) is not heard, so neither are voices built on it.
    for (const auto& n : notes)
    {
        if (! isLive (n) || isSilenced (n))
            continue;

        // The voice carries the source's id because the main engine later finds the voices to end
        // by that id.
        for (int i = 0; i < numVoices; ++i)
            appendWithinCapacity (harmonyVoices, makeVoice (std::get<SeqNoteField::note> (n),
                                                            std::get<SeqNoteField::velocity> (n),
                                                            std::get<SeqNoteField::samplePos> (n),
                                                            std::get<SeqNoteField::id> (n),
                                                            voiceList[static_cast<size_t> (i)]));
    }

    // Only the echoes present now are harmonised; the list grows while it is walked.
    const size_t echoCount = echoes.size();

    for (size_t e = 0; e < echoCount; ++e)
    {
        // A copy, because the loop below appends to the vector this element lives in.
        const AddedNote echo = echoes[e];

        if (std::get<AddedNoteField::samplePos> (echo) < 0 || std::get<AddedNoteField::note> (echo) < 0
            || isSilenced (echo))
            continue;

        for (int i = 0; i < numVoices; ++i)
            appendWithinCapacity (echoes, makeVoice (std::get<AddedNoteField::note> (echo),
                                                     std::get<AddedNoteField::velocity> (echo),
                                                     std::get<AddedNoteField::samplePos> (echo),
                                                     std::get<AddedNoteField::id> (echo),
                                                     voiceList[static_cast<size_t> (i)]));
    }
}
