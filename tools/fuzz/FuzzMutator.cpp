/*
 * Builds damaged input files for the loaders from valid seed files. The constructor reads a
 * document text out of each seed it is given and gathers tag names, attribute names and parsed
 * roots as raw material; after that the methods are const and only read this shared stock. make()
 * picks a path by the kind's form, and the layers nest: changes to the parsed tree, then to the
 * markup text, then to the raw bytes of the finished file. One juce::Random is handed down through
 * the layers, so the order of the draws decides the result, and each change adds a phrase to the
 * description returned with the bytes.
 */
#include "tools/fuzz/FuzzMutator.h"

#include "tools/fuzz/FuzzZip.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace
{
// The first four bytes of a state block. wrapState writes it ahead of the length, and makeState
// sometimes flips one bit in it.
constexpr juce::uint32 stateMagic = 0x21324356;

// Points into a live tree but holds copies of the name and value. The copies keep the old value
// after the element is changed, which the swap in mutateTree depends on. The pointer is good only
// while the element stays in its tree.
struct AttributeRef
{
    juce::XmlElement* element;
    juce::String name, value;
};

// Every element of a tree, parents before children (without recursion: a tree may be deep).
std::vector<juce::XmlElement*> allElements (juce::XmlElement& root)
{
    // The list is its own work queue: the index loop goes on while children are appended, and an
    // index survives the reallocation that would break an iterator. The root is at index 0, which
    // lets mutateTree leave it out by picking from index 1.
    std::vector<juce::XmlElement*> list { &root };

    for (size_t i = 0; i < list.size(); ++i)
        for (auto* child : list[i]->getChildIterator())
            if (! child->isTextElement())
                list.push_back (child);

    return list;
}

// Asked before a tree is written, because a tree with text in it must not go to the single-line
// writer. Text nodes are looked for among the direct children of each element, since allElements
// leaves them out of its list.
bool holdsText (juce::XmlElement& root)
{
    for (auto* e : allElements (root))
        for (auto* child : e->getChildIterator())
            if (child->isTextElement())
                return true;

    return false;
}

// Flattens the attributes of the given elements into one list, so a random pick is even over
// attributes and not over elements: an element with 50 attributes is hit ten times as often as one
// with 5.
std::vector<AttributeRef> allAttributes (const std::vector<juce::XmlElement*>& elements)
{
    std::vector<AttributeRef> list;

    for (auto* e : elements)
        for (const auto& [name, value] : FuzzMutator::attributesOf (*e))
            list.push_back ({ e, name, value });

    return list;
}

// The list must not be empty, as there is no element to return a reference to. Callers test for
// that first, or pass allElements, which holds at least the root.
template <class T>
const T& pick (const std::vector<T>& list, juce::Random& random)
{
    return list[(size_t) random.nextInt ((int) list.size())];
}

// Falls back to "x" so that callers get a usable name even when no seed could be parsed and the
// name lists are empty.
juce::String pickString (const juce::StringArray& list, juce::Random& random)
{
    return list.isEmpty() ? juce::String ("x") : list[random.nextInt (list.size())];
}

// Collects the pieces in a stream, so half a million of them do not mean copying a growing string
// each time.
juce::String repeated (const juce::String& piece, int times)
{
    juce::MemoryOutputStream out;

    for (int i = 0; i < times; ++i)
        out << piece;

    return out.toString();
}

// A size on a scale from tiny to large: most small, some huge.
int scaledCount (juce::Random& random, int maximum)
{
    // Draws the number of bits first and then a value of that many bits. For a maximum of 64, bits
    // is 0 to 6 and the result 1 to 64, with 1 to 8 coming up more than half the time. A maximum
    // that is not a power of two is not reached: 5000 gives at most 12 bits, so 4096.
    const int bits = random.nextInt (juce::jmax (1, (int) std::log2 ((double) maximum) + 1));
    return juce::jlimit (1, maximum, 1 + random.nextInt (1 << bits));
}

// The markup changes work on the UTF-8 bytes: positions found once, in one pass each.
std::string repeatedText (const std::string& piece, int times)
{
    std::string text;
    text.reserve (piece.size() * (size_t) times);

    for (int i = 0; i < times; ++i)
        text += piece;

    return text;
}

// Where an element may be wrapped in nesting: just after the end of the root's start tag.
// A root written as one empty tag is opened first.
std::string nestInside (const std::string& text, const std::string& open, const std::string& close)
{
    // Skips declarations, comments and document types, which start with "<?" or "<!", to find the
    // root's own tag. Text with no such tag is wrapped whole, and a tag that is never closed gets
    // the nesting appended at the end.
    auto rootStart = text.find ('<');

    while (rootStart != std::string::npos && rootStart + 1 < text.size()
           && (text[rootStart + 1] == '?' || text[rootStart + 1] == '!'))
        rootStart = text.find ('<', rootStart + 1);

    if (rootStart == std::string::npos)
        return open + text + close;

    const auto tagEnd = text.find ('>', rootStart);

    if (tagEnd == std::string::npos)
        return text + open + close;

    // An empty root has no inside, so it is split into a start and an end tag. With "<r/>", open
    // "<a>" and close "</a>", the result is "<r><a></a></r>".
    if (tagEnd > 0 && text[tagEnd - 1] == '/')
    {
        const auto nameEnd = text.find_first_of (" \t\r\n/>", rootStart + 1);
        const auto name = text.substr (rootStart + 1, nameEnd - rootStart - 1);
        return text.substr (0, tagEnd - 1) + ">" + open + close + "</" + name + ">" + text.substr (tagEnd + 1);
    }

    return text.substr (0, tagEnd + 1) + open + close + text.substr (tagEnd + 1);
}

// Positions just after '="' of attribute values in the text.
std::vector<size_t> valueStarts (const std::string& text)
{
    // The limit of 100000 positions bounds the list for very large texts; places after that are
    // just not picked. The returned offsets hold only until the text is next changed.
    std::vector<size_t> starts;

    for (auto at = text.find ("=\""); at != std::string::npos && starts.size() < 100000; at = text.find ("=\"", at + 2))
        starts.push_back (at + 2);

    return starts;
}

// Positions of '<' that open an element's start tag.
std::vector<size_t> startTags (const std::string& text)
{
    // End tags, declarations, comments and CDATA are passed over by looking at the character after
    // '<'. A '<' as the very last byte is not counted either.
    std::vector<size_t> starts;

    for (auto at = text.find ('<'); at != std::string::npos && starts.size() < 100000; at = text.find ('<', at + 1))
        if (at + 1 < text.size() && text[at + 1] != '/' && text[at + 1] != '?' && text[at + 1] != '!')
            starts.push_back (at);

    return starts;
}

// Takes the size from the string and not from a terminator, so zero bytes inside the text are kept
// and none is added at the end.
juce::MemoryBlock blockOf (const std::string& text)
{
    return juce::MemoryBlock (text.data(), text.size());
}

// The byte count leaves out the terminating zero; wrapState adds one itself where the state form
// needs it.
juce::MemoryBlock utf8Of (const juce::String& text)
{
    return juce::MemoryBlock (text.toRawUTF8(), text.getNumBytesAsUTF8());
}
} // namespace

// A kind without a seed gets no entry in documents, so asking make() for that kind throws from
// documents.at. The roots parsed here are kept for as long as the mutator lives, and foreignRoot
// hands out pointers to them.
FuzzMutator::FuzzMutator (Seeds s) : seeds (std::move (s))
{
    for (const auto& kind : fuzzKinds())
    {
        const auto it = seeds.find (kind.name);

        if (it == seeds.end())
            continue;

        // The text is kept even when it does not parse. Such a kind can still be changed as markup
        // or bytes; it just adds no names and no root to the stock.
        const auto text = documentText (kind, it->second);
        documents[kind.name] = text;

        if (auto root = juce::parseXML (text))
        {
            for (auto* e : allElements (*root))
            {
                tags.addIfNotAlreadyThere (e->getTagName());

                // Adding without duplicates searches the whole list each time, so the cap of 4000
                // names keeps the start-up cost bounded when a seed has a great many attributes.
                for (const auto& attribute : attributesOf (*e))
                    if (attributeNames.size() < 4000)
                        attributeNames.addIfNotAlreadyThere (attribute.first);
            }

            roots.push_back (std::move (root));
        }
    }
}

FuzzMutator::~FuzzMutator() = default;

std::vector<std::pair<juce::String, juce::String>> FuzzMutator::attributesOf (const juce::XmlElement& element)
{
    // One walk of the element's list; asking by index walks it again for each attribute.
    juce::NamedValueSet set;
    set.setFromXmlAttributes (element);
    std::vector<std::pair<juce::String, juce::String>> list;
    list.reserve ((size_t) set.size());

    for (int i = 0; i < set.size(); ++i)
        list.emplace_back (set.getName (i).toString(), set.getValueAt (i).toString());

    return list;
}

// The reverse of the wrapping done for each form: a state loses its eight header bytes, an archive
// gives the text of its first entry, and plain XML is taken as it is. A state of eight bytes or
// fewer has no text and gives an empty string.
juce::String FuzzMutator::documentText (const FuzzKind& kind, const juce::MemoryBlock& seed)
{
    switch (kind.form)
    {
        case FuzzKind::Form::stateBinary:
            if (seed.getSize() > 8)
                return juce::String::fromUTF8 (static_cast<const char*> (seed.getData()) + 8, (int) seed.getSize() - 8);
            return {};
        case FuzzKind::Form::zip:
            return FuzzZip::firstEntryText (seed);
        case FuzzKind::Form::xml:
            break;
    }

    return seed.toString();
}

// The layout is the magic number, the length, the text and one zero byte. The integers are written
// low byte first, and the length does not count the closing zero: 100 bytes of text make a block
// of 109 with 100 in the length field. The wrapper is valid whatever the text is, so the damage
// inside it reaches the XML parser.
juce::MemoryBlock FuzzMutator::wrapState (const juce::MemoryBlock& utf8)
{
    juce::MemoryOutputStream out;
    out.writeInt ((int) stateMagic);
    out.writeInt ((int) utf8.getSize());
    out.write (utf8.getData(), utf8.getSize());
    out.writeByte (0);
    return out.getMemoryBlock();
}

// The same run seed and index give the same bytes again, given the same seeds, so one file can be
// made again without making those before it. Adding, removing or reordering a random call anywhere
// below changes what existing seed and index pairs produce.
FuzzMutator::Made FuzzMutator::make (const FuzzKind& kind, juce::int64 runSeed, int index) const
{
    // Each file's own sequence, whatever the order files are made in.
    juce::Random random ((runSeed * (juce::int64) 0x5851f42d4c957f2d) ^ ((juce::int64) index * 2654435761LL + 12345));
    juce::StringArray what;
    juce::MemoryBlock bytes;

    switch (kind.form)
    {
        case FuzzKind::Form::stateBinary:
            bytes = makeState (kind, random, what);
            break;
        case FuzzKind::Form::zip:
            bytes = makeArchive (kind, index, random, what);
            break;
        case FuzzKind::Form::xml:
        {
            const auto& text = documents.at (kind.name);

            // Three files in four are changed as a document. The fourth starts from the untouched
            // text and is left to the byte changes below.
            if (random.nextInt (4) != 0)
                bytes = blockOf (mutateDocument (text, random, what));
            else
                bytes = utf8Of (text);

            // An empty description means nothing has been changed yet, so the bytes must be
            // damaged here or the seed would go out as it is. A document already changed gets byte
            // damage on top one time in four.
            if (what.isEmpty() || random.nextInt (4) == 0)
                mutateBytes (bytes, random, what);
            break;
        }
    }

    return { std::move (bytes), what.joinIntoString ("; ") };
}

// Of 20 equally likely choices, 13 put a changed document in a correct wrapper, 3 damage the
// header alone and 4 damage bytes anywhere in the block. Most files therefore get past the header
// check and exercise what lies behind it.
juce::MemoryBlock FuzzMutator::makeState (const FuzzKind& kind, juce::Random& random, juce::StringArray& what) const
{
    const auto& text = documents.at (kind.name);
    const int choice = random.nextInt (20);

    if (choice < 13)
        return wrapState (blockOf (mutateDocument (text, random, what)));

    // A copy of the seed, since the seeds are shared by all the files made. The header writes
    // below need its eight header bytes to be there.
    auto bytes = seeds.at (kind.name);

    if (choice < 16)
    {
        // The wrapper lies about its text.
        const std::array<juce::uint32, 7> lengths { 0u, 1u, 0x7fffffffu, 0xffffffffu, 0x80000000u,
                                                    (juce::uint32) text.getNumBytesAsUTF8() / 2,
                                                    (juce::uint32) text.getNumBytesAsUTF8() + 100 };
        const auto length = lengths[(size_t) random.nextInt ((int) lengths.size())];
        // Low byte first, the order wrapState uses for this field. For a text of 200 bytes the
        // last two lengths in the table are 100, which cuts the text short, and 300, which runs
        // past the end of the block.
        bytes[4] = (char) (length & 0xff);
        bytes[5] = (char) ((length >> 8) & 0xff);
        bytes[6] = (char) ((length >> 16) & 0xff);
        bytes[7] = (char) ((length >> 24) & 0xff);
        what.add ("state: length " + juce::String ((juce::int64) length));

        if (random.nextBool())
        {
            // The XOR flips a single bit in one of the first four bytes, so the number is sure to
            // differ from the valid one.
            bytes[(size_t) random.nextInt (4)] ^= (char) 0x40;
            what.add ("state: magic number");
        }

        return bytes;
    }

    mutateBytes (bytes, random, what);
    return bytes;
}

// Of 20 choices, 10 hold a changed document in a well-formed archive, 4 have odd entry names or
// contents, 4 are damaged by FuzzZip::damage and 2 get plain byte damage. The last two groups work
// on the written archive, the others on its entries before writing.
juce::MemoryBlock FuzzMutator::makeArchive (const FuzzKind& kind, int index, juce::Random& random, juce::StringArray& what) const
{
    const auto& text = documents.at (kind.name);
    const int choice = random.nextInt (20);
    // The marker and the file's index are in the name, so a file written outside its folder can be
    // recognised and matched to the input that caused it.
    const auto escape = juce::String (escapeMarker) + "-" + juce::String (index) + ".qmpreset";

    auto nameBytes = [] (const juce::String& s) { return utf8Of (s); };

    FuzzZip::Entry entry;
    entry.name = nameBytes ("Fuzz.qmpreset");
    entry.data = utf8Of (text);
    // One entry in five is stored without compression, so both ways of reading an entry are
    // covered.
    entry.deflate = random.nextInt (5) != 0;

    if (choice < 10)
        entry.data = blockOf (mutateDocument (text, random, what));

    std::vector<FuzzZip::Entry> entries { entry };

    if (choice >= 10 && choice < 14)
    {
        switch (random.nextInt (9))
        {
            case 0: entries[0].name = nameBytes ("../" + escape); break;
            case 1: entries[0].name = nameBytes ("../../" + escape); break;
            case 2: entries[0].name = nameBytes ("sub/../../" + escape); break;
            case 3: entries[0].name = nameBytes ("..\\" + escape); break;
            case 4: entries[0].name = nameBytes ("/tmp/" + escape); break;
            case 5: entries[0].name = {}; break;
            case 6: entries[0].name = nameBytes (repeated ("a", 5000) + ".qmpreset"); break;
            case 7:
                // A junk entry first, the document second, one climbing out after it.
                entries.insert (entries.begin(), FuzzZip::Entry { nameBytes ("../" + escape), utf8Of ("<junk/>"), false });
                // The vector holds copies, so entry still has the unchanged document although the
                // junk entry now stands at index 0. The description below reports the name and
                // size of index 0, which in this case is the junk.
                entries.push_back ({ nameBytes ("../../" + escape), entry.data, true });
                break;
            default:
            {
                // Inflates far past any limit.
                juce::MemoryBlock big;
                // Between 8 and 31 MiB of spaces, which deflate to a small fraction of that. The
                // first 12 bytes open a root tag that is never closed, so the content begins like
                // a real document.
                big.setSize ((size_t) (8 + random.nextInt (24)) << 20, false);
                big.fillWith ((juce::uint8) ' ');
                big.copyFrom ("<QMPELORIN2 ", 0, 12);
                entries[0].data = big;
                entries[0].deflate = true;
                break;
            }
        }

        what.add ("zip: entry name or content " + juce::String (entries[0].name.getSize()) + " bytes, "
                  + juce::String ((int) entries.size()) + " entries, " + juce::String ((juce::int64) entries[0].data.getSize())
                  + " bytes inflated");
    }

    auto bytes = FuzzZip::write (entries);

    if (choice >= 14 && choice < 18)
        what.add (FuzzZip::damage (bytes, random));
    else if (choice >= 18)
        mutateBytes (bytes, random, what);

    return bytes;
}

// Leaves at least one change when what comes in empty: if the tree step is skipped, cannot run or
// finds nothing to do, the markup step is forced, and each of its paths records something. Text
// that does not parse goes straight to the markup step.
std::string FuzzMutator::mutateDocument (const juce::String& text, juce::Random& random, juce::StringArray& what) const
{
    auto root = juce::parseXML (text);
    std::string result = text.toStdString();

    if (root != nullptr && random.nextInt (5) != 0)
    {
        const int roll = random.nextInt (20);
        // Out of 20 rolls, 12 give one change, 5 give two and 3 give three or four. Few changes
        // keep the file close to valid and make it easier to tell which one mattered.
        const int steps = roll < 12 ? 1 : (roll < 17 ? 2 : 3 + random.nextInt (2));

        for (int i = 0; i < steps; ++i)
            mutateTree (*root, random, what);

        // The framework's single-line writer fails on an element whose text is followed by a
        // child element; such trees are written indented.
        const bool indented = random.nextBool() || holdsText (*root);
        result = (indented ? root->toString() : root->toString (juce::XmlElement::TextFormat().singleLine())).toStdString();
    }

    if (random.nextInt (4) == 0 || what.isEmpty())
        result = mutateMarkup (std::move (result), random, what);

    return result;
}

// Returns a replacement for an attribute value, with the kinds of oddness weighted out of 20: 5
// scaled numbers, 3 random magnitudes, 3 edge numbers, 6 odd words, and 1 each for a random 64-bit
// integer, a very long text and the old value with a word stuck on its end.
juce::String FuzzMutator::oddValue (const juce::String& current, juce::Random& random) const
{
    static const juce::StringArray words {
        "nan", "NaN", "-nan", "inf", "-inf", "+inf", "Infinity", "-Infinity", "1e309", "-1e309", "1e+99999", "", " ",
        "  7  ", "0x7f", "1,5", "1.5.5", "1e", ".", "-", "+", "e5", "abc", "true", "false", "null", "1.0f",
        "\xd9\xa3", "\xef\xbc\x91\xef\xbc\x92", "\xc3\xa9t\xc3\xa9", "<tag>", "&", "\"", "'", "\t\n", "1 2 3"
    };
    static const juce::StringArray edges { "0", "-0", "-1", "1", "0.5", "2", "3", "7", "11", "12", "13", "15", "16", "17",
                                           "24", "25", "99", "100", "127", "128", "255", "256", "999", "-999",
                                           "2147483647", "2147483648", "-2147483649", "4294967296", "1e38", "3.5e38",
                                           "-3.5e38", "1e-320", "9223372036854775808", "0.0000000000000000000000001" };

    const int choice = random.nextInt (20);

    if (choice < 5)
    {
        // The same number, scaled far outside any range or turned negative.
        const double v = current.getDoubleValue();
        const std::array<double, 7> factors { -1.0, 2.0, 1000.0, -1000.0, 1.0e12, 1.0e-12, 1.0e300 };
        // Zero would stay zero under any factor, so 1e9 is added for it; text that is not a number
        // reads as zero and takes the same way. For example "0.5" with factor -1000 gives -500,
        // and "0" gives 1e9.
        return juce::String (v * factors[(size_t) random.nextInt ((int) factors.size())] + (v == 0.0 ? 1.0e9 : 0.0));
    }

    // The power of ten runs from -5 to 34 and the factor from -0.5 to just under 0.5, so values
    // are spread evenly over magnitudes and have either sign.
    if (choice < 8)
        return juce::String ((random.nextDouble() - 0.5) * std::pow (10.0, random.nextInt (40) - 5));

    if (choice < 11)
        return edges[random.nextInt (edges.size())];

    if (choice < 17)
        return words[random.nextInt (words.size())];

    if (choice < 18)
        return juce::String (random.nextInt64());

    if (choice < 19)
        // A long text: a table or a name that goes on and on.
        return repeated (random.nextBool() ? "9" : "ab ", scaledCount (random, 1 << 19));

    return current + words[random.nextInt (words.size())];
}

// Splits at spaces, colons and dots, damages one piece and joins the rest again, so the value
// still looks like a list to its reader. "SCALE:0 0 2" becomes SCALE, 0, 0, 2; replacing the piece
// at index 2 by -37 gives "SCALE:0 -37 2".
juce::String FuzzMutator::garbleTokens (const juce::String& value, juce::Random& random) const
{
    // Tables ("SCALE:0 0 2", "MIDIFX:20 10", "4096.xxxx") are lists: damage their pieces.
    auto tokens = juce::StringArray::fromTokens (value, " :.", {});

    // An empty value has no pieces, and the random pick below needs at least one.
    if (tokens.isEmpty())
        tokens.add ("0");

    const int at = random.nextInt (tokens.size());

    switch (random.nextInt (7))
    {
        case 0: tokens.set (at, oddValue (tokens[at], random)); break;
        case 1: tokens.remove (at); break;
        case 2: for (int i = scaledCount (random, 5000); --i >= 0;) tokens.insert (at, tokens[at]); break;
        case 3: tokens.set (at, juce::String (random.nextInt (2000) - 1000)); break;
        case 4: tokens.set (at, "!" + tokens[at] + "~\x7f"); break;
        case 5: tokens.removeRange (at, tokens.size()); break;
        default: tokens.set (at, juce::String ((juce::int64) 1 << random.nextInt (63))); break;
    }

    // Only the separator after the first piece is restored, a colon before a dot; the others
    // become spaces. So "1.5 2.5" comes back as "1.5 2 5" even where the damaged piece is left out
    // of account.
    const auto separator = value.containsChar (':') ? ":" : (value.containsChar ('.') ? "." : " ");
    return tokens.size() > 1 ? tokens[0] + separator + tokens.joinIntoString (" ", 1) : tokens.joinIntoString (" ");
}

// Null when no seed could be parsed. The root still belongs to the mutator and may be of the same
// kind as the file being made, so callers copy what they want and must not add it to a tree
// directly.
const juce::XmlElement* FuzzMutator::foreignRoot (juce::Random& random) const
{
    return roots.empty() ? nullptr : roots[(size_t) random.nextInt ((int) roots.size())].get();
}

// Makes one change in place. A case that does its work returns; a case that does not fit the tree
// breaks, which leads to the fallback after the switch. Two cases can return without a change or a
// description, and mutateDocument then makes a markup change instead. The element and attribute
// lists are built anew on each call because an earlier step may have deleted what they pointed to.
void FuzzMutator::mutateTree (juce::XmlElement& root, juce::Random& random, juce::StringArray& what) const
{
    const auto elements = allElements (root);
    const auto attributes = allAttributes (elements);
    auto* element = pick (elements, random);

    switch (random.nextInt (16))
    {
        case 0:
        case 1:
        case 2:
        case 3:
        case 4:
        {
            if (attributes.empty())
                break;
            // Mostly an odd value; sometimes a list or table garbled piece by piece.
            const auto& ref = pick (attributes, random);
            const auto& name = ref.name;
            const auto& old = ref.value;
            const bool garble = random.nextInt (5) == 0;
            const auto value = garble ? garbleTokens (old, random) : oddValue (old, random);
            ref.element->setAttribute (name, value);
            what.add (name + (garble ? " garbled to \"" : " = \"") + value.substring (0, 24)
                      + (value.length() > 24 ? "...\" (" + juce::String (value.length()) + " chars)" : "\""));
            return;
        }
        case 5:
        {
            if (attributes.empty())
                break;
            // Several at once, as a file from another version might lack them.
            const int n = scaledCount (random, juce::jmax (1, (int) attributes.size()));
            // Picks are made with replacement, and removing an attribute that is already gone does
            // nothing, so n is the number of tries and an upper limit on what disappears.
            for (int i = 0; i < n; ++i)
            {
                const auto& ref = pick (attributes, random);
                ref.element->removeAttribute (ref.name);
            }
            what.add (juce::String (n) + " attributes removed");
            return;
        }
        case 6:
        {
            // The names come from the seeds of all kinds, so the element may have this attribute
            // already; its value is then replaced.
            const auto name = pickString (attributeNames, random);
            element->setAttribute (name, oddValue ("1", random));
            what.add ("foreign attribute " + name + " on " + element->getTagName());
            return;
        }
        case 7:
        {
            if (element->getNumChildElements() == 0)
                break;
            auto* child = element->getChildElement (random.nextInt (element->getNumChildElements()));
            // The description is made first, because removing with true deletes the child and its
            // name with it.
            what.add ("element " + child->getTagName() + " removed");
            element->removeChildElement (child, true);
            return;
        }
        case 8:
        {
            if (element->getNumChildElements() == 0)
                break;
            auto* child = element->getChildElement (random.nextInt (element->getNumChildElements()));
            // Keep the copies below some tens of megabytes.
            const int weight = juce::jmax (1, child->getNumAttributes() + 8 * child->getNumChildElements());
            // Weight is a rough size from the child's own attributes and direct children. With 20
            // attributes and 10 children it is 100, which allows at most 2000 copies.
            const int copies = juce::jmin (scaledCount (random, 4000), juce::jmax (1, 200000 / weight));
            for (int i = 0; i < copies; ++i)
                element->addChildElement (new juce::XmlElement (*child));
            what.add ("element " + child->getTagName() + " duplicated " + juce::String (copies) + " times");
            return;
        }
        case 9:
        {
            const auto tag = random.nextBool() ? pickString (tags, random)
                                               : (random.nextBool() ? element->getTagName().toLowerCase() : juce::String ("x") + juce::String (random.nextInt (100)));
            what.add ("element " + element->getTagName() + " renamed " + tag);
            element->setTagName (tag);
            return;
        }
        case 10:
        {
            if (elements.size() < 3)
                break;
            // Index 0 is skipped because the root is owned by the caller and has no parent to be
            // taken from. With fewer than three elements there is no useful pair of mover and
            // target.
            auto* moved = elements[1 + (size_t) random.nextInt ((int) elements.size() - 1)];
            auto* target = pick (elements, random);
            // Never into itself or its own children.
            for (auto* e : allElements (*moved))
                if (e == target)
                    return;
            for (auto* parent : elements)
                if (parent->containsChildElement (moved))
                {
                    // Detached without being deleted, and before it is added elsewhere, since an
                    // element can be in one parent's list only. Ownership passes to the target
                    // with addChildElement.
                    parent->removeChildElement (moved, false);
                    break;
                }
            target->addChildElement (moved);
            what.add ("element " + moved->getTagName() + " moved into " + target->getTagName());
            return;
        }
        case 11:
        {
            // An attribute becomes an element of the same name, or the other way round.
            if (! attributes.empty() && random.nextBool())
            {
                const auto& ref = pick (attributes, random);
                const auto name = ref.name;
                auto* child = ref.element->createNewChildElement (name);
                child->setAttribute ("value", ref.value);
                ref.element->removeAttribute (name);
                what.add ("attribute " + name + " turned into an element");
            }
            else if (element->getNumChildElements() > 0)
            {
                auto* child = element->getChildElement (random.nextInt (element->getNumChildElements()));
                // The name is copied before the child is deleted. The child's own attributes and
                // children are lost; only its name lives on, with the value "1".
                const auto name = child->getTagName();
                element->removeChildElement (child, true);
                element->setAttribute (name, "1");
                what.add ("element " + name + " turned into an attribute");
            }
            return;
        }
        case 12:
        {
            if (auto* foreign = foreignRoot (random))
            {
                const juce::XmlElement* piece = foreign;
                if (foreign->getNumChildElements() > 0 && random.nextBool())
                    piece = foreign->getChildElement (random.nextInt (foreign->getNumChildElements()));
                // A deep copy, as the stock of roots is shared by later files and the tree deletes
                // its children when it goes.
                element->addChildElement (new juce::XmlElement (*piece));
                what.add ("foreign element " + piece->getTagName() + " into " + element->getTagName());
            }
            return;
        }
        case 13:
        {
            if (attributes.size() < 2)
                break;
            const auto& a = pick (attributes, random);
            const auto& b = pick (attributes, random);
            const auto na = a.name, nb = b.name;
            // Works without a temporary because a.value and b.value are copies taken before the
            // first write. If both picks are the same attribute, it keeps its value.
            a.element->setAttribute (na, b.value);
            b.element->setAttribute (nb, a.value);
            what.add ("values of " + na + " and " + nb + " swapped");
            return;
        }
        case 14:
        {
            if (random.nextBool())
            {
                element->removeAllAttributes();
                what.add ("attributes of " + element->getTagName() + " cleared");
            }
            else
            {
                element->deleteAllChildElements();
                what.add ("children of " + element->getTagName() + " cleared");
            }
            return;
        }
        default:
        {
            // Text beside child elements makes holdsText true, so mutateDocument writes this tree
            // indented.
            element->addTextElement (oddValue ("", random));
            what.add ("text inside " + element->getTagName());
            return;
        }
    }

    // The chosen change did not fit this tree: a value it surely has instead.
    if (! attributes.empty())
    {
        const auto& ref = pick (attributes, random);
        const auto name = ref.name;
        ref.element->setAttribute (name, "nan");
        what.add (name + " = \"nan\"");
    }
    else
    {
        root.setAttribute ("x", "inf");
        what.add ("x = \"inf\"");
    }
}

// Changes the text itself, for damage that a parsed tree cannot hold or its writer would not
// produce: unclosed tags, repeated attributes, bad entities, cut text. As in mutateTree, a case
// that finds no place for its change breaks to the fallback after the switch, so one change is
// made on each call.
std::string FuzzMutator::mutateMarkup (std::string text, juce::Random& random, juce::StringArray& what) const
{
    switch (random.nextInt (10))
    {
        case 0:
        case 1:
        {
            static const std::array<int, 9> depths { 31, 32, 33, 64, 500, 5000, 50000, 200000, 400000 };
            // Depths rise from a few dozen to 400000, where "<a>" and "</a>" alone add 2.8 million
            // bytes. They reach parsers and tree walks that call themselves once for each level.
            const int depth = depths[(size_t) random.nextInt ((int) depths.size())];
            const auto name = (random.nextBool() ? juce::String ("a") : pickString (tags, random)).toStdString();
            text = nestInside (text, repeatedText ("<" + name + ">", depth), repeatedText ("</" + name + ">", depth));
            what.add ("nested " + juce::String (depth) + " deep");
            return text;
        }
        case 2:
        case 3:
        {
            static const std::array<const char*, 8> entities { "&amp;", "&lt;", "&#65;", "&#x41;", "&quot;", "&#1114111;", "&#0;", "&bogus;" };
            const std::string entity = entities[(size_t) random.nextInt ((int) entities.size())];
            const int count = scaledCount (random, 1 << 19);
            const auto flood = repeatedText (entity, count);
            const auto starts = valueStarts (text);

            if (starts.empty())
            {
                text = nestInside (text, "<a v=\"" + flood + "\">", "</a>");
            }
            else
            {
                const auto at = pick (starts, random);
                const auto end = text.find ('"', at);
                // The flood replaces the old value up to its closing quote. If there is no closing
                // quote, it is inserted at the start and the rest of the text stays behind it.
                text = text.substr (0, at) + flood + text.substr (end == std::string::npos ? at : end);
            }

            what.add (juce::String (count) + " x " + juce::String (entity));
            return text;
        }
        case 4:
        {
            // Entities that expand into each other, or point outside.
            std::string doctype;

            if (random.nextBool())
            {
                // Each entity holds ten references to the one before. e0 is 30 characters, e1
                // expands to 300, and e9 would expand to 30 thousand million, all from a few
                // hundred bytes of text.
                doctype = "<!DOCTYPE r [<!ENTITY e0 \"" + repeatedText ("lol", 10) + "\">";
                for (int i = 1; i < 10; ++i)
                    doctype += "<!ENTITY e" + std::to_string (i) + " \"" + repeatedText ("&e" + std::to_string (i - 1) + ";", 10) + "\">";
                doctype += "]>";
            }
            else
            {
                doctype = "<!DOCTYPE r SYSTEM \"file:///etc/passwd\">";
            }

            const auto declaration = text.find ("?>");
            // A document type has to come after the XML declaration, so it goes just behind the
            // first "?>", or at the very start when there is none.
            text = declaration != std::string::npos ? text.substr (0, declaration + 2) + doctype + text.substr (declaration + 2)
                                                    : doctype + text;

            // The positions are searched for again after the insertion above has moved the text.
            // When the document type is the external one, e9 is not declared and the reference
            // points at nothing.
            if (const auto starts = valueStarts (text); ! starts.empty())
                text.insert (pick (starts, random), "&e9;");

            what.add ("document type with entities");
            return text;
        }
        case 5:
        {
            // The same attribute twice in one tag.
            const auto starts = valueStarts (text);
            if (starts.empty())
                break;
            const auto at = pick (starts, random);
            // at - 2 is the '=' sign, so the name runs from the last white space before it up to
            // there. In "<a b=\"1\">" at is 6, the name starts at 3 and is one byte long, and the
            // copy goes in behind the closing quote at 7.
            const auto nameStart = text.find_last_of (" \t\r\n", at - 2) + 1;
            const auto end = text.find ('"', at);
            if (end == std::string::npos || nameStart > at)
                break;
            const auto name = text.substr (nameStart, at - 2 - nameStart);
            // Quotes are taken out of the odd value so that it cannot end the copied attribute
            // early, which would turn this into a different kind of damage.
            const auto copy = " " + name + "=\"" + oddValue ("1", random).removeCharacters ("\"").toStdString() + "\"";
            text.insert (end + 1, copy);
            what.add ("attribute twice: " + juce::String (name));
            return text;
        }
        case 6:
        {
            const auto starts = startTags (text);
            if (starts.empty())
                break;
            static const std::array<const char*, 11> inserts { "<!-- -- -->", "<![CDATA[<QMPELORIN2/>]]>", "<?pi x?>", "<!-->",
                                                               "<![CDATA[", "<a/><b/>", "</x>", "<", ">", "&", "\xef\xbb\xbf" };
            const std::string insert = inserts[(size_t) random.nextInt ((int) inserts.size())];
            // Inserted just before a start tag, so the piece stands between elements, or ahead of
            // the root if the root's tag is picked.
            text.insert (pick (starts, random), insert);
            what.add ("markup \"" + juce::String (insert) + "\" inserted");
            return text;
        }
        case 7:
        {
            static const std::array<const char*, 6> declarations { "<?xml version=\"1.0\" encoding=\"UTF-16\"?>",
                                                                   "<?xml version=\"9.9\"?>", "<?xml?>", "<?xml encoding=\"EBCDIC\"",
                                                                   "\xef\xbb\xbf<?xml version=\"1.0\"?>", "" };
            const std::string declaration = declarations[(size_t) random.nextInt ((int) declarations.size())];
            // rfind with position 0 tests only whether the text begins with "<?xml". An existing
            // declaration is replaced through its "?>"; otherwise the new one is put in front of
            // the text.
            const auto end = text.rfind ("<?xml", 0) == 0 ? text.find ("?>") : std::string::npos;
            text = declaration + (end == std::string::npos ? text : text.substr (end + 2));
            what.add ("declaration \"" + juce::String (declaration) + "\"");
            return text;
        }
        case 8:
            // A second root after the first.
            text += text.substr (0, std::min<size_t> (text.size(), 2000));
            what.add ("second root");
            return text;
        default:
        {
            // The cut is below the text's size, so at least one byte goes unless the text was
            // empty. The limit of 2^30 keeps the size within the int that nextInt takes.
            const auto at = (size_t) random.nextInt ((int) std::max<size_t> (1, std::min<size_t> (text.size(), 1u << 30)));
            text.resize (std::min (at, text.size()));
            what.add ("text cut at byte " + juce::String ((juce::int64) at));
            return text;
        }
    }

    // An empty closing part leaves "<a>" open inside the root, so the end tags that follow no
    // longer match.
    text = nestInside (text, "<a>", "");
    what.add ("unclosed element");
    return text;
}

// Damages the finished file without regard to its form, in one to three steps, two times in three
// just one. Later steps work on what earlier ones left, which may be nothing, so each case must
// cope with an empty block.
void FuzzMutator::mutateBytes (juce::MemoryBlock& bytes, juce::Random& random, juce::StringArray& what) const
{
    const int steps = 1 + (random.nextBool() ? 0 : random.nextInt (3));

    for (int step = 0; step < steps; ++step)
    {
        // Read again in each step because the step before may have changed it. at is a position
        // inside the block, or 0 when the block is empty.
        const auto size = bytes.getSize();
        const int at = size > 0 ? random.nextInt ((int) juce::jmin<size_t> (size, 1u << 30)) : 0;

        switch (random.nextInt (11))
        {
            case 0:
            {
                const int flips = scaledCount (random, 64);
                // Places are drawn independently, so the same bit can be flipped twice and be back
                // where it was; the description gives the number of flips tried.
                for (int i = 0; i < flips && size > 0; ++i)
                {
                    const auto where = (size_t) random.nextInt ((int) size);
                    bytes[where] = (char) (bytes[where] ^ (1 << random.nextInt (8)));
                }
                what.add (juce::String (flips) + " bits flipped");
                break;
            }
            case 1:
            {
                static const std::array<char, 10> specials { 0, (char) 0xff, '<', '>', '"', '&', '/', '=', (char) 0xc0, (char) 0x80 };
                const int n = scaledCount (random, 16);
                for (int i = 0; i < n && size > 0; ++i)
                    bytes[(size_t) random.nextInt ((int) size)] = specials[(size_t) random.nextInt ((int) specials.size())];
                what.add (juce::String (n) + " bytes set to markup or junk");
                break;
            }
            case 2:
            {
                juce::MemoryBlock junk ((size_t) scaledCount (random, 1 << 16));
                for (size_t i = 0; i < junk.getSize(); ++i)
                    junk[i] = (char) random.nextInt (256);
                bytes.insert (junk.getData(), junk.getSize(), (size_t) at);
                what.add (juce::String ((int) junk.getSize()) + " random bytes inserted at " + juce::String (at));
                break;
            }
            case 3:
            {
                // Limited to what is left after at, so the removal stays inside the block; with an
                // empty block the length is 0.
                const auto length = (size_t) juce::jmin<int> ((int) size - at, scaledCount (random, 1 << 16));
                bytes.removeSection ((size_t) at, length);
                what.add (juce::String ((int) length) + " bytes removed at " + juce::String (at));
                break;
            }
            case 4:
            case 5:
                // Keeps the first at bytes. As at is below the old size, this shortens a block
                // that is not empty, and a cut at 0 empties it.
                bytes.setSize ((size_t) at);
                what.add ("cut at " + juce::String (at));
                break;
            case 6:
            {
                const auto length = (size_t) juce::jmin<int> ((int) size - at, scaledCount (random, 1 << 14));
                // A copy of its own, because insert can move the block's memory while the piece is
                // being read. At most 16384 bytes are repeated 64 times, so a step adds no more
                // than 1 MiB.
                const juce::MemoryBlock piece (static_cast<const char*> (bytes.getData()) + at, length);
                const int copies = scaledCount (random, 64);
                for (int i = 0; i < copies; ++i)
                    bytes.insert (piece.getData(), piece.getSize(), (size_t) at);
                what.add (juce::String ((int) length) + " bytes repeated " + juce::String (copies) + " times");
                break;
            }
            case 7:
            {
                // A piece of another kind's file.
                auto it = seeds.begin();
                // The seed map has entries of any kind, the file's own included. The result is the
                // start of this file, up to at, followed by a run of up to 65536 bytes from the
                // other one.
                std::advance (it, random.nextInt ((int) seeds.size()));
                const auto& other = it->second;
                if (other.getSize() == 0)
                    break;
                const int from = random.nextInt ((int) other.getSize());
                const auto length = (size_t) juce::jmin<int> ((int) other.getSize() - from, scaledCount (random, 1 << 16));
                bytes.setSize ((size_t) at);
                bytes.append (static_cast<const char*> (other.getData()) + from, length);
                what.add ("spliced with " + juce::String ((int) length) + " bytes of the " + it->first + " file");
                break;
            }
            case 8:
            {
                static const std::array<const char*, 6> invalid { "\xc0\x80", "\x80", "\xf5\x80\x80\x80", "\xed\xa0\x80", "\xfe\xff", "\xe2\x82" };
                const auto* seq = invalid[(size_t) random.nextInt ((int) invalid.size())];
                // strlen gives the right length because none of these sequences holds a zero byte.
                // The zero byte has a case of its own below, with its length given outright.
                bytes.insert (seq, std::strlen (seq), (size_t) at);
                what.add ("invalid UTF-8 at " + juce::String (at));
                break;
            }
            case 9:
            {
                const char zero = 0;
                bytes.insert (&zero, 1, (size_t) at);
                what.add ("zero byte at " + juce::String (at));
                break;
            }
            default:
            {
                // One time in eight the file is left empty; otherwise up to 1 MiB of random bytes
                // takes its place and nothing of the seed or of earlier steps remains.
                if (random.nextInt (8) == 0)
                {
                    bytes.setSize (0);
                    what.add ("emptied");
                }
                else
                {
                    juce::MemoryBlock junk ((size_t) scaledCount (random, 1 << 20));
                    for (size_t i = 0; i < junk.getSize(); ++i)
                        junk[i] = (char) random.nextInt (256);
                    bytes = junk;
                    what.add ("replaced by " + juce::String ((int) junk.getSize()) + " random bytes");
                }
                break;
            }
        }
    }
}
