#pragma once

#include "files/QmSafeFileWriter.h"

#include <juce_core/juce_core.h>

// A preset folder as a setting names it. It is made the first time it is needed (a save, a
// save-as chooser, a preset menu, "Open Preset Folder"), so on a fresh install the presets go
// where the menus look for them, and a chooser opens inside the folder rather than above it.
//
// Threads: any (file system only).
namespace QmPresetFolder
{
struct Checked
{
    // juce::File() when the folder cannot be used.
    juce::File folder;
    // Why not, and where (the writer's words and place): a link that leads nowhere or in a
    // circle, a file where the folder or one above it should be, a folder that cannot be read
    // or made. None for an empty or relative path, which names no place to tell of.
    QmSafeFileWriter::Outcome problem;
};

// The folder named by path, made with any missing parents, or why it cannot be used: a
// folder whose presets cannot be listed is of no use to a preset menu.
Checked ensureWithReason (const juce::String& path);

// The folder named by path, made with any missing parents; juce::File() when path is empty
// or relative, or the folder cannot be made. Whether it can be read is left to its user.
juce::File ensure (const juce::String& path);
} // namespace QmPresetFolder
