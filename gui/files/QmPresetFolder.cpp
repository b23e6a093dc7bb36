#include "gui/files/QmPresetFolder.h"

namespace
{
QmPresetFolder::Checked make (const juce::String& path)
{
    if (! juce::File::isAbsolutePath (path))
        return {};

    const juce::File folder (path);

    // A file in the way is never replaced, and no folder is made in place of a link that
    // leads nowhere.
    if (auto made = QmSafeFileWriter::makeFolder (folder); made.failed())
        return { {}, made };

    return { folder, {} };
}
} // namespace

QmPresetFolder::Checked QmPresetFolder::ensureWithReason (const juce::String& path)
{
    auto checked = make (path);

    if (checked.folder != juce::File())
        if (auto readable = QmSafeFileWriter::checkFolderCanBeRead (checked.folder); readable.failed())
            return { {}, readable };

    return checked;
}

juce::File QmPresetFolder::ensure (const juce::String& path)
{
    return make (path).folder;
}
