#pragma once

#include "core/dsp/QmPhasor.h"
#include "core/dsp/QmSlide.h"
#include "modulation/QmMod2_EngineBase.h"
#include "modulation/SahData.h"

#include <array>

// The sample-and-hold a modulation unit runs as type 4: a source clock drives a source
// wave (or noise); a sample clock takes one value of it per cycle and holds it; an
// optional glide smooths the steps.
template <typename T>
class QmMod_SahEngine : public QmMod2_EngineBase<T>
{
public:
    static constexpr int numWaves = 4;
    static constexpr int noiseWave = 4;
    static constexpr int displayStep = 256;

    QmMod_SahEngine (SahData<T>& data, int unitIndex);

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void reset() override;
    void initialize() override;
    void syncToHost (T hostPosition) override;
    // Both clocks take the tempo; both rates follow at the start of the next block.
    void setBpm (T newBpm) override;

    using QmMod2_EngineBase<T>::processBlock;
    void processBlock (juce::dsp::AudioBlock<T>& block, T hostPosition, bool sync,
                       int restartSample, bool hold, int numSamples) override;
    // The held value changes at most once a block: without smoothing, the source is read
    // at that one sample and the displays from the two held values.
    bool skipBlock (juce::dsp::AudioBlock<T>& block, T hostPosition, bool sync,
                    int restartSample, bool hold, int numSamples) override;

    // Source clock: synced state and frequency (gliding over the clock's ramp).
    void updateSrcPhasorRate() noexcept;
    // Both clocks' synced states and frequencies, set at once.
    void updateDstPhasorRate() noexcept;

    T getHeldValue() const noexcept            { return heldValue; }
    T getSourceFrequency() const noexcept      { return sourceClock.getFrequency(); }
    T getSampleFrequency() const noexcept      { return sampleClock.getFrequency(); }

private:
    // Catalogue functions of source waves 0..3: bell, triangle, rising and falling ramp.
    static constexpr int waveFunctions[(size_t) numWaves] = { 1, 3, 7, 10 };

    T sourceRateHz() const noexcept;

    // Rates and host sync for the block about to run.
    void beginBlock (T hostPosition, bool sync) noexcept;
    // The sample at which this block takes a new value (the sample clock wrapped, seen in
    // single precision), or -1.
    int newSampleIndex (T dstPhase, int numSamples) const noexcept;
    // Two output values for the editor's display, walking through the blocks.
    template <typename ValueAt>
    void publishDisplays (int numSamples, ValueAt valueAt) noexcept;

    SahData<T>& data;
    static const auto& sharedWaveTables()
    {
        static const typename QmMod2_EngineBase<T>::template WaveTableSet<(size_t) numWaves> set (waveFunctions);
        return set.tables;
    }

    const std::array<juce::dsp::LookupTableTransform<T>, (size_t) numWaves>& waveTables = sharedWaveTables();
    qm::qmdsp::QmPhasor<T> sourceClock;
    juce::AudioBuffer<T> sourcePhaseBuffer;
    juce::AudioBuffer<T> sourceBuffer;
    qm::qmdsp::QmPhasor<T> sampleClock;
    juce::AudioBuffer<T> samplePhaseBuffer;
    T heldValue = T (0);
    T lastDstPhase = T (1);
    qm::qmdsp::QmSlide<T> slide;
    juce::Random noise;
    int displayPosition = 0;
    bool tempoChanged = false;
};
