#pragma once

#include <juce_dsp/juce_dsp.h>

#include <array>

// The eight LFO wave shapes as 128-point tables, built once from the same catalogue functions
// the LFO engine plays, and shared by every LFO wave picture.
class LfoSharedTable
{
public:
    static constexpr int numWaves = 8;

    LfoSharedTable();

    // Wave 0..7 (others limited into it) at phase t, limited to 0..1, linearly interpolated.
    float read (int wave, float t) const noexcept;

private:
    std::array<juce::dsp::LookupTableTransform<float>, (size_t) numWaves> tables;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LfoSharedTable)
};
