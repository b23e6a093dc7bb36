#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <memory>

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

    // Checks the file at the options' place and reads it. The framework is never left to save
    // on its own (millisecondsBeforeSaving is -1): every write follows a reload.
    void open (const juce::PropertiesFile::Options& options);

    // Checks the file again and reads it afresh (other instances write it too). False, leaving
    // the settings as they are, when the file may not be written: a bad file is still in
    // the way.
    bool reload();

    // Null until open.
    juce::PropertiesFile* getUserSettings() const noexcept { return properties.get(); }

    // What happened to a file that could not be read and where it is now, in a few lines for
    // a message window; empty when nothing happened. Given once.
    juce::String takeNotice();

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

    juce::PropertiesFile::Options options;
    juce::File path;
    std::unique_ptr<juce::PropertiesFile> properties;
    bool writable = false;
    bool stuckReported = false;
    juce::String notice;

    JUCE_DECLARE_NON_COPYABLE (QmCheckedSettingsFile)
};
