#pragma once

#include "midifx/MidiFxMidiCtrlData.h"
#include "midifx/QmMidiFX_ProcBase.h"

// Sends mod wheel (CC 1), channel aftertouch and pitch bend every 11 ms, each only when
// its value changed; at most one update per block.
class QmMidiFX_MidiCtrlEngine : public QmMidiFxProcBase
{
public:
    explicit QmMidiFX_MidiCtrlEngine (MidiFxMidiCtrlData& d) : data (d) {}

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void reset() override;

    void processMidiFx (juce::MidiBuffer& out, std::vector<SequencedNote>& notes,
                        std::vector<AddedNote>& harmonyVoices, std::vector<int>& harmonyInts,
                        std::vector<AddedNote>& echoes, std::vector<int>& echoInts,
                        juce::dsp::AudioBlock<float>& modBlock, std::vector<HostNoteTrigger>& hostTriggers,
                        double samplesPerQuarter, int channel, int numSamples) override;

    int getSendPeriod() const noexcept  { return sendPeriod; }
    int getCountdown() const noexcept   { return countdown; }

private:
    MidiFxMidiCtrlData& data;
    float lastModWheel = 0.0f;
    float lastAftertouch = 0.0f;
    float lastPitchBend = 0.0f;
    int sendPeriod = 1100;
    int countdown = 0;
};
