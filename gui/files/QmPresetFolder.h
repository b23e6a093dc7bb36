#pragma once

#include <juce_core/juce_core.h>

// A preset folder as a setting names it. It is made the first time it is needed (a save, a
// save-as chooser, a preset menu, "Open Preset Folder"), so on a fresh install the presets go
// where the menus look for them, and a chooser opens inside the folder rather than above it.
//
// Threads: any (file system only).
namespace QmPresetFolder
{
// The folder named by path, made with any missing parents; juce::File() when path is empty
// or relative, or the folder cannot be made.
juce::File ensure (const juce::String& path);
} // namespace QmPresetFolder
