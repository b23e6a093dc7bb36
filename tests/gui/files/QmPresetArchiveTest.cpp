/*
 * Checks how a whole plug-in state becomes a preset archive on disk and comes back. A chosen file
 * is turned into a target with an archive path, a document name and a preset name; save() writes
 * the state as the one XML entry of a zip, and load() reads the first entry back and applies it to
 * a processor. The helpers build archives in memory, including damaged or misleading ones, and
 * each test works in a temporary folder of its own. The recurring rule is that a refused load or a
 * failed save leaves the processor, or the file, as it was.
 */
#include "gui/files/QmPresetArchive.h"

#include "plugin/PluginProcessor.h"
#include "params/QmParamIndex.h"

#include "FailingFileSystem.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace
{
using Archive = QmPresetArchive;

// An unreadable file gives an empty block, so comparing two results means something only once the
// file is known to exist.
juce::MemoryBlock bytesOf (const juce::File& f)
{
    juce::MemoryBlock block;
    f.loadFileAsData (block);
    return block;
}

// Takes raw bytes so that an entry can hold text that is not valid UTF-8, which a juce::String
// could not carry.
juce::MemoryBlock zipOfBytes (std::initializer_list<std::pair<juce::String, juce::MemoryBlock>> entries)
{
    juce::ZipFile::Builder builder;
    for (const auto& [name, bytes] : entries)
        builder.addEntry (new juce::MemoryInputStream (bytes, true), 1, name, juce::Time());
    juce::MemoryOutputStream out;
    builder.writeToStream (out, nullptr);
    return out.getMemoryBlock();
}

juce::MemoryBlock utf8 (const juce::String& s)
{
    // The byte count leaves out the terminating null, so the entry holds the text alone.
    return { s.toRawUTF8(), s.getNumBytesAsUTF8() };
}

juce::MemoryBlock zipOf (std::initializer_list<std::pair<juce::String, juce::String>> entries)
{
    juce::ZipFile::Builder builder;
    // The stream must keep its own copy (true): the block from utf8() is a temporary that dies
    // with the statement, while the builder reads the streams only in writeToStream(). The fixed
    // default time makes equal input give equal archives.
    for (const auto& [name, text] : entries)
        builder.addEntry (new juce::MemoryInputStream (utf8 (text), true), 1, name, juce::Time());
    juce::MemoryOutputStream out;
    builder.writeToStream (out, nullptr);
    return out.getMemoryBlock();
}

// The archive's entries as name and text.
std::vector<std::pair<juce::String, juce::String>> entriesOf (const juce::File& f)
{
    // A list rather than a map, so that order and repeated names survive and a check on the size
    // notices any additional entry.
    std::vector<std::pair<juce::String, juce::String>> result;
    juce::ZipFile zip (f);
    for (int i = 0; i < zip.getNumEntries(); ++i)
    {
        std::unique_ptr<juce::InputStream> in (zip.createStreamForEntry (i));
        result.emplace_back (zip.getEntry (i)->filename, in->readEntireStreamAsString());
    }
    return result;
}

// Sets every central-directory entry's uncompressed size to `claimed`, as a hostile
// archive may.
void claimUncompressedSize (juce::MemoryBlock& zip, juce::uint32 claimed)
{
    auto* bytes = static_cast<char*> (zip.getData());
    // Each central-directory header starts with this signature and has 46 fixed bytes. The bound
    // keeps every access inside the block, and as an addition it cannot wrap below zero for a
    // block shorter than a header.
    for (size_t i = 0; i + 46 <= zip.getSize(); ++i)
        if (juce::ByteOrder::littleEndianInt (bytes + i) == 0x02014b50)
            for (int k = 0; k < 4; ++k)
                bytes[i + 24 + (size_t) k] = (char) ((claimed >> (8 * k)) & 0xff);
}

class QmPresetArchiveTest : public ::testing::Test
{
protected:
    juce::StringArray namesInFolder() const { return temp.entries(); }

    // Must stay above folder, which is a reference into this object; members are initialised in
    // the order they are declared.
    qmtest::TempFolder temp { "qm-preset-archive" };
    const juce::File& folder = temp.dir();
};

// A minimal state with one name, one value and one child element. Its root tag is the one the
// processor's own states have to carry: a foreign root is refused on loading.
juce::XmlElement smallState (const juce::String& name)
{
    juce::XmlElement state ("QMPELORIN2");
    state.setAttribute ("presetName", name);
    state.setAttribute ("seq_gate", 0.25);
    state.createNewChildElement ("uistate")->setAttribute ("bottompanel", 1);
    return state;
}
} // namespace

TEST_F (QmPresetArchiveTest, saveAsNameRules)
{
    struct Case { const char* chosen; const char* archive; const char* document; const char* name; };
    // One lower-case ".zip" is taken off the file name first, then one ".qmpreset" in either case.
    // So "x.qmpreset.zip" becomes "x" and is stored in "x.zip", while "x.ZIP" has no known ending
    // and becomes "x.ZIP.zip". The document keeps the ending as it was typed, folder names play no
    // part, and ".zip" leaves no name at all, which makes the target invalid.
    const Case cases[] = {
        { "Bass 1", "Bass 1.zip", "Bass 1.qmpreset", "Bass 1" },
        { "x.zip", "x.zip", "x.qmpreset", "x" },
        { "x.QMPRESET", "x.zip", "x.QMPRESET", "x" },
        { "x.qmpreset", "x.zip", "x.qmpreset", "x" },
        { "x.qmpreset.zip", "x.zip", "x.qmpreset", "x" },
        { "p.zip/x.zip", "p.zip/x.zip", "x.qmpreset", "x" },
        { "x.ZIP", "x.ZIP.zip", "x.ZIP.qmpreset", "x.ZIP" },
        { "Bass.v2", "Bass.v2.zip", "Bass.v2.qmpreset", "Bass.v2" },
        { ".zip", nullptr, nullptr, nullptr },
    };

    for (const auto& c : cases)
    {
        const auto t = Archive::forChosenFile (folder.getChildFile (c.chosen));

        if (c.archive == nullptr)
        {
            EXPECT_FALSE (t.isValid()) << c.chosen;
            continue;
        }

        EXPECT_EQ (t.archive, folder.getChildFile (c.archive)) << c.chosen;
        EXPECT_EQ (t.documentName, c.document) << c.chosen;
        EXPECT_EQ (t.presetName, c.name) << c.chosen;
    }

    EXPECT_FALSE (Archive::forChosenFile (juce::File()).isValid());

    // Saving in place derives the document and preset names from an existing archive's name and
    // leaves its path alone.
    const auto inPlace = Archive::forSaveInPlace (folder.getChildFile ("Bass 1.zip"));
    EXPECT_EQ (inPlace.archive, folder.getChildFile ("Bass 1.zip"));
    EXPECT_EQ (inPlace.documentName, "Bass 1.qmpreset");
    EXPECT_EQ (inPlace.presetName, "Bass 1");
    EXPECT_FALSE (Archive::forSaveInPlace (juce::File()).isValid());

    // Only the last path component counts, its ".zip" must be lower case, and something must stand
    // before it.
    EXPECT_TRUE (Archive::hasArchiveName (juce::File ("/p/Bass 1.zip")));
    EXPECT_TRUE (Archive::hasArchiveName (juce::File ("/p.zip/x.ZIP.zip")));
    for (const char* other : { "/p/x.ZIP", "/p/x.Zip", "/p/x.qmpreset", "/p.zip/x", "/p/.zip", "/p/x.zip.txt" })
        EXPECT_FALSE (Archive::hasArchiveName (juce::File (other))) << other;
}

TEST_F (QmPresetArchiveTest, theOverwriteQuestionCoversOnlyTheArchiveTheChooserDidNotName)
{
    folder.getChildFile ("Bass 1.zip").create();
    folder.getChildFile ("x.qmpreset").replaceWithText ("mine");

    const auto asks = [this] (const char* chosen)
    {
        const auto f = folder.getChildFile (chosen);
        return Archive::needsOverwriteQuestion (Archive::forChosenFile (f), f);
    };

    // "Bass 1" leads to "Bass 1.zip", which exists and is not the name the chooser saw, so nobody
    // has asked about it yet.
    EXPECT_TRUE (asks ("Bass 1"));
    EXPECT_TRUE (asks ("Bass 1.qmpreset"));
    EXPECT_FALSE (asks ("Bass 1.zip"));   // the chooser warned about this one itself
    EXPECT_FALSE (asks ("New"));
    // The document of that name exists, but the file to be written is "x.zip", which does not. The
    // save below creates it, so this question has to come first.
    EXPECT_FALSE (asks ("x.qmpreset"));

    // Saving as the chosen document writes only the archive beside it.
    const auto chosen = folder.getChildFile ("x.qmpreset");
    ASSERT_TRUE (Archive::save (Archive::forChosenFile (chosen), smallState ("old")).wasOk());
    EXPECT_EQ (chosen.loadFileAsString(), "mine");
    EXPECT_TRUE (folder.getChildFile ("x.zip").existsAsFile());
}

TEST_F (QmPresetArchiveTest, aSaveIsOneArchiveWithOneNamedDocument)
{
    // The folder "D" does not exist yet; the save has to make it.
    const auto target = Archive::forChosenFile (folder.getChildFile ("D/Bass 1"));
    const auto state = smallState ("old name");

    // The first round creates the archive and the second replaces it. Both must leave the same
    // listing, with no temporary file beside the archive.
    for (int round = 0; round < 2; ++round)
    {
        ASSERT_TRUE (Archive::save (target, state).wasOk());
        EXPECT_EQ (namesInFolder(), juce::StringArray ({ "D", "D/Bass 1.zip" }));

        const auto entries = entriesOf (target.archive);
        ASSERT_EQ (entries.size(), 1u);
        EXPECT_EQ (entries[0].first, "Bass 1.qmpreset");

        const auto xml = juce::parseXML (entries[0].second);
        ASSERT_NE (xml, nullptr);
        EXPECT_EQ (xml->getTagName(), "QMPELORIN2");
        // The name comes from the target, not from the state, which still says "old name". The
        // last check confirms that the caller's state was not renamed.
        EXPECT_EQ (xml->getStringAttribute ("presetName"), "Bass 1");
        EXPECT_TRUE (entries[0].second.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
        EXPECT_EQ (Archive::readDocumentText (target.archive).value_or (""), entries[0].second);
    }

    EXPECT_EQ (state.getStringAttribute ("presetName"), "old name");
}

TEST_F (QmPresetArchiveTest, aFailedSaveKeepsTheOldArchive)
{
    const auto target = Archive::forChosenFile (folder.getChildFile ("Bass 1"));
    ASSERT_TRUE (Archive::save (target, smallState ("a")).wasOk());
    const auto before = bytesOf (target.archive);

    // Set up only after the first save, which needs a working disk, and in force until the test
    // ends. The listing below also shows that the failed save leaves no partial file.
    const qmtest::FailingFileSystem diskFull (qmtest::FailingFileSystem::Fault::noRoom);
    const auto result = Archive::save (target, smallState ("b"));

    EXPECT_TRUE (result.failed());
    EXPECT_EQ (bytesOf (target.archive), before);
    EXPECT_EQ (namesInFolder(), juce::StringArray ({ "Bass 1.zip" }));
}

TEST_F (QmPresetArchiveTest, readsTheFirstEntryWhateverItsName)
{
    // The preset-like name stands second on purpose: a reader that searched for ".qmpreset" would
    // return "second".
    const auto zip = zipOf ({ { "notes.txt", "first" }, { "p.qmpreset", "second" } });
    EXPECT_EQ (Archive::readDocumentText (zip).value_or (""), "first");
}

TEST_F (QmPresetArchiveTest, inflatedBytesAreCountedWhateverTheArchiveClaims)
{
    // Compresses to a few kB.
    const auto atLimit = juce::String::repeatedString (" ", (int) Archive::maxDocumentBytes);
    const auto overLimit = atLimit + " ";

    // 0 and 10 understate the size and 0xffffffff overstates it. A reader that believed the field
    // would cut off or refuse the fitting document, or let the longer one through.
    for (const juce::uint32 claimed : { 0u, 10u, 0xffffffffu })
    {
        auto fits = zipOf ({ { "a.qmpreset", atLimit } });
        auto bomb = zipOf ({ { "a.qmpreset", overLimit } });
        // Both archives are tiny and differ by one space of content, so only counting the inflated
        // bytes can tell them apart.
        ASSERT_LT (bomb.getSize(), 100000u);
        claimUncompressedSize (fits, claimed);
        claimUncompressedSize (bomb, claimed);

        EXPECT_EQ (Archive::readDocumentText (fits).value_or ("").length(), atLimit.length()) << claimed;
        EXPECT_FALSE (Archive::readDocumentText (bomb).has_value()) << claimed;
    }
}

//==============================================================================
namespace
{
using Proc = Qmpelorin2AudioProcessor;
namespace ix = QmParamIndex;

// The two values of each setting lie far apart compared with the tolerance in holds(), and none is
// 0, so a value that was not restored or not read at all shows up.
struct Setting { int index; float first; float second; };
const Setting settings[] = {
    { ix::seq_velo, 0.3f, 0.8f },
    { ix::fx_tp, 5.0f, -7.0f },
    { ix::mod_macro1, 0.75f, 0.125f },
};

// The pointer to member selects the column, so one function applies either set: &Setting::first
// gives 0.3, 5 and 0.75.
void apply (Proc& p, float Setting::*which)
{
    for (const auto& s : settings)
        p.setValueToValueTree (s.index, s.*which);
}

// Whether every setting holds the value `which` gave it.
bool holds (Proc& p, float Setting::*which)
{
    for (const auto& s : settings)
    {
        float v = 0.0f;
        p.getValueFromValueTree (v, s.index);

        // A small tolerance, since the values may have passed through text and back as floats.
        if (std::abs (v - s.*which) > 1.0e-6f)
            return false;
    }

    return true;
}
} // namespace

TEST_F (QmPresetArchiveTest, aSavedStateLoadsBackIntoTheProcessor)
{
    Proc p;
    apply (p, &Setting::first);
    p.presetNameValue = "before";

    const auto target = Archive::forChosenFile (folder.getChildFile ("Bass 1"));
    ASSERT_TRUE (Archive::save (target, p.getXmlStateForSaveingPreset()).wasOk());
    EXPECT_EQ (p.presetNameValue.toString(), "before");   // the caller sets it once the save succeeded

    // Moves every setting away from the saved values; otherwise the checks would pass even if
    // load() did nothing.
    apply (p, &Setting::second);
    ASSERT_TRUE (Archive::load (target.archive, p));

    EXPECT_TRUE (holds (p, &Setting::first));
    EXPECT_EQ (p.presetNameValue.toString(), "Bass 1");

    // A state without a name shows the placeholder.
    auto unnamed = p.getXmlStateForSaveingPreset();
    unnamed.removeAttribute ("presetName");
    const auto unnamedFile = folder.getChildFile ("unnamed.zip");
    // The data and the size come from two separate builds, which agree because text, name and time
    // stamp are the same. The temporaries live until the call has returned.
    unnamedFile.replaceWithData (zipOf ({ { "u.qmpreset", unnamed.toString() } }).getData(),
                                 zipOf ({ { "u.qmpreset", unnamed.toString() } }).getSize());
    ASSERT_TRUE (Archive::load (unnamedFile, p));
    EXPECT_EQ (p.presetNameValue.toString(), "--------");
}

TEST_F (QmPresetArchiveTest, refusedFilesChangeNothing)
{
    Proc p;
    apply (p, &Setting::first);
    // The literal text presetName="current" is looked for in the saved state further down, so this
    // name and that replacement belong together.
    p.presetNameValue = "current";

    const auto good = p.getXmlStateForSaveingPreset().toString();
    juce::MemoryBlock randomBytes (5000);
    // A fixed seed gives the same bytes on each run.
    juce::Random random (7);
    random.fillBitsRandomly (randomBytes.getData(), randomBytes.getSize());

    // Comments after the root element are still well-formed XML, so length is the point of this
    // case: 8 characters times 600000 add 4,800,000 bytes, while the archive claims 1000.
    auto bomb = zipOf ({ { "a.qmpreset", good + juce::String::repeatedString ("<!-- -->", 600000) } });
    claimUncompressedSize (bomb, 1000);

    // "café" in Latin-1.
    auto latin1 = utf8 (good.replace ("presetName=\"current\"", "presetName=\"cafe\""));
    auto* first = static_cast<char*> (latin1.getData());
    const juce::String cafe ("cafe\"");
    // Index 3 of the match is the "e", replaced by the single byte 0xe9. A quote follows it, which
    // cannot continue a UTF-8 sequence, so the text is invalid as UTF-8. The search has to find
    // its match, since the result is written through directly.
    std::search (first, first + latin1.getSize(), cafe.toRawUTF8(), cafe.toRawUTF8() + 5)[3] = (char) 0xe9;

    struct Case { const char* what; juce::MemoryBlock bytes; };
    const Case cases[] = {
        { "foreign root", zipOf ({ { "a.qmpreset", "<OTHERPLUGIN presetName=\"x\" seq_velo=\"0.1\"/>" } }) },
        { "empty archive", zipOf ({}) },
        { "text named .zip", utf8 (good) },
        { "random bytes", randomBytes },
        { "empty file", {} },
        { "inflates past the limit", bomb },
        { "truncated XML", zipOf ({ { "a.qmpreset", good.substring (0, good.length() / 2) } }) },
        { "document type", zipOf ({ { "a.qmpreset", "<!DOCTYPE QMPELORIN2 []>" + good } }) },
        { "not UTF-8", zipOfBytes ({ { "a.qmpreset", latin1 } }) },
    };

    for (const auto& c : cases)
    {
        const auto f = folder.getChildFile ("bad.zip");
        // The file is emptied first and the bytes appended, because replaceWithData() deletes the
        // file when given no bytes, and the "empty file" case needs a file that exists.
        f.replaceWithText ({});
        f.appendData (c.bytes.getData(), c.bytes.getSize());

        EXPECT_FALSE (Archive::load (f, p)) << c.what;

        // The processor is shared by all cases, so even a partly applied document would be
        // noticed, here and in the cases that follow.
        EXPECT_TRUE (holds (p, &Setting::first)) << c.what;
        EXPECT_EQ (p.presetNameValue.toString(), "current") << c.what;
    }

    EXPECT_FALSE (Archive::load (folder.getChildFile ("missing.zip"), p));
}

TEST_F (QmPresetArchiveTest, theLargestStateFitsWellWithinTheLimits)
{
    Proc p;

    // Visits 6 times 12, that is 72, combinations of mode and snapshot and sets the other
    // parameters to the top of their range in each, to make the saved state as large as it gets
    // here.
    for (int mode = 0; mode < 6; ++mode)
    {
        p.setValueToValueTree (ix::seq_mode, (float) mode);
        for (int snap = 0; snap < 12; ++snap)
        {
            p.setValueToValueTree (ix::snapshot_snap, (float) snap);
            // The two selectors are left out, as setting them to their maximum would leave the
            // combination the outer loops have just chosen.
            for (int i = 0; i < QmParamBase::numParams; ++i)
                if (i != ix::seq_mode && i != ix::snapshot_snap)
                    p.setValueToValueTree (i, p.paramProfile.getValRange (i).getRange().getEnd());
        }
    }

    const auto target = Archive::forChosenFile (folder.getChildFile ("full"));
    ASSERT_TRUE (Archive::save (target, p.getXmlStateForSaveingPreset()).wasOk());

    const auto text = Archive::readDocumentText (target.archive);
    ASSERT_TRUE (text.has_value());
    // Multiplying by 4 demands a reserve: the document may use less than a quarter of its limit,
    // and the archive below likewise.
    EXPECT_LT (text->getNumBytesAsUTF8() * 4, (size_t) Archive::maxDocumentBytes);
    EXPECT_LT (target.archive.getSize() * 4, Archive::maxArchiveBytes);
    EXPECT_TRUE (Archive::load (target.archive, p));
}
