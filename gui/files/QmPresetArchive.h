#pragma once

#include "files/QmSafeFileWriter.h"

#include <optional>

class Qmpelorin2AudioProcessor;

// Whole-state preset files: "<name>.zip" holding one entry "<name>.qmpreset", the plug-in
// state as XML text carrying the preset's name in "presetName".
//
// Saving builds the archive in memory and replaces the file through QmSafeFileWriter, so a
// failed save keeps the old preset and never leaves a document beside it. Loading treats
// the file as outside input: the archive and its first entry are read within byte limits
// counted while inflating, whatever the archive claims, and the text goes to the
// processor's checked loader, which takes nothing but a whole "QMPELORIN2" state.
//
// Threads: message thread (loading applies the state to the processor).
class QmPresetArchive
{
public:
    static constexpr const char* archiveExtension = ".zip";
    static constexpr const char* documentExtension = ".qmpreset";
    // Far above the largest state (below 1 MB of text), far below harm.
    static constexpr juce::int64 maxArchiveBytes = 4 * 1024 * 1024;
    static constexpr juce::int64 maxDocumentBytes = 4 * 1024 * 1024;

    // Whether a file is named as a preset archive: ".zip" in exactly that case, as the preset
    // folder lists them (a dropped "x.ZIP" is not taken either).
    static bool hasArchiveName (const juce::File& file);

    // Where a save goes, worked out before anything is written.
    struct Target
    {
        juce::File archive;
        // Stored name of the entry, for example "Bass 1.qmpreset".
        juce::String documentName;
        // Shown in the menu bar and stored in the document.
        juce::String presetName;

        bool isValid() const { return archive != juce::File() && presetName.isNotEmpty(); }
    };

    // Save as, from the file a chooser returned: an exact ".zip" is dropped; a name not
    // ending in ".qmpreset" (any case) gets it; the archive is that document's path with
    // ".zip" in place of its extension. "Bass 1" and "Bass 1.zip" give "Bass 1.zip" holding
    // "Bass 1.qmpreset"; "x.QMPRESET" gives "x.zip" holding "x.QMPRESET"; folders of the
    // path stay as they are, also when their names end in ".zip". Invalid when no name is
    // left.
    static Target forChosenFile (const juce::File& chosen);

    // Save in place over the current preset archive.
    static Target forSaveInPlace (const juce::File& currentArchive);

    // True when saving to the target would replace an archive other than the file the user
    // chose, which the chooser's own overwrite warning therefore did not cover.
    static bool needsOverwriteQuestion (const Target& target, const juce::File& chosen);

    // The archive bytes: one entry, deflated at level 1.
    static juce::MemoryBlock build (const juce::String& documentName, const juce::String& documentText);

    // Writes the state (a copy carrying the target's preset name) as the target archive.
    static QmSafeFileWriter::Outcome save (const Target& target, const juce::XmlElement& state);

    // The text of the archive's first entry, whatever its name; nothing for a file that is
    // not a readable archive, has no entry, is too large or is not UTF-8 text.
    static std::optional<juce::String> readDocumentText (const juce::File& archive);
    static std::optional<juce::String> readDocumentText (const juce::MemoryBlock& archiveBytes);

    // Reads the archive and hands its text to the processor's checked loader. False, with
    // the processor untouched, for anything that is not a whole-state preset.
    static bool load (const juce::File& archive, Qmpelorin2AudioProcessor& processor);
};
