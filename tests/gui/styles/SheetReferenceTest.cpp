// The reference files of the contact sheets: a damaged cells file is not taken for a missing
// picture but said as what is wrong with it and on which line; the first line names the test
// that writes the sheet, and the families a test must write are those whose references name
// it.
#include "ContactSheet.h"
#include "PngCheck.h"
#include "SheetFamilies.h"
#include "SheetReference.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <cstring>
#include <functional>

namespace
{
// A 40 x 30 picture with two cells, 10 x 10 at 1x and 20 x 20 at 2x.
qmtest::SheetReference twoCells()
{
    qmtest::SheetReference r;
    r.picture = juce::Image (juce::Image::RGB, 40, 30, true);
    juce::Graphics (r.picture).fillAll (juce::Colours::teal);
    r.writer = "Sheets.drawTwoCells";
    r.places = { { "Row / first", { 0, 0, 10, 10 }, { 12, 0, 20, 20 } }, { "Row / second", { 0, 12, 10, 10 }, { 12, 8, 20, 20 } } };
    return r;
}

struct Damage
{
    const char* what;
    const char* cells;   // the cells file's text (nullptr: no cells file)
    bool withPicture;    // a readable picture beside it
    const char* message; // a part of the damage said
};

std::ostream& operator<< (std::ostream& os, const Damage& d)
{
    return os << d.what;
}

class DamagedReference : public ::testing::TestWithParam<Damage>
{
};

TEST (SheetReference, aReferenceReadsBackAsWrittenWithItsWriter)
{
    const qmtest::TempFolder folder;
    const auto written = twoCells();
    ASSERT_TRUE (written.save ("cells", folder.dir()));
    EXPECT_TRUE (folder.dir().getChildFile ("cells.cells.txt").loadFileAsString().startsWith ("# written by Sheets.drawTwoCells\n"));

    const auto read = qmtest::SheetReference::load ("cells", folder.dir());
    EXPECT_EQ (read.damage, juce::String());
    ASSERT_TRUE (read.picture.isValid());
    EXPECT_EQ (read.writer, written.writer);
    EXPECT_EQ (read.placesText(), written.placesText());
    EXPECT_EQ (qmtest::SheetReference::writers (folder.dir()), (std::map<juce::String, juce::String> { { "cells", written.writer } }));

    // Saved again with the same pixels and another writer: the picture's file is left as it was.
    const auto picture = folder.dir().getChildFile ("cells.png");
    const juce::Time longAgo (2001, 0, 1, 0, 0);
    picture.setLastModificationTime (longAgo);
    auto renamed = written;
    renamed.writer = "Sheets.drawnElsewhere";
    ASSERT_TRUE (renamed.save ("cells", folder.dir()));
    EXPECT_EQ (picture.getLastModificationTime().toISO8601 (true), longAgo.toISO8601 (true)) << "the picture was written again";
    EXPECT_EQ (qmtest::SheetReference::load ("cells", folder.dir()).writer, "Sheets.drawnElsewhere");
}

TEST (SheetReference, noFilesIsNoReferenceAndNoDamage)
{
    const qmtest::TempFolder folder;
    const auto read = qmtest::SheetReference::load ("none", folder.dir());
    EXPECT_FALSE (read.picture.isValid());
    EXPECT_EQ (read.damage, juce::String());
}

TEST_P (DamagedReference, isSaidWithWhatIsWrong)
{
    const auto& c = GetParam();
    const qmtest::TempFolder folder;

    if (c.withPicture)
    {
        auto r = twoCells();
        ASSERT_TRUE (r.save ("family", folder.dir()));
    }
    else
        folder.dir().getChildFile ("family.png").replaceWithText ("not a picture");

    const auto cells = folder.dir().getChildFile ("family.cells.txt");

    if (c.cells != nullptr)
        cells.replaceWithText (c.cells);
    else
        cells.deleteFile();

    const auto read = qmtest::SheetReference::load ("family", folder.dir());
    EXPECT_FALSE (read.picture.isValid());
    EXPECT_TRUE (read.damage.contains (c.message)) << "said: " << read.damage;
}

const Damage damages[] {
    { "noWriter", "0 0 10 10 12 0 20 20\tRow / first\n", true, "family.cells.txt does not name the test that writes it" },
    { "sevenNumbers", "# written by T.t\n0 0 10 10 12 0 20\tRow / first\n", true,
      "family.cells.txt line 2: 7 numbers before the tab, not 8 (x y w h at 1x, then at 2x) or 4 (at 1x only)" },
    { "oneScaleOutside", "# written by T.t\n0 0 10 10 12 0 20 20\tRow / first\n35 0 10 10\tRow / second\n", true,
      "line 3: the 1x box 35 0 10 10 of \"Row / second\" lies outside" },
    { "notANumber", "# written by T.t\n0 0 1O 10 12 0 20 20\tRow / first\n", true, "line 2: \"1O\" is not a whole number" },
    { "noTab", "# written by T.t\n0 0 10 10 12 0 20 20 Row / first\n", true, "line 2: no tab between the numbers and the cell's name" },
    { "noName", "# written by T.t\n0 0 10 10 12 0 20 20\t\n", true, "line 2: no cell name after the tab" },
    { "outside", "# written by T.t\n0 0 10 10 30 20 20 20\tRow / first\n", true,
      "line 2: the 2x box 30 20 20 20 of \"Row / first\" lies outside the picture's 40 x 30 pixels" },
    { "noSize", "# written by T.t\n0 0 0 10 12 0 20 20\tRow / first\n", true, "line 2: the 1x box 0 0 0 10 of \"Row / first\" has no size" },
    { "repeated", "# written by T.t\n0 0 10 10 12 0 20 20\tRow / first\n\n0 12 10 10 12 8 20 20\tRow / first\n", true,
      "line 4: the cell \"Row / first\" again (first on line 2)" },
    { "writerNotFirst", "0 0 10 10 12 0 20 20\tRow / first\n# written by T.t\n", true, "line 2: \"# written by T.t\" where only the first line" },
    { "noCellsFile", nullptr, true, "no family.cells.txt beside family.png" },
    { "unreadablePicture", "# written by T.t\n0 0 10 10 12 0 20 20\tRow / first\n", false, "family.png cannot be read as a picture (13 bytes)" },
};

INSTANTIATE_TEST_SUITE_P (CellsFiles, DamagedReference, ::testing::ValuesIn (damages),
                          [] (const auto& info) { return std::string (info.param.what); });

// A damaged picture file is said as what is wrong with it, before the framework's decoder sees
// it (which some damage takes down with the whole test process): each case changes a copy of a
// whole reference in a temporary folder.
struct PictureDamage
{
    const char* what;
    std::function<void (juce::MemoryBlock&)> damage;
    const char* message;
};

std::ostream& operator<< (std::ostream& os, const PictureDamage& d)
{
    return os << d.what;
}

// Where the first chunk of the type begins (its length field) in a PNG file's bytes.
size_t chunkAt (const juce::MemoryBlock& png, const char* type)
{
    const auto* b = static_cast<const juce::uint8*> (png.getData());

    for (size_t at = 8; at + 12 <= png.getSize();)
    {
        if (std::memcmp (b + at + 4, type, 4) == 0)
            return at;

        at += 12 + ((size_t) b[at] << 24 | (size_t) b[at + 1] << 16 | (size_t) b[at + 2] << 8 | b[at + 3]);
    }

    ADD_FAILURE() << "no " << type << " chunk";
    return 0;
}

size_t chunkLength (const juce::MemoryBlock& png, size_t at)
{
    const auto* b = static_cast<const juce::uint8*> (png.getData());
    return (size_t) b[at] << 24 | (size_t) b[at + 1] << 16 | (size_t) b[at + 2] << 8 | b[at + 3];
}

// Writes the chunk's CRC to match its bytes again, as a change made on purpose would.
void resum (juce::MemoryBlock& png, size_t at)
{
    auto* b = static_cast<juce::uint8*> (png.getData());
    const auto length = chunkLength (png, at);
    const auto crc = (juce::uint32) crc32 (crc32 (0L, Z_NULL, 0), b + at + 4, (uInt) (4 + length));

    for (int i = 0; i < 4; ++i)
        b[at + 8 + length + (size_t) i] = (juce::uint8) (crc >> (24 - 8 * i));
}

// Gives the (one) IDAT chunk other data, its length and CRC made to add up, as a faulty writer
// would.
void rewrite (juce::MemoryBlock& png, const std::function<void (std::vector<juce::uint8>&)>& change)
{
    const auto at = chunkAt (png, "IDAT");
    const auto length = chunkLength (png, at);
    const auto* b = static_cast<const juce::uint8*> (png.getData());
    std::vector<juce::uint8> data (b + at + 8, b + at + 8 + length);
    change (data);

    juce::MemoryBlock out (b, at);
    const auto size = (juce::uint32) data.size();
    const juce::uint8 header[] { (juce::uint8) (size >> 24), (juce::uint8) (size >> 16), (juce::uint8) (size >> 8),
                                 (juce::uint8) size, 'I', 'D', 'A', 'T' };
    out.append (header, sizeof (header));
    out.append (data.data(), data.size());
    out.append ("crc.", 4);
    out.append (b + at + 12 + length, png.getSize() - (at + 12 + length));
    png = out;
    resum (png, at);
}

// The same with the image data inflated, changed, and deflated again.
void repack (juce::MemoryBlock& png, const std::function<void (std::vector<juce::uint8>&)>& change)
{
    rewrite (png,
             [&] (std::vector<juce::uint8>& data)
             {
                 std::vector<juce::uint8> rows (1 << 16);
                 auto size = (uLongf) rows.size();
                 ASSERT_EQ (uncompress (rows.data(), &size, data.data(), (uLong) data.size()), Z_OK);
                 rows.resize (size);
                 change (rows);

                 data.resize (compressBound ((uLong) rows.size()));
                 auto packed = (uLongf) data.size();
                 ASSERT_EQ (compress (data.data(), &packed, rows.data(), (uLong) rows.size()), Z_OK);
                 data.resize (packed);
             });
}

void cutTo (juce::MemoryBlock& png, size_t size)
{
    png.setSize (size);
}

void flip (juce::MemoryBlock& png, size_t at)
{
    static_cast<juce::uint8*> (png.getData())[at] ^= 0x10;
}

class DamagedPicture : public ::testing::TestWithParam<PictureDamage>
{
};

TEST_P (DamagedPicture, isSaidWithWhatIsWrongAndNeverDecoded)
{
    const qmtest::TempFolder folder;
    auto whole = twoCells();
    // Something to compress beyond one colour.
    juce::Graphics (whole.picture).setColour (juce::Colours::orange);
    juce::Graphics (whole.picture).fillEllipse (5.0f, 3.0f, 27.0f, 22.0f);
    ASSERT_TRUE (whole.save ("family", folder.dir()));

    const auto file = folder.dir().getChildFile ("family.png");
    juce::MemoryBlock png;
    ASSERT_TRUE (file.loadFileAsData (png));
    ASSERT_EQ (qmtest::PngCheck::damageOf (png), juce::String()) << "the whole picture";
    GetParam().damage (png);
    ASSERT_TRUE (file.replaceWithData (png.getData(), png.getSize()));

    const auto read = qmtest::SheetReference::load ("family", folder.dir());
    EXPECT_FALSE (read.picture.isValid());
    EXPECT_TRUE (read.damage.startsWith ("family.png cannot be read as a picture (" + juce::String ((int) png.getSize()) + " bytes): "))
        << "said: " << read.damage;
    EXPECT_TRUE (read.damage.contains (GetParam().message)) << "said: " << read.damage;

    // Saving over it writes a whole picture, the damaged one never decoded.
    ASSERT_TRUE (whole.save ("family", folder.dir()));
    EXPECT_EQ (qmtest::SheetReference::load ("family", folder.dir()).damage, juce::String());
}

const PictureDamage pictureDamages[] {
    { "cutInTheSignature", [] (auto& png) { cutTo (png, 5); }, "cut short: 5 bytes, fewer than the PNG signature's 8" },
    { "cutAfterTheSignature", [] (auto& png) { cutTo (png, 8); }, "cut short: nothing after the PNG signature" },
    { "cutInTheHeader", [] (auto& png) { cutTo (png, 20); }, "cut short: chunk 1 (IHDR) at byte 8 takes 25 bytes" },
    { "cutInTheImageData", [] (auto& png) { cutTo (png, chunkAt (png, "IDAT") + 30); }, "(IDAT) at byte" },
    { "cutBeforeTheEnd", [] (auto& png) { cutTo (png, png.getSize() - 12); }, "(IDAT) without an IEND chunk" },
    { "lastByteCut", [] (auto& png) { cutTo (png, png.getSize() - 1); },
      "cut short: 11 bytes at byte" },
    { "signatureChanged", [] (auto& png) { flip (png, 2); }, "it does not begin with the PNG signature" },
    { "widthChanged", [] (auto& png) { flip (png, 8 + 8 + 3); }, "chunk 1 (IHDR) at byte 8: its CRC is 0x" },
    { "imageDataChanged", [] (auto& png) { flip (png, chunkAt (png, "IDAT") + 8 + 20); }, "(IDAT) at byte" },
    { "crcChanged", [] (auto& png) { flip (png, chunkAt (png, "IDAT") + 8 + chunkLength (png, chunkAt (png, "IDAT")) + 1); },
      ": its CRC is 0x" },
    { "endChanged", [] (auto& png) { flip (png, png.getSize() - 1); }, "(IEND) at byte" },
    { "endNamedWrongly", [] (auto& png) { static_cast<juce::uint8*> (png.getData())[png.getSize() - 5] = '!'; },
      "has no chunk type (bytes 49 45 4e 21)" },
    { "byteAfterTheEnd", [] (auto& png) { png.append ("x", 1); }, "1 byte after the IEND chunk" },
    // Changes whose chunks still add up: what IHDR says and what the image data holds.
    { "heightChangedAndResummed",
      [] (auto& png)
      {
          static_cast<juce::uint8*> (png.getData())[8 + 8 + 7] = 31;
          resum (png, 8);
      },
      "its image data inflates to 3630 bytes, not the 3751 bytes that IHDR's 40 x 31 pixels need" },
    { "imageDataChangedAndResummed",
      [] (auto& png)
      {
          const auto at = chunkAt (png, "IDAT");
          flip (png, at + 8 + chunkLength (png, at) - 1);
          resum (png, at);
      },
      "its image data does not inflate (zlib: incorrect data check)" },
    { "filterChangedAndRepacked", [] (auto& png) { repack (png, [] (auto& rows) { rows[2 * (1 + 40 * 3)] = 7; }); },
      "row 3 of its image data has filter 7, not 0 to 4" },
    { "rowsAddedAndRepacked", [] (auto& png) { repack (png, [] (auto& rows) { rows.resize (rows.size() + 121); }); },
      "its image data inflates to more than the 3630 bytes IHDR gives" },
    { "bytesAfterTheImageData", [] (auto& png) { rewrite (png, [] (auto& data) { data.insert (data.end(), { 1, 2, 3 }); }); },
      "its IDAT chunks hold bytes after the end of the compressed image data" },
    { "imageDataCutAndResummed", [] (auto& png) { rewrite (png, [] (auto& data) { data.resize (data.size() - 30); }); },
      "its image data ends before its compressed stream does" },
    { "colourTypeChangedAndResummed",
      [] (auto& png)
      {
          static_cast<juce::uint8*> (png.getData())[8 + 8 + 9] = 5;
          resum (png, 8);
      },
      "IHDR gives colour type 5, which PNG does not have" },
};

INSTANTIATE_TEST_SUITE_P (PictureFiles, DamagedPicture, ::testing::ValuesIn (pictureDamages),
                          [] (const auto& info) { return std::string (info.param.what); });

// A cell drawn at 1x alone is kept so (four numbers in its line) and compared at 1x; a sheet
// compared with a reference in a folder of the test's own says a damaged picture as such.
TEST (ContactSheet, aCellDrawnAtOneScaleIsKeptAndComparedAtThatScale)
{
    if (qmtest::SheetReference::redrawing())
        GTEST_SKIP() << "a run that redraws the references writes instead of comparing: this tests the comparison";

    const qmtest::TempFolder folder;
    const auto shot = [] (juce::Colour colour, int scale)
    {
        qmtest::ContactSheet::Shot s { juce::Image (juce::Image::RGB, 20 * scale, 10 * scale, true), {}, {} };
        juce::Graphics (s.picture).fillAll (colour);
        return s;
    };

    qmtest::ContactSheet sheet ("one-scale");
    sheet.section ("Row");
    sheet.add ("plain", shot (juce::Colours::teal, 1));
    EXPECT_TRUE (sheet.everyCellDrawsScalesAndFits());
    EXPECT_FALSE (sheet.picture ("plain", {}, 2).isValid());
    ASSERT_TRUE (sheet.asReference().save ("one-scale", folder.dir()));
    EXPECT_TRUE (folder.dir().getChildFile ("one-scale.cells.txt").loadFileAsString().endsWith ("\n12 50 20 10\tRow / plain\n"));
    EXPECT_TRUE (sheet.matchesReference (folder.dir()));

    qmtest::ContactSheet changed ("one-scale");
    changed.section ("Row");
    changed.add ("plain", shot (juce::Colours::orange, 1));
    EXPECT_TRUE (juce::String (changed.matchesReference (folder.dir()).message())
                     .contains ("\"Row / plain\" at 1x: 200 of its 20 x 10 pixels differ"));

    qmtest::ContactSheet bothScales ("one-scale");
    bothScales.section ("Row");
    bothScales.add ("plain", shot (juce::Colours::teal, 1), shot (juce::Colours::teal, 2));
    EXPECT_TRUE (juce::String (bothScales.matchesReference (folder.dir()).message())
                     .contains ("\"Row / plain\": drawn at 1x and 2x, at 1x only in the reference"));

    // Cut short: the sheet's own test fails, saying so, and the process goes on.
    const auto picture = folder.dir().getChildFile ("one-scale.png");
    juce::MemoryBlock png;
    ASSERT_TRUE (picture.loadFileAsData (png));
    ASSERT_TRUE (picture.replaceWithData (png.getData(), png.getSize() - 20));
    const juce::String said = sheet.matchesReference (folder.dir()).message();
    EXPECT_TRUE (said.contains ("one-scale: the reference is damaged: one-scale.png cannot be read as a picture ("
                                + juce::String ((int) png.getSize() - 20) + " bytes): cut short: "))
        << said;
}

TEST (SheetReference, cellsWithoutTheirPictureAreSaid)
{
    const qmtest::TempFolder folder;
    folder.dir().getChildFile ("family.cells.txt").replaceWithText ("# written by T.t\n");
    EXPECT_EQ (qmtest::SheetReference::load ("family", folder.dir()).damage, "family.cells.txt is there, but not family.png");
}

// The families a test must write are those whose references name it; those it compared are
// not missing, nor are other tests' families.
TEST (SheetFamilies, aTestMissesTheFamiliesNamedAfterItThatItDidNotCompare)
{
    const std::map<juce::String, juce::String> writers { { "buttons", "Styles.buttons" },
                                                         { "knobs", "Styles.knobs" },
                                                         { "editor-modes", "Editor/EditorPictures.look/Modes" },
                                                         { "knobs-small", "Styles.knobs" } };
    const auto missing = [&] (const char* test, const juce::StringArray& compared)
    { return qmtest::SheetFamilies::missing (test, compared, writers).joinIntoString (", ").toStdString(); };

    EXPECT_EQ (missing ("Styles.knobs", {}), "knobs, knobs-small");
    EXPECT_EQ (missing ("Styles.knobs", { "knobs" }), "knobs-small");
    EXPECT_EQ (missing ("Styles.knobs", { "knobs-small", "knobs", "buttons" }), "");
    EXPECT_EQ (missing ("Editor/EditorPictures.look/Modes", { "knobs" }), "editor-modes");
    EXPECT_EQ (missing ("Editor/EditorPictures.look/Mode", {}), "");

    // And every test of this run is held to its list as it ends.
    EXPECT_TRUE (qmtest::SheetFamilies::installed());
}

// A difference is said as lying in the topmost component that holds it: a window over a panel,
// not the panel under it; a child of the window, not the window, when the child holds it.
TEST (SheetParts, aDifferenceIsInTheTopmostComponentThatHoldsIt)
{
    juce::Component root, panel, window, label;
    juce::Label text ("name", "Prob 50%");
    root.setSize (200, 100);
    panel.setBounds (0, 0, 200, 100);
    window.setBounds (50, 20, 100, 60);
    text.setBounds (10, 10, 80, 20);
    root.addAndMakeVisible (panel);
    root.addAndMakeVisible (window);
    window.addAndMakeVisible (text);
    panel.addChildComponent (label); // hidden: never named
    label.setBounds (0, 0, 200, 100);

    // The picture shows root's area from 40, 10 on.
    const auto parts = qmtest::ContactSheet::partsOf (root, { 40, 10, 160, 90 });
    ASSERT_EQ (parts.size(), 4u);
    EXPECT_EQ (parts[3].name.toStdString(), "juce::Component > juce::Label \"name\"");
    EXPECT_EQ (parts[3].area, juce::Rectangle<int> (20, 20, 80, 20));

    EXPECT_EQ (qmtest::ContactSheet::partHolding (parts, { 25, 25, 10, 10 }).toStdString(), ", in juce::Component > juce::Label \"name\" at 20, 20 (80 x 20)");
    EXPECT_EQ (qmtest::ContactSheet::partHolding (parts, { 15, 15, 10, 10 }).toStdString(), ", in juce::Component at 10, 10 (100 x 60)");
    EXPECT_EQ (qmtest::ContactSheet::partHolding (parts, { 0, 0, 5, 5 }).toStdString(), ", in juce::Component at 0, 0 (160 x 90)");
    EXPECT_EQ (qmtest::ContactSheet::partHolding (parts, { 0, 0, 200, 5 }).toStdString(), "");
}
} // namespace
