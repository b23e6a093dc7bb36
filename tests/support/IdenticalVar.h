#pragma once

#include <juce_core/juce_core.h>

#include <cstring>

namespace qmtest
{
// Same type and the same bits: two values that a stored state's text shows identically.
// (juce::var's own comparison takes doubles closer than its tolerance as equal.)
inline bool isIdenticalVar (const juce::var& a, const juce::var& b)
{
    if (! a.hasSameTypeAs (b))
        return false;

    if (a.isDouble())
    {
        const double x = a, y = b;
        return std::memcmp (&x, &y, sizeof (double)) == 0;
    }

    return a == b;
}
} // namespace qmtest
