#pragma once

#include "seqmodes/EuclidSeqData.h"

#include "core/SeqEngBase.h"

#include <array>

// Audio-thread engine of the "Euclid" mode (mode 5): four tracks, each a Euclidean rhythm
// of 1 to 16 steps, advance one step per step call and wrap at their own lengths. Every
// track that is on and has a pulse at its position emits one note (no tie); tracks 2 to 4
// in relative mode play track 1's note plus their own pitch shift.
//
// A track's pattern is rebuilt whenever the step and pulse counts in force differ from the
// ones it was built from (a parameter change, a snapshot switched by the chainer, a state
// load, a modulated count) or its rebuild flag was raised. Patterns live in fixed arrays;
// nothing here allocates or locks.
class QmPelo2_EuclidEngine : public QmSeqEngBase
{
public:
    static constexpr int numTracks = EuclidSeqData::numTracks;

    explicit QmPelo2_EuclidEngine (EuclidSeqData& data);
    ~QmPelo2_EuclidEngine() override;

    // The running step count back to 0; patterns, rotations and the track-1 note stay.
    void reset() override;

    void processSeqBlock (std::vector<SequencedNote>& out, bool& stepFlag, bool& subStepFlag,
                          int stepIndex, double samplesPerTick, int cycleCount,
                          std::atomic<int>& currentStep, double stepTicks, int& samplePos,
                          int stepCounter, int resetCount, int snapshot,
                          SeqCtrlDataUnit& ctrl, int numSamples) override;

    // Builds and stores a track's (0..3) unrotated pattern for 1..16 steps and 1..steps pulses.
    void updateTrkTrigPattern (int track, int steps, int pulses, int snapshot) noexcept;

    // The pattern of `pulses` pulses spread over `steps` steps, starting with a pulse.
    // Counts outside their ranges are limited first.
    static EuclidPattern makePattern (int steps, int pulses) noexcept;

    // Appends the Bjorklund pattern of `pulses` pulses in `slots` slots (1..16) to `out`.
    static void computeBitmap (EuclidPattern& out, int slots, int pulses) noexcept;

    // The track's unrotated pattern and the rotation it used at its last step.
    const EuclidPattern& getTrackPattern (int track) const noexcept;
    int getTrackRotation (int track) const noexcept;
    int getRunningStepCount() const noexcept { return runningStepCount; }

    // Modulates a track's steps, pulses and rotation (each while its own slots are active).
    void processStepsPulseMod (const juce::dsp::AudioBlock<float>& modBuf, float& steps, float& pulses,
                               float& rotation, int track, int snapshot, int samplePos) const noexcept;

    // Modulates the shared velocity and gate.
    void processGlobalVelGateMod (const juce::dsp::AudioBlock<float>& modBuf, SeqCtrlDataUnit& ctrl,
                                  float& velocity, float& gate, int samplePos) const noexcept;

    // Modulates a sounding track's pitch (its pitch slots, or in relative mode its pitch
    // shift slots, over value + 1 octaves), the shared pitch shift, and the track's
    // velocity and gate.
    void processModulation2 (const juce::dsp::AudioBlock<float>& modBuf, SeqCtrlDataUnit& ctrl,
                             float& pitch, float& velocity, float& gate, float& pitchShift,
                             int track, int snapshot, int samplePos) const noexcept;

private:
    static constexpr int maxLevels = EuclidPattern::maxSteps + 1;
    using LevelTable = std::array<int, maxLevels>;

    static void buildString (int level, EuclidPattern& out, const LevelTable& counts, const LevelTable& remainders) noexcept;

    EuclidSeqData& data;
    int runningStepCount = -1;
    bool patternsChanged = true;
    int track1Note = 0;
    EuclidPatternSet trackPatterns {};
    std::array<int, numTracks> trackRotations {};
    // Counts each pattern was built from; 0 until the first build.
    std::array<int, numTracks> builtSteps {};
    std::array<int, numTracks> builtPulses {};
};
