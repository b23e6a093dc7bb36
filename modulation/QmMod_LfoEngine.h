#pragma once

#include "core/dsp/QmPhasor.h"
#include "core/dsp/QmSlide.h"
#include "modulation/LfoData.h"
#include "modulation/QmMod2_EngineBase.h"
#include "modulation/RndSigGen.h"

#include <array>

// The LFO a modulation unit runs as type 0: a phase ramp at a free or tempo-synced rate,
// shaped by one of eight waves and then by a fixed chain of optional stages (invert,
// square, saturate, jitter, smoothing, width, offset), clipped to 0..1.
template <typename T>
class QmMod_LfoEngine : public QmMod2_EngineBase<T>
{
public:
    static constexpr int numWaves = LfoData<T>::numWaves;
    static constexpr int squareWave = 5;
    // The catalogue functions of waves 0..7 (bell, triangle, ramp, S-curve, zigzag, square,
    // three- and four-step staircases); the editor's wave picture reads the same ones.
    static constexpr int waveFunctions[(size_t) numWaves] = { 1, 3, 7, 8, 13, 15, 18, 19 };

    QmMod_LfoEngine (LfoData<T>& data, int unitIndex);

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void reset() override;
    void initialize() override;
    void syncToHost (T hostPosition) override;
    void setBpm (T newBpm) override;

    using QmMod2_EngineBase<T>::processBlock;
    void processBlock (juce::dsp::AudioBlock<T>& block, T hostPosition, bool sync,
                       int restartSample, bool hold, int numSamples) override;
    // Only the phase moves while no jitter and no smoothing run.
    bool skipBlock (juce::dsp::AudioBlock<T>& block, T hostPosition, bool sync,
                    int restartSample, bool hold, int numSamples) override;

    // Synced state and frequency from the data, set at once (a rate change never glides).
    void updatePhasorRate() noexcept;

    T getPhase() const noexcept        { return phasor.getCurPhasePos(); }
    T getFrequency() const noexcept    { return phasor.getFrequency(); }

private:
    // Rate, host sync and phase offset for the block about to run.
    void beginBlock (T hostPosition, bool sync) noexcept;

    LfoData<T>& data;
    static const auto& sharedWaveTables()
    {
        static const typename QmMod2_EngineBase<T>::template WaveTableSet<(size_t) numWaves> set (waveFunctions);
        return set.tables;
    }

    const std::array<juce::dsp::LookupTableTransform<T>, (size_t) numWaves>& waveTables = sharedWaveTables();
    T (*saturator) (T) = nullptr;
    qm::qmdsp::QmPhasor<T> phasor;
    juce::AudioBuffer<T> phaseBuffer;    // 2 channels; channel 0 is the ramp
    juce::AudioBuffer<T> jitterBuffer;   // accumulates across blocks; cleared by reset
    RndSigGen<T> randomSignal;
    qm::qmdsp::QmSlide<T> slide;
};
