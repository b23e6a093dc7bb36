#pragma once

#include <juce_core/juce_core.h>

#include <sys/types.h>

// The one way the plug-in writes a file (settings, presets, tables, recorded takes): whole or
// not at all. The bytes go to a new file beside the target under a name no one else uses
// (created exclusively, never through a link), every byte is confirmed written (a short
// write counts as a failure: the disk took only part), the file is flushed to the disk and
// only then renamed over the target, once. On any failure the target stays as it was, the
// new file is removed and the caller gets the reason; nothing is retried, so a target that
// cannot be replaced costs one attempt, not a wait.
//
// A link at the target's name is followed to the file it names when every link on the way
// lies in a folder no one but the user or the system may write to, neither through its
// permission bits or its ACL nor through a group another account shares (the rule is
// QmFolderWriters'): users keep settings
// and presets in a repository of their own and link them in. The file it names is replaced
// whole (the new file made beside it, in its folder), so the link stays a link. A link in a
// folder others may write to (the temporary folder), one that leads nowhere, in a circle or to
// a folder is refused with a reason of its own; so is a folder or anything but a plain file at
// the name. Missing parent folders are made for the user alone (0700, whatever the umask or a
// default ACL); folders that exist are left as they are. A file replaced keeps its permissions
// and its access ACL where it is the user's own and has no other name; another's file, or one
// with another name as well, passes on neither: the new file gets what a new file gets.
//
// Threads: any; no shared state beyond the system calls below.
class QmSafeFileWriter
{
public:
    enum class Failure
    {
        none,
        noName,
        noRoom,             // the disk or the user's quota is full, or took only part of the file
        noPermission,
        readOnly,           // the folder lies on a read-only file system
        fileInPlaceOfFolder,
        folderAtTarget,
        linkAtTarget,
        otherAtTarget,      // a pipe, socket or device has the target's name
        cannotReplace,      // the old file may not be replaced (made immutable, or mounted over)
        otherError,
        linkLeadsNowhere,   // a link at the name (or where a folder should be) names nothing
        linkInCircle,
        linkToFolder,
        otherUsersFolder,   // a folder that must be the user's own belongs to another user
        openToOthers,       // a folder that must be the user's alone lets others open it
        linkInSharedFolder, // a link at the name lies in a folder others may write to
        noPermissionToRead, // a folder to be listed may not be
        othersMayWrite,     // others may write into a folder that must be the user's alone, or on its way
        hardLinked          // the file has another name as well: it may be another file of the user's
    };

    struct Outcome
    {
        Failure failure = Failure::none;
        int errorNumber = 0;   // errno where the system gave one
        juce::File target;
        // What was found at the place, where a rule refused it ("every user may write into
        // it"), and what would make the place pass ("removing write for others from that
        // folder (chmod o-w)"); empty otherwise.
        juce::String detail;
        juce::String remedy;

        bool wasOk() const noexcept { return failure == Failure::none; }
        bool failed() const noexcept { return failure != Failure::none; }

        // Why, as a phrase a message window can show after "could not be saved: ".
        juce::String getReason() const;
        // The reason and the place (the file or folder where it failed, quoted as
        // QmQuotedText::path quotes it), in two lines, and what was found there on a third.
        juce::String describe() const;
        // A message's headline ("Preset could not be saved") with the reason and the place under it.
        juce::String explain (const juce::String& headline) const;
    };

    // A file the writer makes new gets newFileMode, less what the umask (or a default ACL of
    // its folder) takes away: the settings file's 0644 keeps any group or other from writing it.
    static Outcome write (const juce::File& target, const void* data, size_t numBytes, mode_t newFileMode = 0666);
    static Outcome write (const juce::File& target, const juce::MemoryBlock& data);
    // The text as UTF-8 without a byte-order mark.
    static Outcome writeText (const juce::File& target, const juce::String& text, mode_t newFileMode = 0666);

    // Writes `name` in the folder open as folderFd (a folder held since it was checked), the
    // same way, never through a path: no folder is made and no link at the name is followed.
    // `folder` names the place in a failure.
    static Outcome writeIn (int folderFd, const juce::File& folder, const juce::String& name, const void* data,
                            size_t numBytes, mode_t newFileMode = 0666);

    // Makes `folder` and its missing parents, each with exactly the given permission bits
    // (made, then set, so that no umask or default ACL widens them). A link that leads nowhere
    // (or in a circle) or a file where a folder should be is named with its reason.
    static Outcome makeFolder (const juce::File& folder, mode_t mode = 0700);

    // Makes the folder `name` in the folder open as holderFd, as makeFolder makes each, or
    // takes the one there when it is a real folder (not a link); made tells which. `opened`
    // holds it (readable when made; only to pass through otherwise), or -1 on failure.
    static Outcome makeFolderIn (int holderFd, const juce::File& holder, const juce::String& name, mode_t mode,
                                 int& opened, bool& made);

    // Whether the folder may be listed and its entries opened, as a menu of its files needs;
    // the reason and the folder where not.
    static Outcome checkFolderCanBeRead (const juce::File& folder);

    static juce::String describeFailure (Failure failure, int errorNumber);

    // The failure at the place; and that of a folder or file that could not be looked at or
    // opened (errno's error), named as the writer names the same errors.
    static Outcome failed (Failure failure, int errorNumber, const juce::File& place);
    static Outcome failedToLook (int errorNumber, const juce::File& place);

    // The file a write to `target` replaces: the target itself, or the file its links lead to
    // where the writer follows them; a failure when it would refuse them (for a link that
    // leads nowhere, fileToReplace is the place it names).
    static Outcome findFileToReplace (const juce::File& target, juce::File& fileToReplace);

    // Removes from `folder` (not below it) the new files of this writer that a killed process
    // left behind, once they are older than maxAge (a write in progress is far younger), and
    // returns how many went. Only names that carry the writer's mark, only plain files of the
    // user's with no other name (a hard link is someone's file under that other name), and
    // nothing at all in a folder others may write to or reached through one: the folder is
    // opened by its way (QmFolderWay) and swept through that one descriptor, so a link
    // swapped meanwhile cannot lead the sweep elsewhere. Names without
    // the mark, as versions before it gave them, are removed only for the targets in
    // unmarkedTargets: a caller names a file of the plug-in's own there, whose leftovers no
    // user file resembles.
    static int removeLeftoverNewFiles (const juce::File& folder, juce::RelativeTime maxAge,
                                       const juce::StringArray& unmarkedTargets = {});

    // Whether the name is one the writer gives its new files: hidden, the target's name, the
    // writer's mark with three hexadecimal numbers, ".part".
    static bool isNewFileName (const juce::String& name);

    // The system calls the writer makes, in one place, so a test can make one of them fail as
    // a full disk, a read-only mount or an immutable file would.
    // Each name is taken in the folder open as folderFd (AT_FDCWD: as a path); a rename
    // stays in its folder.
    struct SystemCalls
    {
        int (*openFile) (int folderFd, const char* name, int flags, mode_t mode);
        ssize_t (*writeBytes) (int fd, const void* data, size_t numBytes);
        int (*syncFile) (int fd);
        int (*closeFile) (int fd);
        int (*renameFile) (int folderFd, const char* from, const char* to);
        int (*removeFile) (int folderFd, const char* name);
        int (*makeDirectory) (int folderFd, const char* name, mode_t mode);
    };

    static const SystemCalls& realSystemCalls() noexcept;

    // Installs other calls for as long as it lives; calls are read once per write.
    class ScopedSystemCalls
    {
    public:
        explicit ScopedSystemCalls (const SystemCalls& calls);
        ~ScopedSystemCalls();

    private:
        const SystemCalls* previous;
        JUCE_DECLARE_NON_COPYABLE (ScopedSystemCalls)
    };
};
