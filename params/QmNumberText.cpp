#include "params/QmNumberText.h"

#include <cmath>

namespace
{
// The whole text (blanks around it aside) as one numeral: optional sign, digits, point,
// exponent. False for words, which the framework's reader would take as numbers too.
bool readNumeral (const juce::String& text, double& value) noexcept
{
    auto p = text.getCharPointer().findEndOfWhitespace();
    const auto first = *p;

    if (! (juce::CharacterFunctions::isDigit (first) || first == '-' || first == '+' || first == '.'))
        return false;

    if (! text.containsAnyOf ("0123456789"))
        return false;

    value = juce::CharacterFunctions::readDoubleValue (p);
    return p.findEndOfWhitespace().isEmpty();
}
} // namespace

bool QmNumberText::parseFinite (const juce::String& text, double& out) noexcept
{
    double value = 0.0;

    if (! readNumeral (text, value) || ! std::isfinite (value))
        return false;

    out = value;
    return true;
}

bool QmNumberText::isNonFinite (const juce::String& text) noexcept
{
    auto word = text.trim().toLowerCase();

    if (word.startsWithChar ('-') || word.startsWithChar ('+'))
        word = word.substring (1);

    if (word == "nan" || word == "inf" || word == "infinity")
        return true;

    double value = 0.0;
    return readNumeral (text, value) && ! std::isfinite (value);
}
