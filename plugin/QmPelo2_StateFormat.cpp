/*
 * Converts the plugin state between Contents and XML text, bare or in the framework's binary
 * wrapper. Writing goes through writeSingleLine, which writeBinary wraps and toXml parses back.
 * Reading from text tries the one-pass reader first and falls back to a parsed element tree; both
 * ways start from the defaults, store numbers through storeNumber and end in finishReading, so
 * they must be changed together. Parameters are matched by their index in the catalogue, child
 * trees by their type or by a fixed position. A failed read leaves the caller's Contents as they
 * were.
 */
#include "plugin/QmPelo2_StateFormat.h"

#include "midifx/MidiFxRackOrder.h"
#include "midifx/MidiFxScaleData.h"
#include "params/QmAuxTreeRules.h"
#include "files/QmBoundedFileReader.h"
#include "params/QmNumberText.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_set>

namespace
{
// The framework's binary wrapper: this number, then the byte count of the text.
constexpr juce::uint32 binaryMagic = 0x21324356;

const juce::Identifier pluginVersionName ("pluginVersion");
const juce::Identifier presetNameName (QmPelo2_StateFormat::presetNameAttribute);
const juce::Identifier tableStrName ("tablestr");

// Units count from 0 and names from 1: unit 0 has the attribute mpetblstr1 and the tree mpe1.
juce::Identifier envelopeTableName (int unit) { return juce::Identifier ("mpetblstr" + juce::String (unit + 1)); }
juce::String envelopeTreeType (int unit) { return "mpe" + juce::String (unit + 1); }

// A tree made from an element that names an attribute twice keeps both copies, shows the
// first and would save both, which no reader takes: the first alone stays, in every subtree.
void keepFirstOfRepeatedProperties (juce::ValueTree& tree)
{
    // Identifiers are pooled, so equal names share one address and comparing pointers is enough to
    // find a repeat.
    std::unordered_set<const void*> names;
    bool repeats = false;

    for (int i = 0; i < tree.getNumProperties() && ! repeats; ++i)
        repeats = ! names.insert (tree.getPropertyName (i).getCharPointer().getAddress()).second;

    if (repeats)
    {
        // The first values are collected before anything is removed, since the tree is the only
        // place that holds them. The set keeps the order in which the names first appeared.
        juce::NamedValueSet firsts;

        for (int i = 0; i < tree.getNumProperties(); ++i)
            if (const auto name = tree.getPropertyName (i); ! firsts.contains (name))
                firsts.set (name, tree.getProperty (name));

        tree.removeAllProperties (nullptr);

        for (const auto& property : firsts)
            tree.setProperty (property.name, property.value, nullptr);
    }

    // A ValueTree is a handle to shared data, so the copy in the loop variable still changes the
    // real child.
    for (auto child : tree)
        keepFirstOfRepeatedProperties (child);
}

// A missing child gives an invalid tree, which TextWriter::tree later skips, so absence survives a
// load and save.
juce::ValueTree treeOfChild (const juce::XmlElement& root, const juce::String& type)
{
    if (const auto* child = root.getChildByName (type))
    {
        auto tree = juce::ValueTree::fromXml (*child);
        keepFirstOfRepeatedProperties (tree);
        return tree;
    }

    return {};
}

// Writes elements as the framework's single-line writer does: attributes in their order,
// values escaped the same way, "/>" for an element without children. The text collects in
// memory and reaches the stream in one write (finish).
class TextWriter
{
public:
    // Reserves 256 KiB so that a large state seldom has to grow the string. Without a call to
    // finish nothing reaches the stream.
    explicit TextWriter (juce::OutputStream& stream) : out (stream) { text.reserve (1 << 18); }

    void finish()
    {
        out.write (text.data(), text.size());
        text.clear();
    }

    void open (const juce::String& type)
    {
        text += '<';
        append (type);
    }

    void attribute (const juce::String& name, const juce::String& value)
    {
        text += ' ';
        append (name);
        text += "=\"";
        escape (value);
        text += '"';
    }

    void attribute (const juce::String& name, double value) { attribute (name, numberText (value)); }

    // Doubles take the cached number text and binary data is written as base64 behind a prefix;
    // other values use their own string form. The String overload does the escaping for all three.
    void attribute (const juce::String& name, const juce::var& value)
    {
        if (const auto* binary = value.getBinaryData())
            attribute (name, "base64:" + binary->toBase64Encoding());
        else if (value.isDouble())
            attribute (name, numberText ((double) value));
        else
            attribute (name, value.toString());
    }

    void closeEmpty() { text += "/>"; }
    void endOpening() { text += '>'; }

    void close (const juce::String& type)
    {
        text += "</";
        append (type);
        text += '>';
    }

    // A tree with its properties, where `replacement` (if not null) stands for the value
    // of the property `replaced`, which is added at the end when the tree lacks it.
    void tree (const juce::ValueTree& t, const juce::Identifier* replaced = nullptr,
               const juce::String* replacement = nullptr)
    {
        // An invalid tree writes nothing at all, not even the replacement value.
        if (! t.isValid())
            return;

        const auto type = t.getType().toString();
        open (type);
        bool replacedWritten = false;

        for (int i = 0; i < t.getNumProperties(); ++i)
        {
            const auto name = t.getPropertyName (i);

            if (replaced != nullptr && name == *replaced)
            {
                attribute (name.toString(), *replacement);
                replacedWritten = true;
            }
            else
            {
                attribute (name.toString(), t.getProperty (name));
            }
        }

        if (replaced != nullptr && ! replacedWritten)
            attribute (replaced->toString(), *replacement);

        if (t.getNumChildren() == 0)
        {
            closeEmpty();
            return;
        }

        endOpening();

        // The replacement is not handed down: it applies to the top tree alone, and a child's
        // property of the same name keeps its own value.
        for (const auto& child : t)
            tree (child);

        close (type);
    }

private:
    // Formatting a double is slow and states repeat the same few values many times.
    const juce::String& numberText (double value)
    {
        // The key is the bit pattern, not the value: 0.0 and -0.0 compare equal but get separate
        // entries, and a NaN, which never equals itself, is still found again.
        juce::uint64 bits = 0;
        std::memcpy (&bits, &value, sizeof (bits));
        const auto found = numberTexts.find (bits);

        if (found != numberTexts.end())
            return found->second;

        // The returned reference stays valid when the map grows, because an unordered_map does not
        // move its elements on a rehash.
        return numberTexts.emplace (bits, juce::var (value).toString()).first->second;
    }

    // Alphanumerics and these stay as they are; everything else, including every character
    // beyond ASCII, becomes an entity.
    static bool isLegal (juce::juce_wchar c) noexcept
    {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
            return true;

        // Both bounds are needed. strchr would find 0 as the string's own terminator, and it
        // narrows its argument to a char, so character 288 would pass as a space (32).
        return c < 128 && c > 0 && std::strchr (" .,;:-()_+=?!$#@[]/|*%~{}'\\", (int) c) != nullptr;
    }

    // Copies the UTF-8 bytes without escaping, so it is meant for element and attribute names;
    // values go through escape.
    void append (const juce::String& s) { text.append (s.toRawUTF8(), s.getNumBytesAsUTF8()); }

    void escape (const juce::String& value)
    {
        for (auto t = value.getCharPointer();;)
        {
            const auto c = t.getAndAdvance();

            if (c == 0)
                break;

            if (isLegal (c))
            {
                text += (char) c;
                continue;
            }

            switch (c)
            {
                case '&': text += "&amp;"; break;
                case '"': text += "&quot;"; break;
                case '>': text += "&gt;"; break;
                case '<': text += "&lt;"; break;
                default:
                    // The number is the decimal code point: a line feed becomes the entity for 10.
                    // Written raw, it would be turned into a space by XML's attribute rules.
                    text += "&#";
                    text += std::to_string ((int) c);
                    text += ';';
                    break;
            }
        }
    }

    juce::OutputStream& out;
    std::string text;
    std::unordered_map<juce::uint64, juce::String> numberTexts;
};

// The scale map and the rack order as the effect data read them: a map they refuse stands
// for the plain scale (empty), and an order is written the way it is read (types limited,
// repeats and tokens beyond the ten effects dropped), so no unreadable text is kept.
void repairEffectTexts (juce::ValueTree& scale, juce::ValueTree& midiFx)
{
    static const juce::Identifier scaleMap ("scale_map"), rackOrder ("midifx_order");

    // Only a property that is present is repaired. An absent one is not added, and an invalid tree
    // has none, so it passes through untouched.
    if (scale.hasProperty (scaleMap))
    {
        const auto text = scale.getProperty (scaleMap).toString();
        std::array<int, MidiFxScaleData::mapSize> map {};
        const auto readable = text.isNotEmpty() && MidiFxScaleData::parseScaleString (text, map)
                                  ? MidiFxScaleData::toScaleString (map) : juce::String();

        // Writes only on a difference, so text already in the normal form is left alone.
        if (readable != text)
            scale.setProperty (scaleMap, readable, nullptr);
    }

    if (midiFx.hasProperty (rackOrder))
    {
        const auto text = midiFx.getProperty (rackOrder).toString();
        const auto readable = MidiFxRackOrder::parse (text).toString();

        if (readable != text)
            midiFx.setProperty (rackOrder, readable, nullptr);
    }
}
} // namespace

// The order is part of the contract: childTypes copies it into the reader's list, and read and
// readUtf8 both use the same index for Contents::snapshotTrees.
const std::array<const char*, QmPelo2_StateFormat::numSnapshotTrees>& QmPelo2_StateFormat::getSnapshotTreeTypes() noexcept
{
    static const std::array<const char*, numSnapshotTrees> types {
        "SeqCtrl_Snapshot", "Acid_Snapshot", "Dark_Snapshot", "M5816_Snapshot",
        "Step16_Snapshot", "Hexa_Snapshot", "Euclid_Snapshot"
    };
    return types;
}

namespace
{
// Position i holds the ID of parameter i, which lets readUtf8 use the reader's number i with range
// and default i.
std::vector<juce::String> idsOf (const QmMidiFX_ParamProfile& catalogue)
{
    std::vector<juce::String> ids;
    ids.reserve ((size_t) QmPelo2_StateFormat::numParams);

    for (int i = 0; i < QmPelo2_StateFormat::numParams; ++i)
        ids.push_back (catalogue.getParamID (i));

    return ids;
}

// The children a load uses, in the order the reader hands them back: the snapshot trees,
// then the auxiliary trees, then the envelope trees.
constexpr int firstAuxChild = QmPelo2_StateFormat::numSnapshotTrees;
// With seven snapshot trees, the five auxiliary trees take 7 to 11 and the envelope trees start at
// 12.
constexpr int firstEnvelopeChild = firstAuxChild + 5;

std::array<const char*, QmPelo2_StateReader::numChildren> childTypes()
{
    static_assert (firstEnvelopeChild + QmPelo2_StateFormat::numEnvelopes == QmPelo2_StateReader::numChildren);
    std::array<const char*, QmPelo2_StateReader::numChildren> types {};
    const auto& snapshots = QmPelo2_StateFormat::getSnapshotTreeTypes();
    std::copy (snapshots.begin(), snapshots.end(), types.begin());

    // readUtf8 takes these by position, aux[0] to aux[4] and then the envelopes. The assertion
    // above checks only the total, so swapping two names here would compile and load trees into
    // the wrong fields.
    const char* const rest[] = { "uistate", "midifx", "velocurve", "scale", "scale2", "mpe1", "mpe2", "mpe3", "mpe4" };
    std::copy (std::begin (rest), std::end (rest), types.begin() + firstAuxChild);
    return types;
}
} // namespace

// Fills parallel lists that share the catalogue index, plus the map from name to index that read
// uses. The catalogue is consulted only here, so a later change in it would not be seen.
QmPelo2_StateFormat::QmPelo2_StateFormat (const QmMidiFX_ParamProfile& catalogue)
    : reader (idsOf (catalogue), childTypes())
{
    paramNames.reserve ((size_t) numParams);
    ranges.reserve ((size_t) numParams);
    defaults.reserve ((size_t) numParams);
    indexByName.reserve ((size_t) numParams * 2);

    for (int i = 0; i < numParams; ++i)
    {
        const auto id = catalogue.getParamID (i);
        paramNames.emplace_back (id);
        ranges.push_back (catalogue.getValRange (i));
        defaults.push_back (catalogue.getDefVal (i));
        indexByName.emplace (id, i);
    }
}

//==============================================================================
void QmPelo2_StateFormat::writeSingleLine (const Contents& contents, juce::OutputStream& out) const
{
    // Goes straight to the stream while the rest waits in the writer's buffer, so it must come
    // before finish. A space stands where a line break would otherwise follow.
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?> ";

    TextWriter w (out);
    w.open (rootType);

    // The version is stored as the number its text reads as in single precision.
    w.attribute (pluginVersionName.toString(), (double) juce::String (versionText).getFloatValue());
    w.attribute (presetNameName.toString(), contents.presetName);

    // Stops at the shorter of the two counts. A parameter left out here gets its default when the
    // text is read.
    for (int i = 0; i < numParams && i < (int) contents.values.size(); ++i)
        w.attribute (paramNames[(size_t) i].toString(), (double) contents.values[(size_t) i]);

    for (int u = 0; u < numEnvelopes; ++u)
        w.attribute (envelopeTableName (u).toString(), contents.envelopeTables[(size_t) u]);

    // Empty entries are left out; entry 7, if set, becomes the attribute midimap7.
    for (int c = 0; c < numCcs; ++c)
        if (contents.ccMap[(size_t) c].isNotEmpty())
            w.attribute ("midimap" + juce::String (c), contents.ccMap[(size_t) c]);

    w.endOpening();

    for (const auto& tree : contents.snapshotTrees)
        w.tree (tree);

    w.tree (contents.uiState);
    w.tree (contents.midiFx);

    // The curve text goes into what is written, never into the caller's tree.
    w.tree (contents.veloCurve, &tableStrName, &contents.veloTable);

    w.tree (contents.scale);

    for (const auto& tree : contents.envelopeTrees)
        w.tree (tree);

    w.tree (contents.scale2);
    w.close (rootType);
    w.finish();
}

void QmPelo2_StateFormat::writeBinary (const Contents& contents, juce::MemoryBlock& dest) const
{
    {
        // The stream replaces what dest held. It may allocate more than it needs and trims the
        // block when destroyed, so this scope has to end before getSize is read below.
        juce::MemoryOutputStream out (dest, false);
        out.writeInt ((int) binaryMagic);
        // Holds the place of the byte count, which is known only once the text is written.
        out.writeInt (0);
        writeSingleLine (contents, out);
        out.writeByte (0);
    }

    // The byte count of the text, terminator included, as the framework's reader expects.
    const auto textBytes = juce::ByteOrder::swapIfBigEndian ((juce::uint32) dest.getSize() - 9);
    // The 9 bytes taken off are the 8 of the header and the closing zero: a text of 100 bytes
    // makes a block of 109 and stores 100 at offset 4.
    dest.copyFrom (&textBytes, 4, sizeof (textBytes));
}

// Builds the element by parsing the written text, so both forms carry the same content from one
// writer. The result is null if the parse fails.
std::unique_ptr<juce::XmlElement> QmPelo2_StateFormat::toXml (const Contents& contents) const
{
    juce::MemoryOutputStream out;
    writeSingleLine (contents, out);

    // Our own text: none of the guards for outside input apply.
    juce::XmlDocument document (out.toUTF8());
    return document.getDocumentElement();
}

void QmPelo2_StateFormat::moveInto (juce::XmlElement&& source, juce::XmlElement& dest)
{
    // An untouched destination with the same tag can take the whole element at once. Otherwise the
    // contents are merged below: an attribute of the same name is overwritten, and children are
    // added after those already there.
    if (dest.getNumAttributes() == 0 && dest.getFirstChildElement() == nullptr
        && dest.getTagName() == source.getTagName())
    {
        dest = std::move (source);
        return;
    }

    for (int i = 0; i < source.getNumAttributes(); ++i)
        dest.setAttribute (source.getAttributeName (i), source.getAttributeValue (i));

    while (auto* child = source.getFirstChildElement())
    {
        // Passing false detaches the child without deleting it, so ownership can pass to dest.
        // Detaching also moves the loop on, since the next child becomes the first.
        source.removeChildElement (child, false);
        dest.addChildElement (child);
    }
}

void QmPelo2_StateFormat::storeNumber (Contents& c, int index, double number) const
{
    const auto& range = ranges[(size_t) index];
    // Limited as a double before narrowing, so that 1e300 in a range of 0 to 1 becomes 1 and never
    // overflows a float. The limit after snapping keeps the result in range whatever the snapping
    // returns.
    const auto clamped = (float) juce::jlimit ((double) range.start, (double) range.end, number);
    c.values[(size_t) index] = juce::jlimit (range.start, range.end, range.snapToLegalValue (clamped));
}

// Fills a local Contents and moves it out at the end, so a root with the wrong tag leaves out
// unchanged.
bool QmPelo2_StateFormat::read (const juce::XmlElement& root, Contents& out) const
{
    if (! root.hasTagName (rootType))
        return false;

    Contents c;
    c.values = defaults;

    // One pass over the attributes: looking each parameter up by name would walk the
    // attribute list thousands of times.
    juce::NamedValueSet attributes;
    attributes.setFromXmlAttributes (root);

    c.presetName = defaultPresetName;

    for (int a = 0; a < attributes.size(); ++a)
    {
        const auto name = attributes.getName (a);
        const auto& value = attributes.getValueAt (a);

        if (name == presetNameName)
        {
            c.presetName = value.toString();
            continue;
        }

        // Names outside the catalogue are passed over here; the envelope tables are fetched by
        // name further down.
        const auto found = indexByName.find (name.toString());

        if (found == indexByName.end())
            continue;

        double number = 0.0;

        // Text that is not a finite number changes nothing. For a name given twice, as 0.2 and
        // then abc, the 0.2 stays; with no readable value the default stays.
        if (QmNumberText::parseFinite (value.toString(), number))
            storeNumber (c, found->second, number);
    }

    // A missing table attribute gives an empty string, not a failure.
    for (int u = 0; u < numEnvelopes; ++u)
        c.envelopeTables[(size_t) u] = root.getStringAttribute (envelopeTableName (u));

    for (int t = 0; t < numSnapshotTrees; ++t)
        c.snapshotTrees[(size_t) t] = treeOfChild (root, getSnapshotTreeTypes()[(size_t) t]);

    c.uiState = treeOfChild (root, "uistate");
    c.midiFx = treeOfChild (root, "midifx");
    c.veloCurve = treeOfChild (root, "velocurve");
    c.scale = treeOfChild (root, "scale");
    c.scale2 = treeOfChild (root, "scale2");

    for (int u = 0; u < numEnvelopes; ++u)
        c.envelopeTrees[(size_t) u] = treeOfChild (root, envelopeTreeType (u));

    finishReading (c);
    out = std::move (c);
    return true;
}

// Shared by both ways of reading. The trees are cleaned before the effect texts are repaired, and
// the curve text is taken last, so veloTable holds the cleaned value. writeSingleLine later puts
// veloTable in place of that property.
void QmPelo2_StateFormat::finishReading (Contents& c)
{
    for (auto* tree : { &c.uiState, &c.midiFx, &c.veloCurve, &c.scale, &c.scale2 })
        QmAuxTreeRules::clean (*tree);

    for (auto& tree : c.envelopeTrees)
        QmAuxTreeRules::clean (tree);

    repairEffectTexts (c.scale, c.midiFx);

    if (c.veloCurve.isValid())
        c.veloTable = c.veloCurve.getProperty (tableStrName).toString();
}

// The one-pass reader only speeds up the usual case: when it refuses the text, the slower parser
// still gets a chance, and false is returned only if that fails too.
bool QmPelo2_StateFormat::readUtf8 (const char* text, int length, Contents& out) const
{
    QmPelo2_StateReader::Result r;

    if (! reader.read (text, (size_t) length, r))
    {
        // Not in the writers' form: the framework's reader decides, as it always has.
        const auto xml = parseText (juce::String::fromUTF8 (text, length));
        return xml != nullptr && read (*xml, out);
    }

    Contents c;
    c.values = defaults;
    c.presetName = r.hasPresetName ? r.presetName : juce::String (defaultPresetName);

    // The flag tells a number that was read from an unset slot, which keeps the default copied
    // above.
    for (int i = 0; i < numParams; ++i)
        if (r.hasNumber[(size_t) i])
            storeNumber (c, i, r.numbers[(size_t) i]);

    c.envelopeTables = std::move (r.envelopeTables);

    for (int t = 0; t < numSnapshotTrees; ++t)
        c.snapshotTrees[(size_t) t] = std::move (r.children[(size_t) t]);

    // The offsets 0 to 4 follow the order of the names in childTypes. The trees are moved out
    // because r is not used again.
    auto* aux = &r.children[(size_t) firstAuxChild];
    c.uiState = std::move (aux[0]);
    c.midiFx = std::move (aux[1]);
    c.veloCurve = std::move (aux[2]);
    c.scale = std::move (aux[3]);
    c.scale2 = std::move (aux[4]);

    for (int u = 0; u < numEnvelopes; ++u)
        c.envelopeTrees[(size_t) u] = std::move (r.children[(size_t) (firstEnvelopeChild + u)]);

    finishReading (c);
    out = std::move (c);
    return true;
}

// The text is read in place, so data must stay alive for the whole call. readUtf8 runs only if the
// wrapper is accepted.
bool QmPelo2_StateFormat::readBinary (const void* data, int sizeInBytes, Contents& out) const
{
    const char* text = nullptr;
    int length = 0;
    return unwrapBinary (data, sizeInBytes, text, length) && readUtf8 (text, length, out);
}

bool QmPelo2_StateFormat::readText (const juce::String& text, Contents& out) const
{
    const auto* utf8 = text.toRawUTF8();
    return readUtf8 (utf8, (int) std::strlen (utf8), out);
}

//==============================================================================
juce::String QmPelo2_StateFormat::toText (const juce::XmlElement& root)
{
    return root.toString();
}

std::unique_ptr<juce::XmlElement> QmPelo2_StateFormat::parseText (const juce::String& text)
{
    // Repeated names are read as the one-pass reader reads them: the last number that reads,
    // a tree's first value.
    return QmBoundedFileReader::parseXml (text, nullptr, QmBoundedFileReader::Repeats::kept);
}

// Points text into data without copying, so the result lasts only as long as that memory. text and
// length count only when true is returned; a failure in the last check leaves them already set.
bool QmPelo2_StateFormat::unwrapBinary (const void* data, int sizeInBytes, const char*& text, int& length)
{
    constexpr int headerBytes = 8;

    if (data == nullptr || sizeInBytes <= headerBytes)
        return false;

    const auto* bytes = static_cast<const char*> (data);

    if (juce::ByteOrder::littleEndianInt (bytes) != binaryMagic)
        return false;

    const auto declared = juce::ByteOrder::littleEndianInt (bytes + 4);
    const int available = sizeInBytes - headerBytes;

    // The count may be smaller than what is there, as when a terminator follows, but never larger:
    // 100 passes with 101 bytes available, while 102 is refused before any text byte is read.
    if (declared == 0 || declared > (juce::uint32) available)
        return false;

    text = bytes + headerBytes;
    length = (int) declared;

    // Stops at the first zero, so a count that includes the terminator works as well: 101 with a
    // zero in the last byte gives a length of 100.
    if (const auto* end = static_cast<const char*> (std::memchr (text, 0, (size_t) length)))
        length = (int) (end - text);

    // A text that starts with a zero has length 0 and is refused here, as is a malformed UTF-8
    // sequence.
    return length > 0 && juce::CharPointer_UTF8::isValidString (text, length);
}

// Hands back the element itself for callers that need more than Contents, and goes straight to
// parseText without trying the one-pass reader. A refused wrapper gives null.
std::unique_ptr<juce::XmlElement> QmPelo2_StateFormat::parseBinary (const void* data, int sizeInBytes)
{
    const char* text = nullptr;
    int length = 0;

    if (! unwrapBinary (data, sizeInBytes, text, length))
        return {};

    return parseText (juce::String::fromUTF8 (text, length));
}
