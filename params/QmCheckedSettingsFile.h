#pragma once

#include "params/QmSafeFileWriter.h"

#include <juce_data_structures/juce_data_structures.h>

#include <memory>
#include <sys/types.h>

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
// Only the user's own file: the framework's application-properties object would also parse a
// file shared by all users, outside the user's reach, which this object never opens.
//
// Every write goes through QmSafeFileWriter in the framework's own document form, so a full
// disk or a folder that refuses the write leaves the old file as it was and says why.
//
// The notice about a file moved aside is kept in the new file (under noticeKey) until an
// editor has shown it: hosts make throw-away instances first, and the instance that moved
// the file is seldom the one whose editor opens, possibly in another process.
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

    // The key that holds a notice no editor has shown yet.
    static constexpr const char* noticeKey = "notice_unreadable";

    // Checks the file and reads it; with no file (no usable home folder) the settings live in
    // memory only. The framework is never left to save on its own (millisecondsBeforeSaving is
    // -1): every write follows a reload.
    void open (const juce::PropertiesFile::Options& options, const juce::File& file);

    // Checks the file again and reads it afresh (other instances write it too). False, leaving
    // the settings as they are, when the file may not be written: a bad file is still in
    // the way.
    bool reload();

    // Writes what the settings hold now, whole or not at all (the old file then stays as it
    // was). Fails, touching nothing, when there is no file or a bad one is still in the way.
    QmSafeFileWriter::Outcome save();

    // Reads the file again when it changed on disk since this object last read or wrote it
    // (another instance or process wrote it, or damaged it): one status call otherwise.
    void refreshIfChanged();

    // Null until open.
    juce::PropertiesFile* getUserSettings() const noexcept { return properties.get(); }

    // The file, or none when the settings live in memory only.
    const juce::File& getFile() const noexcept { return path; }

    // A notice that no file holds yet: the caller writes the settings so that it does.
    bool holdsUnsavedNotice() const noexcept { return notice.isNotEmpty() && ! noticeStored && writable; }

    // What happened to a file that could not be read and where it is now, in a few lines for
    // a message window; empty when nothing happened. Given once, by whichever instance (in
    // this process or another) asks first: a notice kept in the file leaves it here.
    juce::String takeNotice();

    // The framework's document for these settings, byte for byte as its own save writes it.
    static juce::String toDocumentText (juce::PropertySet& settings);

    // Why the file cannot be read, as a phrase ("it is nested too deeply"); empty for a
    // readable settings file and for none at all.
    static juce::String findProblem (const juce::File& file);

    // The framework parses every value it saves that starts like XML: only such values as
    // pass the same limits may reach it.
    static bool isSafeValue (const juce::String& value);

    // Renames `file` beside itself to its name, ".unreadable-" and the date, with "-2", "-3"
    // ... when that is taken; never replaces anything. The new place, or none on failure.
    static juce::File moveAside (const juce::File& file, juce::Time when);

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
    juce::File path;
    std::unique_ptr<juce::PropertiesFile> properties;
    bool writable = false;
    bool stuckReported = false;
    juce::String notice;
    // The notice is in the file now, for whichever editor opens first.
    bool noticeStored = false;
    DiskStamp lastSeen;

    JUCE_DECLARE_NON_COPYABLE (QmCheckedSettingsFile)
};
