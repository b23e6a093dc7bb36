/*
 * Reads a tree property as a bounded number: each reader starts from its fallback, lets one helper
 * replace it if the property holds a usable number, then clamps or tests the result.
 */
#include "gui/modulation/QmStepLfo_TreeValue.h"

#include "params/QmNumberText.h"

#include <cmath>

namespace
{
// The callers ignore the result and put their fallback in out beforehand, so a failed read has to
// leave out as it was.
bool read (const juce::ValueTree& tree, const juce::Identifier& name, double& out)
{
    const auto* value = tree.getPropertyPointer (name);

    if (value == nullptr || value->isBinaryData() || value->isVoid())
        return false;

    if (value->isInt() || value->isInt64() || value->isDouble() || value->isBool())
    {
        const auto d = (double) *value;

        if (! std::isfinite (d))
            return false;

        out = d;
        return true;
    }

    return QmNumberText::parseFinite (value->toString(), out);
}
} // namespace

double QmStepLfo_TreeValue::number (const juce::ValueTree& tree, const juce::Identifier& name, double fallback,
                                    double lo, double hi)
{
    double d = fallback;
    read (tree, name, d);
    return juce::jlimit (lo, hi, d);
}

int QmStepLfo_TreeValue::whole (const juce::ValueTree& tree, const juce::Identifier& name, int fallback, int lo,
                                int hi)
{
    double d = fallback;
    read (tree, name, d);
    // Limited while still a double: 1e12 becomes hi first, whereas casting it straight to int
    // would be undefined.
    return (int) std::trunc (juce::jlimit ((double) lo, (double) hi, d));
}

bool QmStepLfo_TreeValue::flag (const juce::ValueTree& tree, const juce::Identifier& name, bool fallback)
{
    double d = fallback ? 1.0 : 0.0;
    read (tree, name, d);
    return d != 0.0;
}
