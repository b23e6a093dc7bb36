#include "gui/files/QmPresetFolder.h"

juce::File QmPresetFolder::ensure (const juce::String& path)
{
    if (! juce::File::isAbsolutePath (path))
        return {};

    const juce::File folder (path);

    if (folder.isDirectory())
        return folder;

    // A file in the way is never replaced.
    return ! folder.exists() && folder.createDirectory().wasOk() && folder.isDirectory() ? folder : juce::File();
}
