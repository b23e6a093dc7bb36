#pragma once

#include <juce_core/juce_core.h>

#include <initializer_list>
#include <memory>
#include <tuple>

namespace qmtest
{
// A stored envelope: one "poinst" child per point with the given "xfactor", "yfactor" and
// "breakflag" texts (nullptr leaves the attribute out).
inline std::unique_ptr<juce::XmlElement> envelope (std::initializer_list<std::tuple<const char*, const char*, const char*>> points,
                                                   const char* tag = "mpe1")
{
    auto xml = std::make_unique<juce::XmlElement> (tag);
    int k = 1;

    for (const auto& [x, y, flag] : points)
    {
        auto* child = xml->createNewChildElement ("poinst" + juce::String (k++));
        if (x != nullptr) child->setAttribute ("xfactor", x);
        if (y != nullptr) child->setAttribute ("yfactor", y);
        if (flag != nullptr) child->setAttribute ("breakflag", flag);
    }

    return xml;
}
} // namespace qmtest
