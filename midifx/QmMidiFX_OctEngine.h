#pragma once

#include "midifx/MidiFxOctData.h"
#include "midifx/QmMidiFX_ProcBase.h"

// Moves every live note of the three lists by whole octaves.
class QmMidiFX_OctEngine : public QmMidiFxProcBase
{
public:
    explicit QmMidiFX_OctEngine (MidiFxOctData& d) : data (d) {}

    void processMidiFx (juce::MidiBuffer& out, std::vector<SequencedNote>& notes,
                        std::vector<AddedNote>& harmonyVoices, std::vector<int>& harmonyInts,
                        std::vector<AddedNote>& echoes, std::vector<int>& echoInts,
                        juce::dsp::AudioBlock<float>& modBlock, std::vector<HostNoteTrigger>& hostTriggers,
                        double samplesPerQuarter, int channel, int numSamples) override;

    // The octave shift of this block, -2 to 2.
    int getOctaveShift (const juce::dsp::AudioBlock<float>& modBlock, int sampleIndex) const noexcept;

private:
    MidiFxOctData& data;
};
