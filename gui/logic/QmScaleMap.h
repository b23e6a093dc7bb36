#pragma once

#include "midifx/MidiFxScaleData.h"

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <optional>

// The scale effect's note map as its 12 × 13 cell editor sees it. Column c is the input
// degree c semitones above the root, row r (0 at the bottom) the output degree; entry c of
// the map is the row selected in column c (0..12), or -1 when the effect drops that degree.
struct QmScaleMap
{
    static constexpr int numColumns = MidiFxScaleData::mapSize;
    static constexpr int numRows = 13;

    using Map = std::array<int, MidiFxScaleData::mapSize>;

    static Map identity() noexcept;

    // "SCALE:" and the twelve entries limited to -1..12, single blanks between them.
    static juce::String toText (const Map& map);

    // The map a text holds, read exactly as the effect reads it, so the editor shows the
    // map that plays; nothing for a text the effect refuses (not twelve whole numbers).
    static std::optional<Map> fromText (const juce::String& text);

    // The entry after a click on row `row` of a column holding `entry`: a click on the
    // selected cell drops the degree, any other click selects the clicked row.
    static int clicked (int entry, int row) noexcept;

    // Cell (column, row) of an editor `width` × `height`, 1 unit in from its top-left
    // corner; empty when the editor is too small for cells.
    static juce::Rectangle<double> cellBounds (double width, double height, int column, int row) noexcept;

    struct Cell
    {
        int column = 0;
        int row = 0;
    };

    // The cell under a point of the editor (left and top edges inclusive); nothing between,
    // beside or below the cells or when the cells are empty.
    static std::optional<Cell> cellAt (double width, double height, juce::Point<double> position) noexcept;

    // True for the cells shaded as black keys: both the column and the row stand for a
    // black key counted from the root.
    static bool isBlackKeyCell (int root, int column, int row) noexcept;
};
