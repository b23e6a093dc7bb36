#pragma once

#include <juce_dsp/juce_dsp.h>

// The modulation depth curve: bends a bipolar depth (-1..1) into a gain of the same
// sign, so that small depths give very small gains and the curve flattens towards full
// depth. Three S-shaped tables of 512 points over 0..1, each rising from 0 to 1:
//   1: 3x^2.3 - 2x^3.3   (the one every modulation path uses)
//   2: 3x^3.1 - 2x^4.5
//   3: 3x^3.8 - 2x^5.2
//
// One instance per precision is shared by all holders through
// juce::SharedResourcePointer. The tables are written only in the constructor, so any
// thread may read them afterwards without a lock.
template <typename T>
class Scurve
{
public:
    static constexpr int numPoints = 512;

    Scurve();

    T calcModDep (T depth) const noexcept   { return lookUp (table1, depth); }
    T calcModDep2 (T depth) const noexcept  { return lookUp (table2, depth); }
    T calcModDep3 (T depth) const noexcept  { return lookUp (table3, depth); }

private:
    // 0 (and not-a-number) gives exactly 0; the magnitude is limited to 1.
    static T lookUp (const juce::dsp::LookupTableTransform<T>& table, T depth) noexcept
    {
        const T magnitude = std::abs (depth);

        if (! (magnitude > T (0)))
            return T (0);

        const T gain = table.processSampleUnchecked (magnitude < T (1) ? magnitude : T (1));
        return depth > T (0) ? gain : -gain;
    }

    juce::dsp::LookupTableTransform<T> table1, table2, table3;
};
