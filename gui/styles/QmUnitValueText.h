#pragma once

#include <juce_core/juce_core.h>

// The read-outs of the octave and transpose effects: a whole number with its sign and unit.
namespace QmUnitValueText
{
// The value rounded down to a whole number, "+" before a positive one, then the unit:
// 2 -> "+2 oct", 0 -> "0 oct", -0.5 -> "-1 oct", 2.7 -> "+2 oct". A value that is not a
// finite number reads as 0.
juce::String signedWhole (double value, const juce::String& unit);

// The same for a value held as text (the label's text value); text that does not begin with
// a number reads as 0.
juce::String signedWhole (const juce::String& valueText, const juce::String& unit);

inline const juce::String octaveUnit { " oct" };
inline const juce::String semitoneUnit { " st" };
} // namespace QmUnitValueText
