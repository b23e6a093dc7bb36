#pragma once

#include "files/QmFolderWriters.h"
#include "files/QmSafeFileWriter.h"

#include <sys/stat.h>
#include <utility>

// The way to a folder, walked from the root one name at a time, each name opened through the
// folder opened before it, and the folder then held by that descriptor: what was judged on the
// way is what is used afterwards, however its names are changed meanwhile. The leftover sweep
// and the takes folders reach their folders only so, and the writer follows links by its rule.
//
// The rule (QmFolderWriters): every folder on the way must be one no one else may write into,
// or a sticky one (as the temporary folder is) of the user's or the system's, which keeps the
// user's and the system's entries in it where they are; every link must lie in a folder no
// one else may write into, and no more of them in a row than the kernel would follow.
// Anything else another user could swap between a check and its use.
//
// Threads: any; no shared state.
class QmFolderWay
{
public:
    // A folder held open by a descriptor (closed when it goes), with the path it was reached
    // by, which only messages use. Move-only.
    class Held
    {
    public:
        Held() = default;
        Held (int descriptor, juce::File path) noexcept : fd (descriptor), where (std::move (path)) {}
        ~Held() { close(); }
        Held (Held&& other) noexcept : fd (std::exchange (other.fd, -1)), where (std::move (other.where)) {}
        Held& operator= (Held&& other) noexcept;

        int descriptor() const noexcept { return fd; }
        const juce::File& path() const noexcept { return where; }
        bool isOpen() const noexcept { return fd >= 0; }
        void close() noexcept;
        // The descriptor, now the caller's to close.
        int release() noexcept { return std::exchange (fd, -1); }

    private:
        int fd = -1;
        juce::File where;

        JUCE_DECLARE_NON_COPYABLE (Held)
    };

    // Opens the folder (as O_PATH: to pass through and to open entries of, not to list) by the
    // rule above. The folder itself is not judged: a caller knows what it needs of it
    // (judgeFolder). A failure names where the way ends and why: the folder others may write
    // into and who may, a link the rule refuses, a file where a folder should be, or a name
    // that is missing.
    static QmSafeFileWriter::Outcome open (const juce::File& folder, Held& opened);

    // Why someone else could rename an entry of the held folder that belongs to entryOwner, or
    // put another in its place (holderInfo is the folder's fstat): none where no one could.
    static QmSafeFileWriter::Outcome judgeHolder (const Held& holder, const struct stat& holderInfo, uid_t entryOwner,
                                                  const juce::File& entry);

    // Why the held folder is not the user's alone: none where no one else may write into it.
    static QmSafeFileWriter::Outcome judgeFolder (const Held& folder, const struct stat& info);

    // The rule for links, one for the writer and the way: a link is followed only where it
    // lies in a folder no one but the user or the system may write to (anyone else could swap
    // it between a check and its use), and no more of them in a row than the kernel follows.
    class Links
    {
    public:
        // Reads the link `name` in the folder open as folderFd: its text, or why it is not
        // followed (with the error, and for a link in a folder others may write to, who may).
        QmSafeFileWriter::Failure follow (int folderFd, const char* name, juce::String& destination, int& error,
                                          QmFolderWriters::Finding& found);

        bool anyFollowed() const noexcept { return hops > 0; }

    private:
        int hops = 0;
    };

    // Removes the folder `name` of the folder open as holderFd with everything in it, through
    // descriptors alone: a link inside is removed, never followed, and a link at `name` is left.
    // False where anything stayed.
    static bool removeFolderIn (int holderFd, const char* name);

    // The failure of a folder that is not the user's alone, with what was found.
    static QmSafeFileWriter::Outcome refusal (const QmFolderWriters::Finding& found, const juce::File& folder);
};
