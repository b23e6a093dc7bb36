#pragma once

#include "core/QmProcBase.h"
#include "core/dsp/QmModSourceDemand.h"
#include "modulation/MacroData.h"
#include "modulation/ModSigState.h"
#include "modulation/QmMod_MacroEngine.h"
#include "modulation/QmPelo2_ModUnitEngine.h"

#include <array>

// Fills the 12-channel modulation buffer once per block: channels 0..3 with modulation
// units 1..4 (the engine of the unit's type while it is on, zeros while it is off),
// channels 4..11 with macros 1..8, all within 0..1. Every 40 ms it publishes each unit's
// block peak to ModSigState for the editor's meters.
//
// The buffer can also be filled on demand (beginBlock, requireSource, endBlock): a channel
// is rendered when a reader first asks for it, and a unit nobody reads in a block only
// moves on (QmMod2_EngineBase::skipBlock), unless the meters need its peak. Both ways give
// every channel that is read, and every engine's state, the same values.
//
// Audio thread only, after construction: nothing here allocates or locks.
template <typename T>
class QmPelo2_ModHandler : public QmProcBase,
                           public qm::qmdsp::QmModSourceDemand
{
public:
    static constexpr int numUnits = ModGlobalData<T>::numUnits;
    static constexpr int numMacros = MacroData<T>::numMacros;
    static constexpr int firstMacroChannel = numUnits;
    static constexpr int numChannels = numUnits + numMacros;

    template <class Data>
    using PerUnit = std::array<Data, (size_t) numUnits>;

    QmPelo2_ModHandler (ModGlobalData<T>& global, PerUnit<LfoData<T>>& lfo, PerUnit<ProbLfoData<T>>& probLfo,
                        PerUnit<StepLfoData<T>>& stepLfo, PerUnit<MpeData<T>>& mpe, PerUnit<SahData<T>>& sah,
                        MacroData<T>& macros, ModSigState& meters);
    ~QmPelo2_ModHandler() override;

    // Allocates every engine's work buffers for spec.maximumBlockSize samples.
    void prepare (const juce::dsp::ProcessSpec& spec) override;
    // Resets the four units (the macros keep their glides).
    void reset() override;

    // Passes the tempo to every engine of every unit, whatever its type or state. A tempo
    // that is 0, negative or not finite is ignored.
    void setBpm (T bpm);

    // modBlock: the 12-channel buffer over this block's samples. hostPosition in quarter
    // notes; sync true locks synced clocks to it; restartSample the sample at which the
    // host loop wraps, or -1; hold true while a loop wrap is imminent. At most the
    // prepared maximum block size is rendered.
    void processBlock (juce::dsp::AudioBlock<T> modBlock, T hostPosition, bool sync,
                       int restartSample, bool hold, int numSamples);

    // The same block on demand: beginBlock takes the arguments and renders nothing,
    // requireSource (1..12) renders that channel the first time it is asked for within the
    // block, endBlock moves every unit and macro nobody asked for and updates the meters.
    void beginBlock (juce::dsp::AudioBlock<T> modBlock, T hostPosition, bool sync,
                     int restartSample, bool hold, int numSamples);
    void requireSource (int source) noexcept override;
    void endBlock() noexcept;

    QmPelo2_ModUnitEngine<T>& getUnit (int unit) const noexcept;
    QmMod_MacroEngine<T>& getMacroEngine() noexcept     { return macroEngine; }
    int getMeterInterval() const noexcept               { return meterInterval; }

private:
    void updateMeters (const juce::dsp::AudioBlock<T>& modBlock, int numSamples) noexcept;
    void renderUnit (int unit) noexcept;
    void renderMacros() noexcept;

    // The block between beginBlock and endBlock.
    struct PendingBlock
    {
        juce::dsp::AudioBlock<T> block;
        T hostPosition = T (0);
        bool sync = false;
        int restartSample = -1;
        bool hold = false;
        int numSamples = 0;
        unsigned int rendered = 0;   // bit c for channel c
        bool open = false;
    };

    QmMod_MacroEngine<T> macroEngine;
    juce::OwnedArray<QmPelo2_ModUnitEngine<T>> units;
    ModSigState& meterState;
    int meterCountdown = 0;
    int meterInterval = 10000;
    int maxBlockSize = 0;
    juce::Random random;
    PendingBlock pending;
};
