/*
 * Reads effect and rack presets from XML into value trees, and writes them back. A document is
 * checked while it is still XML, and one bad value refuses the whole file, so a caller gets a
 * complete tree or nothing. Both readers share the same number and content checks but differ in
 * which elements they apply them to.
 */
#include "gui/files/QmFxPresetFile.h"

#include "files/QmBoundedFileReader.h"
#include "gui/logic/QmMidiFxTypes.h"
#include "gui/logic/QmScaleMap.h"
#include "midifx/QmVeloCurve.h"

#include <cmath>

namespace
{
// Attributes that hold texts: preset names, the rack order, the scale map and the velocity
// table.
bool isTextAttribute (const juce::String& name)
{
    // Names match exactly, at any depth. A new attribute holding text must be added here, or files
    // that carry it are refused as non-numeric.
    for (const char* text : { "presetname", "midifx_order", "fx_scale_table", "tablestr", "sc_presetname",
                              "scale_type1_presetname" })
        if (name == text)
            return true;

    return false;
}

bool isFiniteNumber (const juce::String& raw)
{
    const auto text = raw.trim();

    // The allowed characters keep out words such as "nan" and "inf", and the digit test refuses a
    // lone "-" or "e".
    if (text.isEmpty() || ! text.containsOnly ("0123456789+-.eE") || ! text.containsAnyOf ("0123456789"))
        return false;

    // An exponent too large for a double, as in "1e999", passes the character test but is not
    // finite.
    return std::isfinite (text.getDoubleValue());
}

// A scale map the effect would refuse, or a curve with more points than the editor holds,
// makes the file a damaged one.
bool effectContentIsSound (const juce::XmlElement& effect)
{
    if (effect.hasAttribute ("fx_scale_table")
        && ! QmScaleMap::fromText (effect.getStringAttribute ("fx_scale_table")).has_value())
        return false;

    // A curve of exactly maxPoints points is still accepted.
    for (const auto* curve : effect.getChildWithTagNameIterator ("velocurve"))
        if (curve->getNumChildElements() > QmVeloCurve::maxPoints)
            return false;

    return true;
}

std::unique_ptr<juce::XmlElement> readDocument (const juce::File& file)
{
    if (! file.existsAsFile())
        return nullptr;

    return QmBoundedFileReader::readXml (file);
}
} // namespace

bool QmFxPresetFile::valuesAreNumbers (const juce::XmlElement& element)
{
    for (int i = 0; i < element.getNumAttributes(); ++i)
    {
        const auto name = element.getAttributeName (i);

        if (! isTextAttribute (name) && ! isFiniteNumber (element.getAttributeValue (i)))
            return false;
    }

    for (const auto* child : element.getChildIterator())
        if (! valuesAreNumbers (*child))
            return false;

    return true;
}

std::optional<juce::ValueTree> QmFxPresetFile::readEffect (const juce::File& file, const juce::String& treeType)
{
    const auto xml = readDocument (file);

    if (xml == nullptr || treeType.isEmpty() || ! xml->hasTagName (treeType) || ! valuesAreNumbers (*xml)
        || ! effectContentIsSound (*xml))
        return std::nullopt;

    auto tree = juce::ValueTree::fromXml (*xml);

    if (! tree.isValid())
        return std::nullopt;

    return tree;
}

std::optional<juce::ValueTree> QmFxPresetFile::readRack (const juce::File& file)
{
    const auto xml = readDocument (file);

    if (xml == nullptr || ! xml->hasTagName (rackTag) || ! xml->hasAttribute ("midifx_order"))
        return std::nullopt;

    // One damaged effect refuses the whole rack. Children whose tag is no known effect type are
    // not checked, yet they stay in the returned tree, as do the rack's own attributes.
    for (const auto* child : xml->getChildIterator())
        if (QmMidiFxTypes::typeOfTreeType (child->getTagName()) >= 0
            && (! valuesAreNumbers (*child) || ! effectContentIsSound (*child)))
            return std::nullopt;

    auto tree = juce::ValueTree::fromXml (*xml);

    if (! tree.isValid())
        return std::nullopt;

    return tree;
}

QmSafeFileWriter::Outcome QmFxPresetFile::write (const juce::File& file, const juce::XmlElement& document)
{
    return QmSafeFileWriter::writeText (file, document.toString());
}

juce::File QmFxPresetFile::withExtension (const juce::File& chosen, const juce::String& extension)
{
    // The extension must include its dot. With ".xml", "Pad.XML" stays as it is, while "Pad.v2"
    // becomes "Pad.v2.xml" because the ending is appended, not replaced.
    if (chosen.getFileExtension().equalsIgnoreCase (extension))
        return chosen;

    return juce::File (chosen.getFullPathName() + extension);
}
