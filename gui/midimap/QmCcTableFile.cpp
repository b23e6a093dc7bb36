/*
 * Converts the controller table to and from XML and moves it to and from disk. Writing goes
 * through toXml and QmSafeFileWriter, reading through QmBoundedFileReader and fromXml, so both
 * directions share the same attribute names.
 */
#include "gui/midimap/QmCcTableFile.h"

#include "files/QmBoundedFileReader.h"

namespace
{
juce::String attributeFor (int cc)
{
    return "cc" + juce::String (cc);
}
} // namespace

juce::File QmCcTableFile::targetFor (const juce::File& chosen)
{
    // An empty choice comes back unchanged, so the caller can still tell it from a real file.
    if (chosen == juce::File() || chosen.getFileExtension().equalsIgnoreCase (extension))
        return chosen;

    // Appended to the whole path: "table.xml" becomes "table.xml.pelo2cc".
    return juce::File (chosen.getFullPathName() + extension);
}

std::unique_ptr<juce::XmlElement> QmCcTableFile::toXml (const Table& table)
{
    auto root = std::make_unique<juce::XmlElement> (rootName);

    for (int cc = 0; cc < numCcs; ++cc)
        root->setAttribute (attributeFor (cc), table[(size_t) cc]);

    return root;
}

std::optional<QmCcTableFile::Table> QmCcTableFile::fromXml (const juce::XmlElement* root)
{
    if (root == nullptr || ! root->getTagName().equalsIgnoreCase (rootName))
        return std::nullopt;

    Table table;

    // A missing attribute reads as an empty string, which is how the table marks an unmapped
    // controller.
    for (int cc = 0; cc < numCcs; ++cc)
        table[(size_t) cc] = root->getStringAttribute (attributeFor (cc));

    return table;
}

QmSafeFileWriter::Outcome QmCcTableFile::write (const juce::File& target, const Table& table)
{
    return QmSafeFileWriter::writeText (target, toXml (table)->toString());
}

std::optional<QmCcTableFile::Table> QmCcTableFile::read (const juce::File& file)
{
    const auto root = QmBoundedFileReader::readXml (file);
    // A null root, from a file that gave no XML, becomes nullopt in fromXml.
    return fromXml (root.get());
}
