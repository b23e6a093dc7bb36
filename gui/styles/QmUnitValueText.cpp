/*
 * Formats a number as a signed whole-number read-out with its unit; the text overload parses its
 * string and hands the result to the numeric one.
 */
#include "gui/styles/QmUnitValueText.h"

#include <cmath>
#include <limits>

namespace QmUnitValueText
{
juce::String signedWhole (double value, const juce::String& unit)
{
    // NaN would pass through the clamp below, and converting it to an integer is undefined.
    if (! std::isfinite (value))
        value = 0.0;

    // The sign follows the number shown, so 0.5 reads "0" and never "+0".
    const auto whole = (juce::int64) juce::jlimit ((double) std::numeric_limits<int>::min(),
                                                   (double) std::numeric_limits<int>::max(), std::floor (value));
    return (whole > 0 ? "+" : "") + juce::String (whole) + unit;
}

juce::String signedWhole (const juce::String& valueText, const juce::String& unit)
{
    return signedWhole (valueText.getDoubleValue(), unit);
}
} // namespace QmUnitValueText
