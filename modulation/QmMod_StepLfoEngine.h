#pragma once

#include "core/dsp/QmPhasor.h"
#include "core/dsp/QmSwinger.h"
#include "modulation/QmMod2_EngineBase.h"
#include "modulation/StepLfoData.h"

#include <array>

// The 16-step LFO a modulation unit runs as type 2. A host-locked master clock (one
// cycle per 16 steps, swung pairwise) decides when steps begin, at most one step change
// per block and 30 samples ahead of the position change; a step clock, restarted at
// every step start and running at the step's own rate, drives the step's wave.
template <typename T>
class QmMod_StepLfoEngine : public QmMod2_EngineBase<T>
{
public:
    static constexpr int numSteps = StepLfoData<T>::numSteps;
    static constexpr int numWaves = StepLfoData<T>::numWaves;
    static constexpr int constantWave = 12;
    static constexpr int lookAheadSamples = 30;

    QmMod_StepLfoEngine (StepLfoData<T>& data, int unitIndex);

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void reset() override;
    void initialize() override;
    void syncToHost (T hostPosition) override;
    void setBpm (T newBpm) override;

    using QmMod2_EngineBase<T>::processBlock;
    void processBlock (juce::dsp::AudioBlock<T>& block, T hostPosition, bool sync,
                       int restartSample, bool hold, int numSamples) override;
    // The master position and the step clock move on; the master phases are read only where
    // the step search needs them.
    bool skipBlock (juce::dsp::AudioBlock<T>& block, T hostPosition, bool sync,
                    int restartSample, bool hold, int numSamples) override;

    void updateMasterPhaseInc() noexcept;
    void updateStepRateHz() noexcept;
    // Rate of a step in Hz: mode 1 its factor times the master step rate, mode 0 its
    // synced rate; 0 falls back to the master step rate. Single precision in every
    // instance.
    T getCurStepRateHz (int mode, int step) const noexcept;

    int getCurrentStep() const noexcept       { return curStep; }
    T getMasterStepHz() const noexcept        { return masterStepHz; }

private:
    // Catalogue functions of step waves 0..12: bell, inverted bell, triangle, inverted
    // triangle, rising and falling ramp, S-curve rise and fall, zigzag and its mirror,
    // the two squares, and the constant (whose table is never read: wave 12 outputs the
    // step level itself).
    static constexpr int waveFunctions[(size_t) numWaves] = { 1, 2, 3, 4, 7, 10, 8, 11, 13, 14, 15, 16, 17 };

    static constexpr double positionScale = 15.99999999;

    struct StepSettings
    {
        int wave = constantWave;
        float level = 0.0f;   // single precision in every instance
        bool on = false;
    };

    struct BlockSettings
    {
        int mode = 0;
        int start = 0;
        int length = 1;
        double swing = 0.5;
    };

    // Master position 0..15 of a phase (0 for phases of 0 or less).
    static int positionOf (double phase) noexcept;
    // Host sync, rate updates, window and swing for the block about to run.
    BlockSettings beginBlock (T hostPosition) noexcept;
    // After the master phasor ran: cycle count, master position and the step that plays;
    // returns the sample at which that step starts in this block, or -1. masterAt (i) is
    // the swung master phase of sample i; bisect searches them, which needs phases that
    // never fall within the block.
    template <typename MasterAt>
    int followMaster (const BlockSettings& settings, int numSamples, int restartSample, bool hold,
                      MasterAt masterAt, bool bisect) noexcept;
    // The master phases of the whole block into the master buffer, swung, then followMaster.
    int renderMaster (const BlockSettings& settings, int numSamples, int restartSample, bool hold) noexcept;
    StepSettings readStep (int step) const noexcept;
    int orderedStep (long long windowPosition, int start, int length) const noexcept;

    StepLfoData<T>& data;
    static const auto& sharedWaveTables()
    {
        static const typename QmMod2_EngineBase<T>::template WaveTableSet<(size_t) numWaves> set (waveFunctions);
        return set.tables;
    }

    const std::array<juce::dsp::LookupTableTransform<T>, (size_t) numWaves>& waveTables = sharedWaveTables();
    qm::qmdsp::QmPhasor<double> masterPhasor;
    qm::qmdsp::QmPhasor<double> stepPhasor;
    juce::AudioBuffer<double> masterBuffer;
    juce::AudioBuffer<double> stepBuffer;
    qm::qmdsp::QmSwinger<double> swinger;
    // Four copies of 0..15, so a window that runs past step 15 continues at step 0.
    std::array<int, (size_t) (4 * numSteps)> stepOrder;
    T masterStepHz = T (0);
    int stepPos = -1;
    int curStep = 0;
    long long cycleCount = 0;
    T prevMasterPhase = T (-1);
};
