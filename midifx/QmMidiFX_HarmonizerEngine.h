#pragma once

#include "midifx/MidiFxHarmonizerData.h"
#include "midifx/QmMidiFX_ProcBase.h"

#include <array>

// Adds up to six harmony voices to every live sequenced note (into the harmony list, with
// the source's id) and to every live echo (into the echo list, with the echo's id).
class QmMidiFX_HarmonizerEngine : public QmMidiFxProcBase
{
public:
    struct VoiceSetting
    {
        float ratio = 1.0f;
        int shift = 0;
    };

    explicit QmMidiFX_HarmonizerEngine (MidiFxHarmonizerData& d) : data (d) {}

    void processMidiFx (juce::MidiBuffer& out, std::vector<SequencedNote>& notes,
                        std::vector<AddedNote>& harmonyVoices, std::vector<int>& harmonyInts,
                        std::vector<AddedNote>& echoes, std::vector<int>& echoInts,
                        juce::dsp::AudioBlock<float>& modBlock, std::vector<HostNoteTrigger>& hostTriggers,
                        double samplesPerQuarter, int channel, int numSamples) override;

    // Rebuilds this block's voice list; true when at least one voice sounds.
    bool prepareHarmPitchVel (const juce::dsp::AudioBlock<float>& modBlock, int sampleIndex) noexcept;

    int getNumVoices() const noexcept                        { return numVoices; }
    const VoiceSetting& getVoice (int i) const noexcept      { return voiceList[static_cast<size_t> (i)]; }

private:
    static AddedNote makeVoice (int note, float velocity, int position, int id, const VoiceSetting& voice) noexcept;

    MidiFxHarmonizerData& data;
    std::array<VoiceSetting, MidiFxHarmonizerData::numVoices> voiceList {};
    int numVoices = 0;
};
