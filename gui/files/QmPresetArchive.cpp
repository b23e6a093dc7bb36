/*
 * Converts between the plug-in state as XML text and a zip held in memory, and works out the names
 * for both. For a save, a Target is made first, from the chosen file or the current archive; save
 * then puts the preset name into a copy of the state, builds the zip and gives its bytes to the
 * safe writer. A load runs the other way, through a bounded read, a bounded inflation and a UTF-8
 * conversion to the processor, and an empty optional ends it at the first step that fails.
 */
#include "gui/files/QmPresetArchive.h"

#include "plugin/PluginProcessor.h"
#include "plugin/QmPelo2_StateFormat.h"
#include "files/QmBoundedFileReader.h"

namespace
{
constexpr int compressionLevel = 1;

// Worked on the name alone, so that a name that is all extension (".zip") never turns into
// its folder's path.
juce::String nameExtension (const juce::String& name)
{
    // The last dot counts: "Bass.v2.zip" gives ".zip", and a name without a dot gives an empty
    // string.
    const int dot = name.lastIndexOfChar ('.');
    return dot >= 0 ? name.substring (dot) : juce::String();
}

juce::String withoutExtension (const juce::String& name)
{
    return name.dropLastCharacters (nameExtension (name).length());
}

QmPresetArchive::Target targetIn (const juce::File& folder, const juce::String& documentName)
{
    const auto presetName = withoutExtension (documentName);

    // The empty Target fails isValid, which makes save report noName instead of writing.
    if (folder == juce::File() || presetName.isEmpty())
        return {};

    return { folder.getChildFile (presetName + QmPresetArchive::archiveExtension), documentName, presetName };
}
} // namespace

bool QmPresetArchive::hasArchiveName (const juce::File& file)
{
    return nameExtension (file.getFileName()) == archiveExtension && withoutExtension (file.getFileName()).isNotEmpty();
}

QmPresetArchive::Target QmPresetArchive::forChosenFile (const juce::File& chosen)
{
    auto name = chosen.getFileName();

    if (nameExtension (name) == archiveExtension)
        name = name.dropLastCharacters (juce::String (archiveExtension).length());

    // Any other ending is part of the name: "Bass.v2" becomes "Bass.v2.qmpreset". A bare ".zip" is
    // empty by now, becomes ".qmpreset", and targetIn finds no preset name in it.
    if (! nameExtension (name).equalsIgnoreCase (documentExtension))
        name += documentExtension;

    return targetIn (chosen.getParentDirectory(), name);
}

QmPresetArchive::Target QmPresetArchive::forSaveInPlace (const juce::File& currentArchive)
{
    // The entry is named after the archive as it is called now, whatever name its stored entry
    // has.
    return targetIn (currentArchive.getParentDirectory(),
                     withoutExtension (currentArchive.getFileName()) + documentExtension);
}

bool QmPresetArchive::needsOverwriteQuestion (const Target& target, const juce::File& chosen)
{
    // Choosing "Bass 1" leads to "Bass 1.zip", a different path, so an existing archive there
    // needs the question.
    return target.archive != chosen && target.archive.exists();
}

juce::MemoryBlock QmPresetArchive::build (const juce::String& documentName, const juce::String& documentText)
{
    juce::ZipFile::Builder builder;
    // The builder owns the stream, but the stream only points at documentText's bytes (the false),
    // so the text must stay alive until writeToStream is done.
    builder.addEntry (new juce::MemoryInputStream (documentText.toRawUTF8(), documentText.getNumBytesAsUTF8(), false),
                      compressionLevel, documentName, juce::Time::getCurrentTime());

    juce::MemoryOutputStream out;
    builder.writeToStream (out, nullptr);
    return out.getMemoryBlock();
}

QmSafeFileWriter::Outcome QmPresetArchive::save (const Target& target, const juce::XmlElement& state)
{
    if (! target.isValid())
    {
        QmSafeFileWriter::Outcome unnamed;
        unnamed.failure = QmSafeFileWriter::Failure::noName;
        unnamed.target = target.archive;
        return unnamed;
    }

    juce::XmlElement named (state);
    named.setAttribute (QmPelo2_StateFormat::presetNameAttribute, target.presetName);

    const auto bytes = build (target.documentName, QmPelo2_StateFormat::toText (named));
    return QmSafeFileWriter::write (target.archive, bytes);
}

std::optional<juce::String> QmPresetArchive::readDocumentText (const juce::File& archive)
{
    if (const auto bytes = QmBoundedFileReader::readBytes (archive, maxArchiveBytes))
        return readDocumentText (*bytes);

    return {};
}

std::optional<juce::String> QmPresetArchive::readDocumentText (const juce::MemoryBlock& archiveBytes)
{
    // Nothing is copied here either: zip reads from source and source from archiveBytes, so both
    // must outlive the entry stream.
    juce::MemoryInputStream source (archiveBytes, false);
    juce::ZipFile zip (source);

    if (zip.getNumEntries() < 1)
        return {};

    const std::unique_ptr<juce::InputStream> entry (zip.createStreamForEntry (0));

    if (entry == nullptr)
        return {};

    // Counts what the entry really inflates to: the sizes in the archive are the writer's word.
    if (const auto text = QmBoundedFileReader::readBytes (*entry, maxDocumentBytes))
        return QmBoundedFileReader::toText (*text);

    return {};
}

bool QmPresetArchive::load (const juce::File& archive, Qmpelorin2AudioProcessor& processor)
{
    const auto text = readDocumentText (archive);
    // Without a text the processor is not called at all.
    return text.has_value() && processor.setStateFromText (*text);
}
