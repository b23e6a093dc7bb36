#pragma once

#include <juce_core/juce_core.h>

namespace qmtest
{
// A fresh folder under the temporary directory, deleted with everything in it at the end.
class TempFolder
{
public:
    explicit TempFolder (const juce::String& prefix = "qm-test") : folder (juce::File::createTempFile (prefix))
    {
        folder.createDirectory();
    }

    ~TempFolder() { folder.deleteRecursively(); }

    const juce::File& dir() const { return folder; }
    juce::File operator[] (const juce::String& relativePath) const { return folder.getChildFile (relativePath); }

    // Every file and folder inside, hidden ones too, as sorted relative paths.
    juce::StringArray entries() const
    {
        juce::StringArray names;
        for (const auto& f : folder.findChildFiles (juce::File::findFilesAndDirectories, true, "*"))
            names.add (f.getRelativePathFrom (folder));
        names.sort (false);
        return names;
    }

private:
    juce::File folder;

    JUCE_DECLARE_NON_COPYABLE (TempFolder)
};
} // namespace qmtest
