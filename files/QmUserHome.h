#pragma once

#include <juce_core/juce_core.h>

// The home folder the plug-in keeps the user's settings and presets under. HOME counts when it
// names an existing folder by an absolute path other than the file-system root; otherwise the
// account's home from the user database, under the same rule. None when neither is usable:
// the settings then live in memory only, and nothing is made at the root.
//
// Threads: any.
struct QmUserHome
{
    static juce::File find();

    // The rule itself, for the two candidates as given (either may be null).
    static juce::File choose (const char* homeVariable, const char* accountHome);
};
