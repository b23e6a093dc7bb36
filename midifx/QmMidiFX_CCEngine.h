#pragma once

#include "midifx/MidiFxCcData.h"
#include "midifx/QmMidiFX_ProcBase.h"

#include <array>

// Sends up to eight control-change streams every 11 ms, each slot only when its value
// changed; at most one update per block.
class QmMidiFX_CCEngine : public QmMidiFxProcBase
{
public:
    explicit QmMidiFX_CCEngine (MidiFxCcData& d) : data (d) {}

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void reset() override;

    void processMidiFx (juce::MidiBuffer& out, std::vector<SequencedNote>& notes,
                        std::vector<AddedNote>& harmonyVoices, std::vector<int>& harmonyInts,
                        std::vector<AddedNote>& echoes, std::vector<int>& echoInts,
                        juce::dsp::AudioBlock<float>& modBlock, std::vector<HostNoteTrigger>& hostTriggers,
                        double samplesPerQuarter, int channel, int numSamples) override;

    int getSendPeriod() const noexcept  { return sendPeriod; }

private:
    MidiFxCcData& data;
    std::array<float, MidiFxCcData::numSlots> lastSent {};
    int sendPeriod = 1100;
    int countdown = 0;
};
