#pragma once

#include "midifx/MidiFxNoteChanceData.h"
#include "midifx/QmMidiFX_ProcBase.h"

#include <array>

// Lets each target note (inside the note range, on an enabled key) play with the set
// chance; a note that loses the draw gets velocity 0, which silences it.
class QmMidiFX_TrigChanceEngine : public QmMidiFxProcBase
{
public:
    explicit QmMidiFX_TrigChanceEngine (MidiFxNoteChanceData& data);

    void processMidiFx (juce::MidiBuffer& out, std::vector<SequencedNote>& notes,
                        std::vector<AddedNote>& harmonyVoices, std::vector<int>& harmonyInts,
                        std::vector<AddedNote>& echoes, std::vector<int>& echoInts,
                        juce::dsp::AudioBlock<float>& modBlock, std::vector<HostNoteTrigger>& hostTriggers,
                        double samplesPerQuarter, int channel, int numSamples) override;

    // Copies the key flags without clearing the data object's flag.
    void getTargetKeys() noexcept;

    // Target note range of this block: low inclusive, high exclusive.
    void getTargetRange (const juce::dsp::AudioBlock<float>& modBlock, int& low, int& high) const noexcept;

private:
    MidiFxNoteChanceData& data;
    std::array<bool, MidiFxNoteChanceData::numKeys> keys {};
    juce::Random random;
};
