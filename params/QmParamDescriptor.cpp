/*
 * Turns one parameter's plain values into text for a host, and text back into values. Showing a
 * value tries its label first and falls back to a number with its unit. Reading tries both label
 * lists first, then a number brought into the range.
 */
#include "params/QmParamDescriptor.h"

#include "params/QmNumberText.h"

#include <cmath>

namespace
{
juce::String decimalText (float value)
{
    auto t = juce::String (value, 4);

    // Only text with a point may lose zeros, or "100" would shrink to "1". "0.5000" becomes "0.5",
    // "3.0000" becomes "3".
    if (t.containsChar ('.'))
        t = t.trimCharactersAtEnd ("0").trimCharactersAtEnd (".");

    return t == "-0" ? juce::String ("0") : t;
}
} // namespace

int QmParamDescriptor::getNumSteps() const noexcept
{
    return isDiscrete() ? (int) ((end - start) / interval) + 1 : 0;
}

juce::String QmParamDescriptor::labelFor (float value) const
{
    if (labels == nullptr || ! std::isfinite (value))
        return {};

    // Labels count from the range's start: with start -1, value 0 has index 1.
    const auto index = (int) std::lround (value - start);
    return juce::isPositiveAndBelow (index, labels->size()) ? (*labels)[index] : juce::String();
}

juce::String QmParamDescriptor::text (float value) const
{
    if (auto label = labelFor (value); label.isNotEmpty())
        return label;

    if (! std::isfinite (value))
        value = defaultValue;

    const auto number = isDiscrete() ? juce::String ((int) std::lround (value)) : decimalText (value);

    if (*unit == 0)
        return number;

    // A shift reads with its sign, as the editor writes it.
    return (value > 0.0f ? "+" : "") + number + unit;
}

float QmParamDescriptor::valueOf (const juce::String& text) const
{
    auto t = text.trim();

    for (const auto* texts : { labels, otherLabels })
    {
        if (texts == nullptr)
            continue;

        auto index = texts->indexOf (t);

        if (index < 0)
            index = texts->indexOf (t, true);

        if (index >= 0)
            return start + (float) index;
    }

    if (*unit != 0 && t.endsWithIgnoreCase (unit))
        t = t.dropLastCharacters ((int) std::strlen (unit)).trimEnd();

    double number = 0.0;

    if (! QmNumberText::parseFinite (t, number))
        return defaultValue;

    if (isDiscrete())
        number = std::round (number);

    // Clamped as a double, so a huge number is inside the range before it narrows to float.
    return (float) juce::jlimit ((double) start, (double) end, number);
}
