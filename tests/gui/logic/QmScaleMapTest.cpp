/*
 * Checks the scale map editor's logic: the map's text form, clicks on cells, cell geometry and
 * black key shading. A map holds one entry for each of 12 degrees, from -1 for a dropped degree to
 * 12. The grid therefore has 12 columns and 13 rows, and the entry is the row selected in its
 * column.
 */
#include "gui/logic/QmScaleMap.h"

#include <gtest/gtest.h>

namespace
{
using Map = QmScaleMap::Map;
using P = juce::Point<double>;
} // namespace

TEST (QmScaleMap, writesAndReadsTheMapText)
{
    EXPECT_EQ (QmScaleMap::toText (QmScaleMap::identity()), "SCALE:0 1 2 3 4 5 6 7 8 9 10 11");
    EXPECT_EQ (QmScaleMap::toText ({ -1, 2, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12 }), "SCALE:-1 2 2 3 4 5 6 7 8 9 10 12");
    // Entries are limited to -1..12 when written, and when read as well, so 99 comes back as 12.
    EXPECT_EQ (QmScaleMap::toText ({ -7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 40 }), "SCALE:-1 0 0 0 0 0 0 0 0 0 0 12");

    const auto read = QmScaleMap::fromText ("SCALE:0 1 2 3 4 5 6 7 8 9 10 99");
    // Stops here if reading failed, because the next line dereferences the optional.
    ASSERT_TRUE (read.has_value());
    EXPECT_EQ ((*read)[11], 12);
    EXPECT_EQ ((*QmScaleMap::fromText ("SCALE:-5 1 2 3 4 5 6 7 8 9 10 11"))[0], -1);

    const Map written { 0, -1, 2, 12, 4, 5, 6, 7, 8, 9, 10, 11 };
    EXPECT_EQ (QmScaleMap::fromText (QmScaleMap::toText (written)), written);

    // What the effect refuses, the editor does not show either.
    for (const char* refused : { "SCALE:1 2", "", "SCALE:", "SCALE:0 1 2 3 4 5 6 7 8 9 10 x",
                                 "SCALE:0 1 2 3 4 5 6 7 8 9 10 11 12" })
        EXPECT_FALSE (QmScaleMap::fromText (refused).has_value()) << refused;
}

TEST (QmScaleMap, aClickOnTheSelectedCellDropsTheDegreeAndAgainSelectsIt)
{
    int entry = 4;
    // Clicking the row already selected gives -1; clicking another row selects that row.
    entry = QmScaleMap::clicked (entry, 4);
    EXPECT_EQ (entry, -1);
    entry = QmScaleMap::clicked (entry, 4);
    EXPECT_EQ (entry, 4);
    EXPECT_EQ (QmScaleMap::clicked (4, 12), 12);
}

TEST (QmScaleMap, cellsAndHits)
{
    // 122 × 132: cells 10 × 10, from (1, 1); row 0 at the bottom.
    const auto topLeft = QmScaleMap::cellBounds (122, 132, 0, 12);
    EXPECT_EQ (topLeft.getPosition(), P (1.0, 1.0));
    EXPECT_NEAR (topLeft.getWidth(), 10.0, 1e-6);
    EXPECT_NEAR (topLeft.getHeight(), 10.0, 1e-6);
    EXPECT_NEAR (QmScaleMap::cellBounds (122, 132, 0, 0).getY(), 121.0, 1e-6);
    EXPECT_NEAR (QmScaleMap::cellBounds (122, 132, 11, 0).getRight(), 121.0, 1e-6);

    struct Case { P at; int column, row; };
    // For (60, 60), (60 - 1) / 10 gives column 5 and the fifth row below the top one, which is 12
    // - 5 = 7.
    const Case hits[] = {
        { { 1.0, 1.0 }, 0, 12 },        // left and top edges belong to the cell
        { { 5.0, 125.0 }, 0, 0 },
        { { 60.0, 60.0 }, 5, 7 },
        { { 115.0, 30.0 }, 11, 10 },
    };

    for (const auto& c : hits)
    {
        const auto cell = QmScaleMap::cellAt (122, 132, c.at);
        ASSERT_TRUE (cell.has_value()) << c.at.toString();
        EXPECT_EQ (cell->column, c.column) << c.at.toString();
        EXPECT_EQ (cell->row, c.row) << c.at.toString();
    }

    // These points lie in the border, just outside the cells' span of 1..121 by 1..131.
    for (const auto miss : { P (121.5, 50.0), P (0.5, 50.0), P (50.0, 0.5), P (50.0, 131.5) })
        EXPECT_FALSE (QmScaleMap::cellAt (122, 132, miss).has_value()) << miss.toString();

    // An editor too small for cells has none to hit.
    EXPECT_FALSE (QmScaleMap::cellAt (2, 132, P (1.0, 5.0)).has_value());
    EXPECT_TRUE (QmScaleMap::cellBounds (1, 1, 0, 0).isEmpty());
}

TEST (QmScaleMap, blackKeyCellsFollowTheRoot)
{
    // Root C: rows and columns 1, 3, 6, 8, 10 are black; row 12 is C again.
    EXPECT_TRUE (QmScaleMap::isBlackKeyCell (0, 1, 3));
    EXPECT_FALSE (QmScaleMap::isBlackKeyCell (0, 1, 2));
    EXPECT_FALSE (QmScaleMap::isBlackKeyCell (0, 1, 12));
    EXPECT_FALSE (QmScaleMap::isBlackKeyCell (0, 0, 1));

    // Root C#: degree 0 stands for C#, degree 1 for D.
    EXPECT_TRUE (QmScaleMap::isBlackKeyCell (1, 0, 12));
    EXPECT_FALSE (QmScaleMap::isBlackKeyCell (1, 1, 0));
    EXPECT_TRUE (QmScaleMap::isBlackKeyCell (1, 2, 5));

    int shaded = 0;
    for (int c = 0; c < 12; ++c)
        for (int r = 0; r < 13; ++r)
            shaded += QmScaleMap::isBlackKeyCell (0, c, r) ? 1 : 0;
    // Five black columns times five black rows; row 12 adds none, being a white C.
    EXPECT_EQ (shaded, 25);
}
