#pragma once

#include "modulation/qmWavetableHandler.h"

#include <juce_dsp/juce_dsp.h>

#include <array>

// Base of the five modulation unit engines and the macro engine. A unit engine renders
// one channel of values 0..1 per block through the six-argument processBlock; the other
// processing entries exist for engines that never use them. Also holds the tempo-synced
// rate table the engines share.
template <typename T>
class QmMod2_EngineBase : public juce::dsp::ProcessorBase
{
public:
    static constexpr int waveTableSize = 128;

    explicit QmMod2_EngineBase (int unitIndex = 0);
    ~QmMod2_EngineBase() override = default;

    void prepare (const juce::dsp::ProcessSpec&) override {}
    void process (const juce::dsp::ProcessContextReplacing<float>&) override {}
    void reset() override {}

    // Builds the engine's wave tables; each engine calls it from its constructor.
    virtual void initialize() {}
    virtual void parameterChanged (const juce::String&, T) {}
    virtual void syncToHost (T) {}
    // Stores the tempo; a tempo that is 0, negative or not finite is ignored.
    virtual void setBpm (T newBpm);
    virtual void processBlock (juce::dsp::AudioBlock<T>&) {}

    // The rendering call: hostPosition in quarter notes; sync true to lock synced clocks
    // to it; restartSample the sample at which the host loop wraps, or -1; hold true while
    // a loop wrap is imminent; numSamples the block length.
    virtual void processBlock (juce::dsp::AudioBlock<T>& block, T hostPosition, bool sync,
                               int restartSample, bool hold, int numSamples);

    virtual void processBlock (juce::dsp::AudioBlock<T>&, juce::dsp::AudioBlock<T>&, juce::dsp::AudioBlock<T>&,
                               T, bool, int, bool, int) {}

    // Moves the engine exactly as processBlock with the same arguments would, without
    // writing the block, for a block in which nothing reads the engine's output. Returns
    // false, having changed nothing, where it cannot (a stage that keeps state per sample,
    // a display that shows the block): the caller then renders the block instead.
    virtual bool skipBlock (juce::dsp::AudioBlock<T>&, T, bool, int, bool, int) { return false; }

    // Tempo-synced rate in Hz of a rate control 0..1 (27 note values, "16/1" to "1/64").
    virtual T getSyncedLfoRate (T value, T tempo) const;

    // Free rate in Hz of a rate control 0..1: 0.01 Hz to 20 Hz, logarithmic.
    static T getFreeLfoRate (T value) noexcept;

    T getBpm() const noexcept                         { return bpm; }
    int getUnitIndex() const noexcept                 { return unitIndex; }
    const juce::dsp::ProcessSpec& getSpec() const     { return spec; }

protected:
    // The wave tables of the given wavetable functions. Every instance of an engine kind
    // uses the same ones and only reads them, so each kind builds its set once per process
    // (a static of its own) and its instances share it.
    template <size_t N>
    struct WaveTableSet
    {
        explicit WaveTableSet (const int (&functionNumbers)[N])
        {
            for (size_t w = 0; w < N; ++w)
                buildWaveTable (tables[w], functionNumbers[w]);
        }

        std::array<juce::dsp::LookupTableTransform<T>, N> tables;
    };

    static void buildWaveTable (juce::dsp::LookupTableTransform<T>& table, int functionNumber);

    // Samples to render this block: numSamples limited to the block and to the capacity
    // of the work buffers made in prepare (0 before prepare).
    int renderLength (const juce::dsp::AudioBlock<T>& block, int numSamples) const noexcept;

    juce::dsp::ProcessSpec spec { 10000.0, 10, 2 };
    int unitIndex = 0;
    T bpm = T (120);
    juce::Random random;
    int capacity = 0;   // set by the engines' prepare
};
