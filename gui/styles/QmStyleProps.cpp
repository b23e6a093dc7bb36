/*
 * Looks up a component's property by key and converts it to the type the style asks for. The
 * member readers handle a missing key, then pass the value to the static conversions, which decide
 * what counts as usable.
 */
#include "gui/styles/QmStyleProps.h"

#include <cmath>
#include <limits>

namespace
{
// Bools count as numbers, true being 1. Strings, void values and objects do not.
bool isNumber (const juce::var& value)
{
    return value.isInt() || value.isInt64() || value.isDouble() || value.isBool();
}
} // namespace

// Keeps a reference to the component's own property set, so the component must outlive this
// reader.
QmStyleProps::QmStyleProps (const juce::Component& component)
    : properties (component.getProperties())
{
}

juce::Colour QmStyleProps::colour (const juce::Identifier& key, juce::Colour fallback) const
{
    if (const auto* value = properties.getVarPointer (key))
        return toColour (*value, fallback);

    return fallback;
}

float QmStyleProps::number (const juce::Identifier& key, float fallback) const
{
    if (const auto* value = properties.getVarPointer (key))
        return toNumber (*value, fallback);

    return fallback;
}

int QmStyleProps::integer (const juce::Identifier& key, int fallback) const
{
    if (const auto* value = properties.getVarPointer (key))
        return toInteger (*value, fallback);

    return fallback;
}

juce::String QmStyleProps::text (const juce::Identifier& key, const juce::String& fallback) const
{
    if (const auto* value = properties.getVarPointer (key))
        return value->toString();

    return fallback;
}

bool QmStyleProps::has (const juce::Identifier& key) const
{
    return properties.contains (key);
}

juce::Colour QmStyleProps::toColour (const juce::var& value, juce::Colour fallback)
{
    if (value.isString())
        return juce::Colour ((juce::uint32) value.toString().getHexValue32());

    if (value.isDouble())
    {
        const auto d = (double) value;

        if (! std::isfinite (d) || std::abs (d) > (double) std::numeric_limits<juce::int64>::max())
            return fallback;

        // Goes through int64 because 4280295456.0 does not fit an int; the low 32 bits are the
        // colour, so -14671840.0 gives 0xff202020 as well.
        return juce::Colour ((juce::uint32) (juce::int64) d);
    }

    // An int holding 0xff202020 is negative; an int64 holds it as 4280295456: both wrap to
    // the same 32 bits.
    if (isNumber (value))
        return juce::Colour ((juce::uint32) (juce::int64) value);

    return fallback;
}

float QmStyleProps::toNumber (const juce::var& value, float fallback)
{
    // Text without a number gives 0 and not the fallback, which is left for values that are not
    // finite.
    const auto d = isNumber (value) ? (double) value : value.toString().getDoubleValue();

    if (! std::isfinite (d))
        return fallback;

    // Clamped before narrowing: 1e300 becomes the largest float instead of overflowing.
    return (float) juce::jlimit ((double) std::numeric_limits<float>::lowest(), (double) std::numeric_limits<float>::max(), d);
}

int QmStyleProps::toInteger (const juce::var& value, int fallback)
{
    if (value.isInt() || value.isBool())
        return (int) value;

    if (value.isInt64() || value.isDouble())
    {
        const auto d = (double) value;

        if (! std::isfinite (d))
            return fallback;

        // Clamped first, then cut toward zero: 3e9 gives 2147483647 and 2.9 gives 2.
        return (int) juce::jlimit ((double) std::numeric_limits<int>::min(), (double) std::numeric_limits<int>::max(), d);
    }

    // Text is parsed as a whole number from its start, so "12px" gives 12 and "abc" gives 0, not
    // the fallback.
    return value.toString().getIntValue();
}
