#pragma once

#include <juce_core/juce_core.h>

#include <cstdlib>

namespace qmtest
{
// Points HOME at an empty folder for the lifetime of the object, then restores it.
class TempHome
{
public:
    TempHome()
        : previous (juce::SystemStats::getEnvironmentVariable ("HOME", {})),
          folder (juce::File::createTempFile ("qm-home"))
    {
        folder.createDirectory();
        setenv ("HOME", folder.getFullPathName().toRawUTF8(), 1);
    }

    ~TempHome()
    {
        setenv ("HOME", previous.toRawUTF8(), 1);
        folder.deleteRecursively();
    }

    const juce::File& dir() const { return folder; }

private:
    juce::String previous;
    juce::File folder;
};
} // namespace qmtest
