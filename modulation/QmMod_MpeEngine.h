#pragma once

#include "core/dsp/QmPhasor.h"
#include "modulation/MpeData.h"
#include "modulation/QmMod2_EngineBase.h"
#include "modulation/QmMod_LookupTable.h"

// The multi-point envelope a modulation unit runs as type 3: loops through the
// 1024-value envelope the editor rendered, at a free speed (0.01 to 10 Hz) or a
// tempo-synced one locked to the host position. Outputs 0 until a table arrives.
template <typename T>
class QmMod_MpeEngine : public QmMod2_EngineBase<T>
{
public:
    static constexpr int tableSize = MpeData<T>::tableSize;
    static constexpr int positionInterval = 1000;

    QmMod_MpeEngine (MpeData<T>& data, int unitIndex);

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void reset() override;
    void initialize() override;
    void syncToHost (T hostPosition) override;
    // A tempo that is not above 0 (or not finite) counts as 120.
    void setBpm (T newBpm) override;

    using QmMod2_EngineBase<T>::processBlock;
    void processBlock (juce::dsp::AudioBlock<T>& block, T hostPosition, bool sync,
                       int restartSample, bool hold, int numSamples) override;
    // The envelope has no state beyond its phase: every block can be skipped.
    bool skipBlock (juce::dsp::AudioBlock<T>& block, T hostPosition, bool sync,
                    int restartSample, bool hold, int numSamples) override;

    // Speed values from the data, then updateLoopSpd().
    void updateParams() noexcept;
    // Loop speed set at once, without a ramp.
    void updateLoopSpd() noexcept;
    // Takes a new table from the data when one is waiting.
    void updateEnvTable() noexcept;

    T getFrequency() const noexcept     { return phasor.getFrequency(); }
    T getPhase() const noexcept         { return phasor.getCurPhasePos(); }

private:
    // Table, speed and host sync for the block about to run.
    void beginBlock (T hostPosition, bool sync) noexcept;
    // The position for the editor, every positionInterval samples.
    void publishPosition (int numSamples) noexcept;

    MpeData<T>& data;
    qm::qmdsp::QmPhasor<T> phasor;
    juce::AudioBuffer<T> phaseBuffer;    // 2 channels; channel 0 is read
    T freeRateNow = T (0.5);
    T syncNorm = T (0.5);
    QmMod_LookupTable<T> envLookup;
    typename MpeData<T>::Table envCopy {};
    int positionCountdown = 0;
};
