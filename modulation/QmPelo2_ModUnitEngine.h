#pragma once

#include "core/QmProcBase.h"
#include "modulation/LfoData.h"
#include "modulation/ModGlobalData.h"
#include "modulation/MpeData.h"
#include "modulation/ProbLfoData.h"
#include "modulation/QmMod2_EngineBase.h"
#include "modulation/SahData.h"
#include "modulation/StepLfoData.h"

// One modulation unit: owns one engine of each of the five types, so switching the
// unit's type keeps every engine's state; the handler renders the selected one.
template <typename T>
class QmPelo2_ModUnitEngine : public QmProcBase
{
public:
    static constexpr int numTypes = ModGlobalData<T>::numTypes;

    QmPelo2_ModUnitEngine (int unitIndex, ModGlobalData<T>& global, LfoData<T>& lfo, ProbLfoData<T>& probLfo,
                           StepLfoData<T>& stepLfo, MpeData<T>& mpe, SahData<T>& sah);
    ~QmPelo2_ModUnitEngine() override;

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    // Resets the five engines in type order.
    void reset() override;

    // Engine of type 0..4 (LFO, probability LFO, step LFO, envelope, sample-and-hold).
    QmMod2_EngineBase<T>& getEngine (int type) const noexcept;
    int getNumEngines() const noexcept      { return engines.size(); }

    int getUnitIndex() const noexcept       { return unitIndex; }
    int getType() const noexcept            { return globalData.getType (unitIndex); }
    bool isOn() const noexcept              { return globalData.isOn (unitIndex); }

private:
    int unitIndex;
    ModGlobalData<T>& globalData;
    juce::OwnedArray<QmMod2_EngineBase<T>> engines;
};
