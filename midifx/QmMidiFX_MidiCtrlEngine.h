#pragma once

#include "midifx/MidiFxMidiCtrlData.h"
#include "midifx/QmMidiFxControllerEngine.h"

// Sends mod wheel (CC 1), channel aftertouch and pitch bend every 11 ms, each only when
// its value changed; at most one update per block.
class QmMidiFX_MidiCtrlEngine : public QmMidiFxControllerEngine
{
public:
    explicit QmMidiFX_MidiCtrlEngine (MidiFxMidiCtrlData& d) : data (d) {}

    void reset() override;

    void processMidiFx (juce::MidiBuffer& out, std::vector<SequencedNote>& notes,
                        std::vector<AddedNote>& harmonyVoices, std::vector<int>& harmonyInts,
                        std::vector<AddedNote>& echoes, std::vector<int>& echoInts,
                        juce::dsp::AudioBlock<float>& modBlock, std::vector<HostNoteTrigger>& hostTriggers,
                        double samplesPerQuarter, int channel, int numSamples) override;

private:
    MidiFxMidiCtrlData& data;
    float lastModWheel = 0.0f;
    float lastAftertouch = 0.0f;
    float lastPitchBend = 0.0f;
};
