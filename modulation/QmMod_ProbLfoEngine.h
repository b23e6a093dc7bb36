#pragma once

#include "core/dsp/QmPhasor.h"
#include "modulation/ProbLfoData.h"
#include "modulation/QmMod2_EngineBase.h"

#include <array>

// The probability LFO a modulation unit runs as type 1: an LFO that draws the wave of
// every cycle from eight weighted shapes, and optionally the cycle's rate and phase
// offset from ranges. Wave 7 holds a random level, drawn at the cycle's start, for the
// whole cycle.
template <typename T>
class QmMod_ProbLfoEngine : public QmMod2_EngineBase<T>
{
public:
    static constexpr int numWaves = ProbLfoData<T>::numWaves;
    static constexpr int randomLevelWave = 7;

    QmMod_ProbLfoEngine (ProbLfoData<T>& data, int unitIndex);

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void reset() override;
    void initialize() override;
    void syncToHost (T hostPosition) override;
    // The phasor takes the tempo; a synced rate follows at the start of the next block.
    void setBpm (T newBpm) override;

    using QmMod2_EngineBase<T>::processBlock;
    void processBlock (juce::dsp::AudioBlock<T>& block, T hostPosition, bool sync,
                       int restartSample, bool hold, int numSamples) override;
    // Cycles and draws run on; only the level shown in the editor needs the block.
    bool skipBlock (juce::dsp::AudioBlock<T>& block, T hostPosition, bool sync,
                    int restartSample, bool hold, int numSamples) override;

    // Starts a new cycle: draws the wave, the cycle's level, its rate and its phase offset.
    void probProcessMain() noexcept;
    int probWaveform() noexcept;
    void probRate() noexcept;
    T probPhase() noexcept;
    void updateWeightTable() noexcept;
    // The plain rate of the data, gliding over the phasor's ramp.
    void updatePhasorRate() noexcept;

    int getWaveIndex() const noexcept      { return waveIndex; }
    // The weight of wave 0..7 as the draw counts it: the weight x 100, truncated.
    int getIntegerWeight (int wave) const noexcept   { return weightInt[(size_t) juce::jlimit (0, numWaves - 1, wave)]; }
    T getCycleLevel() const noexcept       { return cycleLevel; }
    T getFrequency() const noexcept        { return phasor.getFrequency(); }

private:
    // The LFO's eight waves: bell, triangle, ramp, S-curve, zigzag, square, three- and
    // four-step staircases.
    static constexpr int waveFunctions[(size_t) numWaves] = { 1, 3, 7, 8, 13, 15, 18, 19 };

    T randomRateHz (T h) const noexcept;
    // Rates, host sync and phase offset for the block about to run.
    void beginBlock (T hostPosition, bool sync) noexcept;
    T waveValue (int wave, T phase) const noexcept;

    ProbLfoData<T>& data;
    static const auto& sharedWaveTables()
    {
        static const typename QmMod2_EngineBase<T>::template WaveTableSet<(size_t) numWaves> set (waveFunctions);
        return set.tables;
    }

    const std::array<juce::dsp::LookupTableTransform<T>, (size_t) numWaves>& waveTables = sharedWaveTables();
    T (*saturator) (T) = nullptr;
    qm::qmdsp::QmPhasor<T> phasor;
    juce::AudioBuffer<T> phaseBuffer;
    std::array<int, (size_t) numWaves> weightInt;
    int waveIndex = -1;
    T cycleLevel = T (0);
    T prevPhase = T (1);
    T cycleRateControl = T (0);   // the rate range's draw for the running cycle
    bool tempoChanged = false;
};
