#pragma once

#include <juce_data_structures/juce_data_structures.h>

// What the auxiliary trees of the plug-in state hold: "uistate", "midifx", "velocurve",
// "scale", "scale2" and the envelope point trees "mpe1" to "mpe4". For each known property
// the rules give its kind, the range its readers use and its default. The parameter model
// builds its trees from them, and every tree that comes from outside (a loaded state or
// preset) is cleaned by them before anything reads it, so nothing that is not finite, and
// no number outside its readers' range, is ever kept or saved again.
//
// Threads: no state; any thread.
class QmAuxTreeRules
{
public:
    static constexpr const char* defaultRackOrder = "MIDIFX:20 10 40";

    // A new tree of the given type holding its known properties at their defaults, in the
    // order a new instance has them. No children.
    static juce::ValueTree makeTree (const juce::Identifier& type);

    // Repairs a tree from outside, in place, children included. Known numbers: text that is
    // not a number, or a number that is not finite, takes the property's default; other
    // numbers are clamped to the range (whole-number properties to whole numbers). Known
    // texts stay: the scale map and the rack order are for the effect data to read. Unknown
    // properties holding a number that is not finite ("nan", "inf", "1e999") are removed;
    // every other unknown property is kept as it is. Properties that need no repair keep
    // their text, so a state the plug-in wrote comes back byte for byte.
    static void clean (juce::ValueTree& tree);
};
