#pragma once

#include "TempFolder.h"
#include "recorder/QmPelo2_TakesFolder.h"

#include <cstdlib>
#include <ostream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace qmtest
{
// Sets an environment variable, or unsets it for nullptr, and restores it at the end.
class ScopedVariable
{
public:
    ScopedVariable (const char* variableName, const char* value)
        : name (variableName), had (std::getenv (variableName) != nullptr), previous (had ? std::getenv (variableName) : "")
    {
        set (value);
    }

    ~ScopedVariable()
    {
        if (had)
            setenv (name, previous.c_str(), 1);
        else
            unsetenv (name);
    }

    void set (const char* value)
    {
        if (value != nullptr)
            setenv (name, value, 1);
        else
            unsetenv (name);
    }

private:
    const char* name;
    bool had;
    std::string previous;

    JUCE_DECLARE_NON_COPYABLE (ScopedVariable)
};

// The three places a take may go, fresh: a runtime and a cache folder of the user's alone and
// a temporary folder every user may write into, named by XDG_RUNTIME_DIR, XDG_CACHE_HOME and
// TMPDIR while this lives.
class TakesPlaces
{
public:
    enum Place { runtimePlace, cachePlace, tempPlace };

    TakesPlaces()
    {
        for (const auto& [name, mode] : { std::pair ("run", 0700), std::pair ("cache", 0700), std::pair ("tmp", 01777) })
        {
            root[name].createDirectory();
            ::chmod (root[name].getFullPathName().toRawUTF8(), (mode_t) mode);
        }

        runtime.set (base (runtimePlace).getFullPathName().toRawUTF8());
        cache.set (base (cachePlace).getFullPathName().toRawUTF8());
        temp.set (base (tempPlace).getFullPathName().toRawUTF8());
    }

    juce::File base (Place p) const { return root[p == runtimePlace ? "run" : p == cachePlace ? "cache" : "tmp"]; }

    juce::File takesFolder (Place p) const
    {
        const auto userId = juce::String ((juce::int64) ::getuid());
        return base (p).getChildFile (p == tempPlace ? QmPelo2_TakesFolder::sharedFolderPrefix + userId
                                                     : QmPelo2_TakesFolder::folderName);
    }

    juce::File takeFile (Place p, const juce::String& instance) const
    {
        return takesFolder (p).getChildFile (instance).getChildFile (QmPelo2_TakesFolder::takeFileName);
    }

    TempFolder root { "qm-places" };
    ScopedVariable runtime { "XDG_RUNTIME_DIR", nullptr };
    ScopedVariable cache { "XDG_CACHE_HOME", nullptr };
    ScopedVariable temp { "TMPDIR", nullptr };
};

// Makes a file or folder (not what a link names) another user's. False where the test may
// not (it runs as root in CI).
inline bool giveToAnotherUser (const juce::File& f)
{
    const uid_t other = ::getuid() == 65534 ? 65533 : 65534;
    return ::lchown (f.getFullPathName().toRawUTF8(), other, other) == 0;
}

inline unsigned permissionsOf (const juce::File& f)
{
    struct stat info {};
    return ::lstat (f.getFullPathName().toRawUTF8(), &info) == 0 ? (unsigned) (info.st_mode & 07777) : 0u;
}
} // namespace qmtest

// Failures name files and reasons readably.
namespace juce
{
inline void PrintTo (const File& f, std::ostream* os)
{
    *os << f.getFullPathName();
}
} // namespace juce

inline void PrintTo (QmSafeFileWriter::Failure f, std::ostream* os)
{
    *os << "\"" << QmSafeFileWriter::describeFailure (f, 0) << "\"";
}
