#include "gui/logic/QmRackOrderEdit.h"

#include <gtest/gtest.h>

namespace
{
using Edit = QmRackOrderEdit;

MidiFxRackOrder order (const char* text)
{
    return MidiFxRackOrder::parse (text);
}

// A B C D: octave, transpose, harmonizer, scale.
const char* const abcd = "MIDIFX:10 20 30 40";
constexpr int A = 0, B = 1, C = 2, D = 3;
} // namespace

TEST (QmRackOrderEdit, insertingPutsTheEffectBeforeTheSlotsPanel)
{
    struct Case { const char* before; int type; int slot; bool minimised; const char* after; };
    const Case cases[] = {
        { "MIDIFX:20 10 40", 2, 0, false, "MIDIFX:30 20 10 40" },
        { "MIDIFX:20 10 40", 2, 3, false, "MIDIFX:20 10 40 30" },
        { "MIDIFX:20 10 40", 2, 1, true, "MIDIFX:20 31 10 40" },
        { "MIDIFX:20 10 40", 2, 99, false, "MIDIFX:20 10 40 30" },
        { "MIDIFX:20 10 40", 2, -4, false, "MIDIFX:30 20 10 40" },
        { "", 9, 0, false, "MIDIFX:100" },
        { "MIDIFX:20 10 40", 0, 0, false, "MIDIFX:20 10 40" },     // already in the rack
        { "MIDIFX:20 10 40", 10, 0, false, "MIDIFX:20 10 40" },    // no such effect
        { "MIDIFX:20 10 40", -1, 0, false, "MIDIFX:20 10 40" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (Edit::inserted (order (c.before), c.type, c.slot, c.minimised).toString(), c.after)
            << c.before << " + " << c.type << " at " << c.slot;
}

TEST (QmRackOrderEdit, deletingLeavesTheOthersInOrder)
{
    EXPECT_EQ (Edit::removed (order ("MIDIFX:20 11 40"), 0).toString(), "MIDIFX:20 40");
    EXPECT_EQ (Edit::removed (order ("MIDIFX:20"), 1).toString(), "");      // an empty rack writes nothing
    EXPECT_EQ (Edit::removed (order ("MIDIFX:20 10"), 5).toString(), "MIDIFX:20 10");

    // A removed entry leaves no trace behind the new end.
    EXPECT_EQ (Edit::removed (order ("MIDIFX:20 10"), 0), order ("MIDIFX:20"));
}

TEST (QmRackOrderEdit, aDroppedPanelTakesTheTargetsPlace)
{
    EXPECT_EQ (Edit::movedOnto (order (abcd), A, C).toString(), "MIDIFX:20 30 10 40");     // B C A D
    EXPECT_EQ (Edit::movedOnto (order (abcd), D, B).toString(), "MIDIFX:10 40 20 30");     // A D B C
    EXPECT_EQ (Edit::movedOnto (order (abcd), B, B).toString(), abcd);
    EXPECT_EQ (Edit::movedOnto (order ("MIDIFX:11 20"), A, B).toString(), "MIDIFX:20 11");  // the state travels along

    // A type not in the rack counts as the first place; one effect cannot move.
    EXPECT_EQ (Edit::movedOnto (order (abcd), 7, C).toString(), "MIDIFX:20 30 10 40");
    EXPECT_EQ (Edit::movedOnto (order ("MIDIFX:10"), A, 5).toString(), "MIDIFX:10");
}

TEST (QmRackOrderEdit, minimiseFlags)
{
    EXPECT_EQ (Edit::withMinimised (order ("MIDIFX:20 10 40"), 0, true).toString(), "MIDIFX:20 11 40");
    EXPECT_EQ (Edit::withMinimised (order ("MIDIFX:20 11 40"), 0, false).toString(), "MIDIFX:20 10 40");
    EXPECT_EQ (Edit::withMinimised (order ("MIDIFX:20"), 3, true).toString(), "MIDIFX:20");
    EXPECT_EQ (Edit::withAllMinimised (order ("MIDIFX:20 10 41"), true).toString(), "MIDIFX:21 11 41");
    EXPECT_EQ (Edit::withAllMinimised (order ("MIDIFX:21 10 41"), false).toString(), "MIDIFX:20 10 40");
    EXPECT_EQ (Edit::withAllMinimised (order (""), true).toString(), "");
}
