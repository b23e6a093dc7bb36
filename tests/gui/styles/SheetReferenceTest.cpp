// The reference files of the contact sheets: a damaged cells file is not taken for a missing
// picture but said as what is wrong with it and on which line; the first line names the test
// that writes the sheet, and the families a test must write are those whose references name
// it.
#include "ContactSheet.h"
#include "SheetFamilies.h"
#include "SheetReference.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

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
      "family.cells.txt line 2: 7 numbers before the tab, not 8" },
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
