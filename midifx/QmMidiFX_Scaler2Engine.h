#pragma once

#include "midifx/MidiFxScale2Data.h"
#include "midifx/QmMidiFX_ProcBase.h"

#include <array>

// Snaps notes to the nearest enabled key of the second scale's key table; a note pushed
// below note 0 is deleted.
class QmMidiFX_Scaler2Engine : public QmMidiFxProcBase
{
public:
    explicit QmMidiFX_Scaler2Engine (MidiFxScale2Data& data);

    void processMidiFx (juce::MidiBuffer& out, std::vector<SequencedNote>& notes,
                        std::vector<AddedNote>& harmonyVoices, std::vector<int>& harmonyInts,
                        std::vector<AddedNote>& echoes, std::vector<int>& echoInts,
                        juce::dsp::AudioBlock<float>& modBlock, std::vector<HostNoteTrigger>& hostTriggers,
                        double samplesPerQuarter, int channel, int numSamples) override;

    // Maps one note number (0 to 127); -1 when it falls below note 0.
    static int mapNote (int note, int root, bool rootShift, const std::array<int, 12>& table) noexcept;

    const std::array<int, 12>& getActiveTable() const noexcept  { return activeTable; }

private:
    MidiFxScale2Data& data;
    std::array<int, 12> activeTable {};
};
