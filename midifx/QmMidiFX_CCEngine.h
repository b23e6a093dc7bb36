#pragma once

#include "midifx/MidiFxCcData.h"
#include "midifx/QmMidiFxControllerEngine.h"

#include <array>

// Sends up to eight control-change streams every 11 ms, each slot only when its value
// changed; at most one update per block.
class QmMidiFX_CCEngine : public QmMidiFxControllerEngine
{
public:
    explicit QmMidiFX_CCEngine (MidiFxCcData& d) : data (d) {}

    void reset() override;

    void processMidiFx (juce::MidiBuffer& out, std::vector<SequencedNote>& notes,
                        std::vector<AddedNote>& harmonyVoices, std::vector<int>& harmonyInts,
                        std::vector<AddedNote>& echoes, std::vector<int>& echoInts,
                        juce::dsp::AudioBlock<float>& modBlock, std::vector<HostNoteTrigger>& hostTriggers,
                        double samplesPerQuarter, int channel, int numSamples) override;

private:
    MidiFxCcData& data;
    std::array<float, MidiFxCcData::numSlots> lastSent {};
};
