#pragma once

#include "files/QmBackgroundFileWriter.h"
#include "files/QmSafeFileWriter.h"
#include "files/QmSettingsNotice.h"

#include <juce_data_structures/juce_data_structures.h>

#include <functional>
#include <memory>
#include <sys/types.h>
#include <vector>

// The user's settings file in the framework's properties format, handed to the framework only
// after its content passed the bounded reading (QmBoundedFileReader). The framework's
// properties file parses whatever it is given, when it is made and at every reload: its XML
// parser recurses once per level and decodes references in quadratic time, and where the XML
// fails it tries a binary and a compressed format. The file is read at every start, so one
// damaged file would crash or hang every start until the user found and deleted it.
//
// A file that fails the check is moved aside (renamed beside itself with the date, never over
// another file) and reported once; the settings start from their defaults and the next write
// makes a good file. A bad file that cannot be moved aside is never written over: the settings
// then live in memory only, until the place is free again.
//
// The report lives with the copy moved aside, not with anything that may be lost: the copy is
// made readable and writable by its owner alone (0600) as it is moved, and the first editor
// that opens, in whichever instance or process, finds the copies still so, says what happened
// to the newest few and makes those read-only (0400) once its notice is shown; the others wait
// for the next editor. A copy is claimed under a lock of its own, held until then, so two
// editors opening at once never both say it. Nothing of this needs room on the disk, so a full
// disk, processes starting together or a kill between the move and the new file lose nothing.
//
// A settings file kept as a link (in a repository of the user's dotfiles) is read, checked,
// moved aside and written where the link leads; the link stays as it is.
//
// A settings file with another name as well (a hard link) may be another file of the user's
// that someone who may write into the settings folder linked there: it is not the plug-in's.
// It is never read, moved aside, changed in its permissions or written; the settings start
// from their defaults and getRefusal says why, as for a link the writer refuses, and who else
// may write into its folder (and so may have put the link there). Whatever is done to a
// damaged file is done through descriptors of the checked file and its folder: its permissions
// are set on the opened file once it has one name and is the user's, and it is renamed within
// the folder opened for it.
//
// The settings file is made without write for its group or others (0644, less the umask),
// whatever the umask or a default ACL of its folder would give it.
//
// Only the user's own file: the framework's application-properties object would also parse a
// file shared by all users, outside the user's reach, which this object never opens.
//
// Every write goes through QmSafeFileWriter in the framework's own document form, on the
// process's background writer (QmBackgroundFileWriter): the caller never waits for the disk,
// and a full disk or a folder that refuses the write leaves the old file as it was and says why.
//
// Threads: the message thread, or a thread that holds it still (the processor's constructor).
class QmCheckedSettingsFile
{
public:
    // The plug-in writes some 150 short entries, a few kilobytes.
    static constexpr juce::int64 maxBytes = 1024 * 1024;
    // The framework looks each entry up in a plain list as it reads: time that grows with
    // the square of the entry count.
    static constexpr int maxEntries = 4096;

    QmCheckedSettingsFile() = default;
    ~QmCheckedSettingsFile();

    // The key in which earlier versions kept a notice no editor had shown yet; still said
    // (and taken out) when a file holds it.
    static constexpr const char* noticeKey = "notice_unreadable";

    // Checks the file and reads it; with no file (no usable home folder) the settings live in
    // memory only. The framework is never left to save on its own (millisecondsBeforeSaving is
    // -1): every write follows a reload.
    void open (const juce::PropertiesFile::Options& options, const juce::File& file);

    // Checks the file again and reads it afresh (other instances write it too), or takes the
    // text of a write of this process that is not on the disk yet. False, leaving the settings
    // as they are, when the file may not be written: a bad file is still in the way.
    bool reload();

    // Hands what the settings hold now to the background writer, which writes it whole or not
    // at all (the old file then stays as it was); done learns the outcome there. Refused at
    // once (done is called here) when there is no file or a bad one is still in the way.
    void save (QmBackgroundFileWriter::Done done = {});

    // Waits until no write of this file is queued or running (other files' work is not waited for).
    void waitForSaves() const;

    // Reads the file again when it changed on disk since this object last read or wrote it
    // (another instance or process wrote it, or damaged it): one status call otherwise.
    void refreshIfChanged();

    // Null until open.
    juce::PropertiesFile* getUserSettings() const noexcept { return properties.get(); }

    // The file, or none when the settings live in memory only.
    const juce::File& getFile() const noexcept { return path; }

    // Why the stored settings are not in use, where they are not: a link at the file's name
    // that the writer refuses (left as it is), or a file with another name as well. The
    // settings then start from their defaults. None where they are in use.
    const QmSafeFileWriter::Outcome& getRefusal() const noexcept { return refusal; }

    // The settings file's permissions where this object makes it.
    static constexpr mode_t newFileMode = 0644;

    // The file just moved aside has no successor yet: the caller writes the settings.
    bool owesNewFile() const noexcept { return newFileOwed && writable; }

    // What happened to files that could not be read and where they are now, in a few lines for
    // a message window; empty when nothing happened. The copies it names are claimed for it
    // and said once it is marked shown; each is said once, by whichever editor (in this process
    // or another) claims it first.
    QmSettingsNotice claimNotice();

    // A notice names this many copies at most (the newest) and counts the rest.
    static constexpr int maxNamedCopies = 3;

    // The framework's document for these settings, byte for byte as its own save writes it.
    static juce::String toDocumentText (juce::PropertySet& settings);

    // Why the file cannot be read, as a phrase ("it is nested too deeply"); empty for a
    // readable settings file and for none at all.
    static juce::String findProblem (const juce::File& file);

    // The framework parses every value it saves that starts like XML: only such values as
    // pass the same limits may reach it.
    static bool isSafeValue (const juce::String& value);

    // Renames `file` beside itself to its name, ".unreadable-" and the date, with "-2", "-3"
    // ... when that is taken; never replaces anything. The copy is left to its owner alone
    // (0600) until a notice has said it. The new place, or none on failure. When checkedInode
    // is given and another file took the name since it was checked (another process wrote a
    // good one), that file is put back and none is returned. A file with another name as well
    // is never moved (none is returned), and only a file of the user's has its permissions set.
    static juce::File moveAside (const juce::File& file, juce::Time when, ino_t checkedInode = 0);

    // Copies claimed for one notice: each held open and locked, so that no other editor (in
    // this process or another) claims it meanwhile, until the notice was shown (then marked as
    // said, 0400) or dropped (left for the next editor).
    class ClaimedCopies
    {
    public:
        ClaimedCopies() = default;
        ~ClaimedCopies();
        ClaimedCopies (ClaimedCopies&&) noexcept;
        ClaimedCopies& operator= (ClaimedCopies&&) noexcept;

        // Newest first.
        const juce::Array<juce::File>& getFiles() const noexcept { return files; }
        // Copies beside them that no notice has said yet and that were left unclaimed.
        int getNumLeft() const noexcept { return numLeft; }

        void markSaid();
        void release();

    private:
        friend class QmCheckedSettingsFile;
        juce::Array<juce::File> files;
        std::vector<int> handles;
        int numLeft = 0;

        JUCE_DECLARE_NON_COPYABLE (ClaimedCopies)
    };

    // Claims the newest maxCopies copies beside `file` that no notice has said yet (the
    // settings file's name, ".unreadable-" and a date), and counts the others.
    static ClaimedCopies claimUnsaidCopies (const juce::File& file, int maxCopies = maxNamedCopies);

    // What a notice says of claimed copies (and why each could not be read, from problemOf):
    // one copy where it is kept; several with the newest named and the others counted.
    static juce::String copiesNotice (const ClaimedCopies& copies,
                                      const std::function<juce::String (const juce::File&)>& problemOf);

private:
    void replaceProperties (std::unique_ptr<juce::PropertiesFile> next);

    struct DiskStamp
    {
        ino_t inode = 0;
        off_t size = -1;
        juce::int64 modifiedNs = 0;
        bool operator== (const DiskStamp&) const = default;
    };

    DiskStamp stampOnDisk() const;

    juce::PropertiesFile::Options options;
    QmSafeFileWriter::Outcome refusal;
    juce::File path;
    // Where the settings are read and written: the file itself, or where its link leads.
    juce::File placeOnDisk;
    std::unique_ptr<juce::PropertiesFile> properties;
    bool writable = false;
    bool stuckReported = false;
    bool newFileOwed = false;
    // What only this process can say: a bad file it could not move aside, or a copy it could
    // not mark for the others. Shared with a notice that takes it, which puts it back when it
    // is dropped unshown.
    std::shared_ptr<juce::String> notice = std::make_shared<juce::String>();
    DiskStamp lastSeen;

    void loadDocumentText (const juce::String& text);

    JUCE_DECLARE_NON_COPYABLE (QmCheckedSettingsFile)
};
