#pragma once

#include "core/dsp/QmLookupTable.h"
#include "midifx/MidiFxVeloData.h"
#include "midifx/QmMidiFX_ProcBase.h"

// Maps the velocities inside the target range through the 1024-point curve, after an
// optional random deviation.
class QmMidiFX_VeloEngine : public QmMidiFxProcBase
{
public:
    explicit QmMidiFX_VeloEngine (MidiFxVeloData& data);

    void processMidiFx (juce::MidiBuffer& out, std::vector<SequencedNote>& notes,
                        std::vector<AddedNote>& harmonyVoices, std::vector<int>& harmonyInts,
                        std::vector<AddedNote>& echoes, std::vector<int>& echoInts,
                        juce::dsp::AudioBlock<float>& modBlock, std::vector<HostNoteTrigger>& hostTriggers,
                        double samplesPerQuarter, int channel, int numSamples) override;

    // The curve's value at a velocity; values above 1 read the last point.
    float lookUp (float velocity) const noexcept   { return table.getUnchecked (juce::jlimit (0.0f, 1.0f, velocity)); }

private:
    MidiFxVeloData& data;
    qm::qmdsp::QmLookupTable<float> table;
    MidiFxVeloData::Curve curve;
    juce::Random random;
};
