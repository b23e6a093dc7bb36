#pragma once

#include "midifx/MidiFxScaleData.h"
#include "midifx/QmMidiFX_ProcBase.h"

#include <array>

// Forces notes into the 12-entry pitch-class map, read from the root (root shift off) or
// from C and then moved up by the root (root shift on). Entry -1 deletes the note.
class QmMidiFX_ScalerEngine : public QmMidiFxProcBase
{
public:
    explicit QmMidiFX_ScalerEngine (MidiFxScaleData& data);

    void processMidiFx (juce::MidiBuffer& out, std::vector<SequencedNote>& notes,
                        std::vector<AddedNote>& harmonyVoices, std::vector<int>& harmonyInts,
                        std::vector<AddedNote>& echoes, std::vector<int>& echoInts,
                        juce::dsp::AudioBlock<float>& modBlock, std::vector<HostNoteTrigger>& hostTriggers,
                        double samplesPerQuarter, int channel, int numSamples) override;

    // The root of this block, 0 to 11.
    int getRoot (const juce::dsp::AudioBlock<float>& modBlock, int sampleIndex) const noexcept;

    // Maps one note number (0 to 127); -1 when the map deletes it.
    static int mapNote (int note, int root, bool rootShift, const std::array<int, 12>& map) noexcept;

    const std::array<int, 12>& getActiveMap() const noexcept  { return activeMap; }

private:
    MidiFxScaleData& data;
    std::array<int, 12> activeMap {};
};
