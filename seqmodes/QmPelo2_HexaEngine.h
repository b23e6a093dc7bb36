#pragma once

#include "seqmodes/HexaSeqData.h"

#include "core/SeqEngBase.h"

#include <array>

// Audio-thread engine of the "Hexa" mode (mode 4): at every step it moves one step on the
// hexagon (centre 0, ring 1..6) by a weighted random draw, decides by probability whether
// the step sounds, and draws accent, slur and octave for a sounding step. The shared
// direction, start and size do not apply; the walk replaces them.
//
// Draws per step, all from the engine's generator (seeded once, at construction): the
// walk, the trigger (only below 1), then for a sounding step accent, slur (each only below
// 1) and the octave.
class QmPelo2_HexaEngine : public QmSeqEngBase
{
public:
    static constexpr int numWeights = HexaDataUnit::numStepActions + HexaDataUnit::numCenterActions
                                    + HexaDataUnit::numOctaves;
    static constexpr int baseNote = 48;

    explicit QmPelo2_HexaEngine (HexaSeqData& data);
    ~QmPelo2_HexaEngine() override;

    // The walk starts again at the centre. The generator runs on.
    void reset() override;

    void processSeqBlock (std::vector<SequencedNote>& out, bool& stepFlag, bool& subStepFlag,
                          int stepIndex, double samplesPerTick, int cycleCount,
                          std::atomic<int>& currentStep, double stepTicks, int& samplePos,
                          int stepCounter, int resetCount, int snapshot,
                          SeqCtrlDataUnit& ctrl, int numSamples) override;

    // Fixed seed, for reproducible walks.
    void setRandomSeed (juce::int64 seed) noexcept { random.setSeed (seed); }

    // The step played last: -1 before the first step and after a reset, else 0..6.
    int getCurrentStep() const noexcept { return currentHexStep; }

    // Weights of a unit as whole numbers 0..100 (weight * 100, rounded half to even):
    // ring-step actions at 0..4, centre actions at 5..11, octaves at 12..16.
    void prepareProbTable (int snapshot) noexcept;

    // The walk from the current step; writes the next step (0..6).
    void stepProcess (const juce::dsp::AudioBlock<float>& modBuf, SeqCtrlDataUnit& ctrl, int& nextStep,
                      int snapshot, int samplePos) noexcept;

    // True when the step sounds: the trigger probability (modulated by its block maximum)
    // against a uniform draw; probability 0 never sounds, 1 always, without a draw.
    bool trigProbProcess (const juce::dsp::AudioBlock<float>& modBuf, int snapshot) noexcept;

    // A weight family (0 ring-step actions, 1 centre actions, 2 octaves) from the table,
    // each item moved by 100 times its slot's modulation when that slot is active, then
    // limited to 0..100. Returns the item count.
    int processProbTableModulation (const juce::dsp::AudioBlock<float>& modBuf, int family,
                                    std::array<int, HexaDataUnit::numCenterActions>& weights,
                                    int snapshot, int samplePos) const noexcept;

    // Modulates pitch, the shared controls and the accent and slur probabilities, then turns
    // accent and slur into hit (1) or miss (0).
    void processModulation2 (const juce::dsp::AudioBlock<float>& modBuf, SeqCtrlDataUnit& ctrl,
                             float& pitch, float& accent, float& slur, float& velocity, float& gate,
                             float& accentAmount, float& pitchShift, int step, int snapshot,
                             int samplePos) noexcept;

private:
    // Index drawn from integer weights: a running-sum search over nextInt(total), or a
    // uniform index when the total is 0 or less.
    int drawWeighted (const int* weights, int count) noexcept;

    // Hit when a uniform draw falls strictly below p; p >= 1 hits without a draw.
    bool drawHit (float p) noexcept;

    HexaSeqData& data;
    int currentHexStep = -1;
    std::array<int, numWeights> weightTable {};
};
