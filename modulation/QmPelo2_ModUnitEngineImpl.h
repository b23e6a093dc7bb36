/*
 * Builds a unit's five engines, passes prepare and reset on to each of them, and hands one out by
 * type index. Since all five are prepared and not just the selected one, the type can change
 * between blocks without another prepare.
 */
#pragma once

// The definitions of QmPelo2_ModUnitEngine, for the files that instantiate it.
#include "modulation/QmPelo2_ModUnitEngine.h"

#include "modulation/QmMod_LfoEngine.h"
#include "modulation/QmMod_MpeEngine.h"
#include "modulation/QmMod_ProbLfoEngine.h"
#include "modulation/QmMod_SahEngine.h"
#include "modulation/QmMod_StepLfoEngine.h"

template <typename T>
QmPelo2_ModUnitEngine<T>::QmPelo2_ModUnitEngine (int newUnitIndex, ModGlobalData<T>& global, LfoData<T>& lfo,
                                                 ProbLfoData<T>& probLfo, StepLfoData<T>& stepLfo,
                                                 MpeData<T>& mpe, SahData<T>& sah)
    : unitIndex (newUnitIndex), globalData (global)
{
    // The order of these calls is the type numbering, because getEngine uses the type as the array
    // index. Moving a line would make a stored type select a different engine.
    engines.add (new QmMod_LfoEngine<T> (lfo, unitIndex));
    engines.add (new QmMod_ProbLfoEngine<T> (probLfo, unitIndex));
    engines.add (new QmMod_StepLfoEngine<T> (stepLfo, unitIndex));
    engines.add (new QmMod_MpeEngine<T> (mpe, unitIndex));
    engines.add (new QmMod_SahEngine<T> (sah, unitIndex));
}

template <typename T>
QmPelo2_ModUnitEngine<T>::~QmPelo2_ModUnitEngine()
{
    // Last first, the reverse of construction.
    for (int i = engines.size(); --i >= 0;)
        engines.remove (i);
}

template <typename T>
void QmPelo2_ModUnitEngine<T>::prepare (const juce::dsp::ProcessSpec& spec)
{
    for (auto* e : engines)
        e->prepare (spec);
}

template <typename T>
void QmPelo2_ModUnitEngine<T>::reset()
{
    for (auto* e : engines)
        e->reset();
}

template <typename T>
QmMod2_EngineBase<T>& QmPelo2_ModUnitEngine<T>::getEngine (int type) const noexcept
{
    // The limit protects the unchecked access: type -1 gives the LFO and 7 the sample-and-hold.
    return *engines.getUnchecked (juce::jlimit (0, numTypes - 1, type));
}
