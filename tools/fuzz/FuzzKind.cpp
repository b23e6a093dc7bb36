/*
 * Holds the table of file kinds and finds kinds in it by name. The table is built on first use and
 * lives until the program ends, so pointers and references into it stay valid.
 */
#include "tools/fuzz/FuzzKind.h"

bool FuzzKind::isSettings() const noexcept
{
    // Settings are read while a processor is made, so the loader asks this first and takes another
    // path than for the kinds loaded into a running instance.
    return juce::String (name) == "settings";
}

const std::vector<FuzzKind>& fuzzKinds()
{
    using F = FuzzKind::Form;

    // Names must be unique, as the lookup returns the first match. Extensions need not be:
    // env-text and steplfo-text both use .txt.
    static const std::vector<FuzzKind> kinds {
        { "settings", ".ini", F::xml, "per-user settings file, read when a processor is made" },
        { "state", ".state", F::stateBinary, "plug-in state as the host stores it" },
        { "state-text", ".xml", F::xml, "whole state as clipboard text" },
        { "preset", ".zip", F::zip, "whole-state preset archive" },
        { "oct", ".midifxoct", F::xml, "octave preset" },
        { "tp", ".midifxtp", F::xml, "transpose preset" },
        { "harm", ".midifxharm", F::xml, "harmonizer preset" },
        { "scale", ".midifxscale", F::xml, "scale preset" },
        { "scale2", ".midifxscale2", F::xml, "second scale preset with its key set" },
        { "vel", ".midifxvel", F::xml, "velocity preset" },
        { "chance", ".midifxchance", F::xml, "note chance preset" },
        { "necho", ".midifxnecho", F::xml, "note echo preset" },
        { "midictrl", ".midifxmidictrl", F::xml, "MIDI controller preset" },
        { "cc", ".midifxcc", F::xml, "CC effect preset" },
        { "rack", ".midifxrack", F::xml, "effect rack preset" },
        { "env", ".qmmpe", F::xml, "envelope preset" },
        { "env-text", ".txt", F::xml, "envelope as clipboard text" },
        { "steplfo", ".qmstplfo3", F::xml, "step LFO preset" },
        { "steplfo-text", ".txt", F::xml, "step LFO as clipboard text" },
        { "cctable", ".pelo2cc", F::xml, "CC table" },
    };

    return kinds;
}

// The whole name must match, case included.
const FuzzKind* findFuzzKind (const juce::String& name)
{
    for (const auto& kind : fuzzKinds())
        if (name == kind.name)
            return &kind;

    return nullptr;
}
