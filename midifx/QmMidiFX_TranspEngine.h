#pragma once

#include "midifx/MidiFxTranspData.h"
#include "midifx/QmMidiFX_ProcBase.h"

// Moves every live note of the three lists by semitones; with MIDI control on, a host
// note in the transpose key range sets the transposition for the block it arrives in.
class QmMidiFX_TranspEngine : public QmMidiFxProcBase
{
public:
    explicit QmMidiFX_TranspEngine (MidiFxTranspData& d) : data (d) {}

    void processMidiFx (juce::MidiBuffer& out, std::vector<SequencedNote>& notes,
                        std::vector<AddedNote>& harmonyVoices, std::vector<int>& harmonyInts,
                        std::vector<AddedNote>& echoes, std::vector<int>& echoInts,
                        juce::dsp::AudioBlock<float>& modBlock, std::vector<HostNoteTrigger>& hostTriggers,
                        double samplesPerQuarter, int channel, int numSamples) override;

    // The transposition of this block, -12 to 12.
    int getTransposition (const juce::dsp::AudioBlock<float>& modBlock, const std::vector<HostNoteTrigger>& hostTriggers,
                          int sampleIndex) const noexcept;

private:
    MidiFxTranspData& data;
};
