/*
 * Holds the geometry, click rule and text form of the note map editor. Drawing and hit testing
 * share cellBounds, so a click lands on the cell that is seen there. Text conversion is left to
 * the effect's own data functions, which keeps both sides reading a map alike.
 */
#include "gui/logic/QmScaleMap.h"

#include <numeric>

namespace
{
    bool isBlackPitchClass (int pitchClass) noexcept
    {
        constexpr bool black[12] = { false, true, false, true, false, false, true, false, true, false, true, false };
        return black[((pitchClass % 12) + 12) % 12];
    }

    // Cell sizes: the grid spans the editor less 1 unit on each side.
    double cellWidth (double width) noexcept   { return width > 2.0 ? (width - 2.0) * 0.0833333333 : 0.0; }
    // The factors are 1/12 and 1/13, for the columns and rows. Sizes of 2 or less give 0, which
    // callers treat as no cells.
    double cellHeight (double height) noexcept { return height > 2.0 ? (height - 2.0) * 0.07692307692 : 0.0; }
}

QmScaleMap::Map QmScaleMap::identity() noexcept
{
    Map map {};
    std::iota (map.begin(), map.end(), 0);
    return map;
}

juce::String QmScaleMap::toText (const Map& map)
{
    return MidiFxScaleData::toScaleString (map);
}

std::optional<QmScaleMap::Map> QmScaleMap::fromText (const juce::String& text)
{
    Map map {};

    // A refused text gives no map at all, so a partly filled one cannot get out.
    if (! MidiFxScaleData::parseScaleString (text, map))
        return std::nullopt;

    return map;
}

int QmScaleMap::clicked (int entry, int row) noexcept
{
    return entry == row ? -1 : row;
}

juce::Rectangle<double> QmScaleMap::cellBounds (double width, double height, int column, int row) noexcept
{
    const double w = cellWidth (width);
    const double h = cellHeight (height);

    if (w <= 0.0 || h <= 0.0 || column < 0 || column >= numColumns || row < 0 || row >= numRows)
        return {};

    // Rows count upwards but y grows downwards. At height 132 a cell is about 10 high, so row 12
    // starts at 1 and row 0 at about 121.
    return { 1.0 + column * w, 1.0 + (numRows - 1 - row) * h, w, h };
}

std::optional<QmScaleMap::Cell> QmScaleMap::cellAt (double width, double height, juce::Point<double> position) noexcept
{
    if (cellWidth (width) <= 0.0 || cellHeight (height) <= 0.0)
        return std::nullopt;

    // The first column whose right edge is at or right of the point.
    int column = 0;

    // Row 0 serves for every column test, since the horizontal edges do not depend on the row. A
    // point left of the grid stops at column 0 and is turned down by the contains test below.
    while (column < numColumns && cellBounds (width, height, column, 0).getRight() < position.x)
        ++column;

    if (column == numColumns)
        return std::nullopt;

    for (int row = numRows - 1; row >= 0; --row)
        if (cellBounds (width, height, column, row).contains (position))
            return Cell { column, row };

    return std::nullopt;
}

bool QmScaleMap::isBlackKeyCell (int root, int column, int row) noexcept
{
    // With root 0, column 1 and row 3 are both black, so that cell is shaded; row 12 wraps round
    // to the root's own class.
    return isBlackPitchClass (root + column) && isBlackPitchClass (root + row);
}
