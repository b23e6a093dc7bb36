/*
 * Feeds saved plug-in states and hand-written variants of them through two routes and expects the
 * same outcome from both. One route is readText, which takes the text itself; the reference parses
 * the text into an XML element first and reads that. Both fill a Contents, which describe flattens
 * into one string, so a mismatch shows up as a text difference. The first test also pins down
 * which texts the one-pass reader accepts, the second rereads similar texts with one Format to
 * exercise reused trees, and the third checks single numbers bit by bit.
 */
#include <gtest/gtest.h>

#include "params/QmNumberText.h"
#include "plugin/QmPelo2_StateFormat.h"

#include <cstring>

// The one-pass reader must give what the framework's reader followed by the element reader
// gives, for every text it takes; texts it does not take go to the framework's reader.
namespace
{
using Format = QmPelo2_StateFormat;
using Contents = Format::Contents;

// Built on the first call and shared by the tests from then on.
const QmMidiFX_ParamProfile& catalogue()
{
    static const QmMidiFX_ParamProfile profile;
    return profile;
}

juce::String storedText (const char* name)
{
    juce::MemoryBlock block;
    const auto file = juce::File (QM_TEST_DATA_DIR).getChildFile ("state").getChildFile (name);
    EXPECT_TRUE (file.loadFileAsData (block)) << name;
    // Eight bytes in front of the text and one behind it are left out: a file of 109 bytes yields
    // 100 bytes of text, starting at offset 8.
    return juce::String::fromUTF8 (static_cast<const char*> (block.getData()) + 8, (int) block.getSize() - 9);
}

juce::String treeText (const juce::ValueTree& tree)
{
    // An invalid tree gets its own marker, so a tree that is absent cannot pass for one that is
    // present but empty.
    return tree.isValid() ? tree.toXmlString() : juce::String ("(none)");
}

// Everything a load takes from the contents, as one text, so a failure shows the difference.
juce::String describe (const Contents& c)
{
    juce::String s;
    s << "name " << c.presetName << "\n";

    // Values are written with nine decimals, so a smaller difference does not show. The index in
    // front of each value tells which one differs.
    for (size_t i = 0; i < c.values.size(); ++i)
        s << (int) i << '=' << juce::String (c.values[i], 9) << ' ';

    for (const auto& t : c.envelopeTables) s << "\ntable " << t;
    s << "\nvelo " << c.veloTable;

    // Trees are written in a fixed order of slots, with (none) holding the place of an absent one,
    // so a tree that lands in the wrong slot changes the text.
    for (const auto& t : c.snapshotTrees) s << "\n" << treeText (t);
    for (const auto* t : { &c.uiState, &c.midiFx, &c.veloCurve, &c.scale, &c.scale2 }) s << "\n" << treeText (*t);
    for (const auto& t : c.envelopeTrees) s << "\n" << treeText (t);

    return s;
}
} // namespace

TEST (ProcessorStateReader, readsWhatTheFrameworksReaderReads)
{
    const Format format (catalogue());
    const auto full = storedText ("full.state");
    const auto fallback = storedText ("default.state");
    // Confirms that the eight skipped bytes end where the XML begins.
    ASSERT_TRUE (full.startsWith ("<?xml"));

    // When the pattern does not occur, the text comes back unchanged and the case would just
    // repeat the full state. Patterns must therefore match the spelling in full.state exactly.
    const auto replaced = [&full] (const char* from, const char* to) { return full.replaceFirstOccurrenceOf (from, to); };
    const auto indented = juce::parseXML (full)->toString();

    struct Case
    {
        const char* what;
        juce::String text;
        bool oneParse; // taken by the one-pass reader
    };

    // In the repeated-attribute case seq_clock appears as 3, 5, inf and then with its stored
    // value, so inf must be passed over and the stored number wins. The case cut short loses 20
    // characters, more than the 13 of the closing root tag. Cases marked false still go through
    // both routes below; the flag concerns the one-pass reader alone.
    const Case cases[] = {
        { "full state", full, true },
        { "default state", fallback, true },
        { "indented text with wrapped attributes", indented, true },
        { "quotes, blanks and references",
          replaced ("presetName=\"Round trip\"", "presetName \n= 'a &amp; &LT;b&gt; &#233;&#x4E2D; \"q\" &apos;'"), true },
        { "repeated attributes: the last number that reads, the first table",
          replaced (" seq_clock=", " seq_clock=\"3\" presetName=\"first\" seq_size=\"nan\" mpetblstr1=\"x\" seq_clock=\"5\" seq_size=\"9\" seq_clock=\"inf\" seq_clock="), true },
        { "unknown children and attributes", replaced ("<uistate", "<other a=\"1\"><deeper/></other><uistate"), true },
        { "a second tree of a type", replaced ("<scale ", "<scale scale_map=\"SCALE:0 1 2 3 4 5 6 7 8 9 10 11\"/><scale "), true },
        { "closing tags under other names", replaced ("</uistate>", "</whatever>").replace ("</QMPELORIN2>", "</x>"), true },
        { "no declaration, a root without children", "<QMPELORIN2 seq_clock=\"2\" fx_tp=\"1e30\"/>", true },

        { "comment inside", replaced ("<uistate", "<!-- note --><uistate"), false },
        { "text inside a tree", "<QMPELORIN2 seq_clock=\"2\"><uistate>hello<x/></uistate></QMPELORIN2>", false },
        { "child type in other case", replaced ("<uistate", "<UISTATE a=\"1\"/><uistate"), false },
        { "unknown entity", replaced ("presetName=\"Round trip\"", "presetName=\"&nbsp;\""), false },
        { "reference without semicolon", replaced ("presetName=\"Round trip\"", "presetName=\"&#65\""), false },
        { "repeated attribute in a tree", replaced ("<midifx ", "<midifx midifx_lock=\"1\" "), false },
        { "binary attribute", replaced ("<uistate ", "<uistate base64:blob=\"AAAA\" "), false },
        { "something after the element", full + "<a/>", false },
        { "cut short", full.substring (0, full.length() - 20), false },
        { "foreign root", "<OTHERPLUGIN seq_clock=\"2\"/>", false },
        { "name beyond ASCII", juce::String::fromUTF8 ("<QMPELORIN2 seq_cl\xc3\xa9=\"2\"/>"), false },
        { "document type", "<!DOCTYPE x><QMPELORIN2 seq_clock=\"2\"/>", false },
        { "empty", " ", false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);

        Format::Contents viaReader, viaElement;
        // Here the return value alone counts; the contents are compared through readText further
        // down.
        QmPelo2_StateReader::Result ignored;
        // The pointer belongs to c.text, and the length is counted in bytes rather than
        // characters: the é in the case beyond ASCII takes two.
        const auto* utf8 = c.text.toRawUTF8();
        EXPECT_EQ (format.getReader().read (utf8, std::strlen (utf8), ignored), c.oneParse);

        const bool readByReader = format.readText (c.text, viaReader);
        const auto xml = Format::parseText (c.text);
        // The null check comes first, so a text that does not parse counts as not read instead of
        // being dereferenced.
        const bool readByElement = xml != nullptr && format.read (*xml, viaElement);

        // The routes must also agree on refusing a text. This assertion leaves the test at the
        // first disagreement, while the expectations around it let the later cases run.
        ASSERT_EQ (readByReader, readByElement);

        if (readByReader)
            EXPECT_EQ (describe (viaReader), describe (viaElement));
    }
}

// Long trees are copied from a model of the same names: the models made by earlier reads
// must give each later text exactly its own trees.
TEST (ProcessorStateReader, treesCopiedFromModelsHoldEachTextsOwnValues)
{
    // One Format reads the whole list, so later texts meet whatever the earlier reads left behind.
    // The order of the list therefore matters.
    const Format format (catalogue());
    const auto full = storedText ("full.state");
    const auto replaced = [&full] (const char* from, const char* to) { return full.replaceFirstOccurrenceOf (from, to); };
    // Without this exact spelling the replacements below would do nothing, and the list would read
    // the same text six times.
    ASSERT_TRUE (full.contains ("<snap3 seq_dir=\"5.0\""));

    // The second entry repeats the first so that a model can be reused. The next three change a
    // value, a name and the number of attributes, and the last returns to the full state to show
    // that none of those changes stuck.
    const std::pair<const char*, juce::String> texts[] = {
        { "full state", full },
        { "full state again", full },
        { "another value in a tree", replaced ("<snap3 seq_dir=\"5.0\"", "<snap3 seq_dir=\"4.0\"") },
        { "another name in a tree", replaced ("<snap3 seq_dir=", "<snap3 seq_dirx=") },
        { "a name repeated in a long tree", replaced ("<snap3 seq_dir=\"5.0\"", "<snap3 seq_dir=\"5.0\" seq_dir=\"6.0\"") },
        { "full state once more", full },
    };

    for (const auto& [what, text] : texts)
    {
        SCOPED_TRACE (what);

        Format::Contents viaReader, viaElement;
        ASSERT_TRUE (format.readText (text, viaReader));
        const auto xml = Format::parseText (text);
        ASSERT_TRUE (xml != nullptr && format.read (*xml, viaElement));
        EXPECT_EQ (describe (viaReader), describe (viaElement));
    }
}

// Parameter numbers are read from the text where they stand when they hold only numeral
// characters: every form must read as the number parser reads the same text as a string.
TEST (ProcessorStateReader, numbersReadAsTheNumberParserReadsThem)
{
    const Format format (catalogue());
    const int index = catalogue().getParamIndexFromString ("seq_clock");
    ASSERT_GE (index, 0);

    // The list covers plain forms, exponents without digits, misplaced signs and points, more
    // digits than a double holds, and values beyond its range at both ends, such as 1e400 and
    // 1e-400. The last ones contain characters outside plain numerals; 1&#46;5 becomes 1.5 once
    // the reference is expanded.
    const char* numerals[] = { "2", "-3", "+4", ".5", "-.25", "0.1", "000012", "1e3", "1E-3", "2.5e+2", "1e",
                               "1e+", "1e-", "-", "+", ".", "e5", "E", "1..2", "1.2.3", "1e5e2", "--1", "+-1",
                               "1-2", "12345678901234567890123", "0.000000000000000000000012345678901234567",
                               "1e400", "-1e400", "1e-400", "4.9e-324", "0", "-0", "", " 7", "7 ", "nan", "inf",
                               "1&#46;5", "0x10" };

    for (const auto* numeral : numerals)
    {
        SCOPED_TRACE (numeral);

        const auto text = juce::String ("<QMPELORIN2 seq_clock=\"") + numeral + "\"/>";
        // A fresh result for each numeral, so a number found earlier cannot stand in for one that
        // fails to read now.
        QmPelo2_StateReader::Result result;
        const auto* utf8 = text.toRawUTF8();
        // A malformed number is no reason to refuse the text: the reader must still accept it and
        // report the number as absent through hasNumber.
        ASSERT_TRUE (format.getReader().read (utf8, std::strlen (utf8), result));

        // What the attribute's text is once its references are expanded.
        const auto value = juce::parseXML (text)->getStringAttribute ("seq_clock");
        double expected = 0.0;
        const bool readable = QmNumberText::parseFinite (value, expected);

        ASSERT_EQ ((bool) result.hasNumber[(size_t) index], readable);

        // Comparing the bytes tells -0 from 0 and catches a difference in the last bit; an ==
        // comparison would let -0 pass as 0.
        if (readable)
            EXPECT_EQ (std::memcmp (&result.numbers[(size_t) index], &expected, sizeof (double)), 0)
                << result.numbers[(size_t) index] << " " << expected;
    }
}
