/*
 * Samples each wave of the LFO engine's list once into its own table, so that reading a wave costs
 * one interpolated look-up.
 */
#include "gui/modulation/LfoSharedTable.h"

#include "modulation/QmMod_LfoEngine.h"
#include "modulation/qmWavetableHandler.h"

LfoSharedTable::LfoSharedTable()
{
    for (size_t w = 0; w < tables.size(); ++w)
    {
        const int k = QmMod_LfoEngine<float>::waveFunctions[w];
        // Neighbouring points lie 1/127 apart, as both 0 and 1 are sampled.
        tables[w].initialise ([k] (float x) { return qmWavetableHandler::evaluate (k, x); }, 0.0f, 1.0f, 128);
    }
}

float LfoSharedTable::read (int wave, float t) const noexcept
{
    return tables[(size_t) juce::jlimit (0, numWaves - 1, wave)].processSample (t);
}
