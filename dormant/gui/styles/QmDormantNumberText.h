#pragma once

#include <juce_core/juce_core.h>

// The whole-percent texts of the kept number boxes: floor(value x 100), a value that is not a
// number counting as 0.
namespace QmDormantNumberText
{
int wholePercent (double value);
// Three digits at least, padded with "0" after the sign ("007", "-07").
juce::String threeDigits (int n);
} // namespace QmDormantNumberText
