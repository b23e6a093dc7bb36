#pragma once

#include "midifx/MidiFxRackOrder.h"

// The effect rack's edits as operations on its order. Each returns the new order; an edit
// that does not apply returns the order unchanged (the rack then rewrites the same text).
struct QmRackOrderEdit
{
    // Inserts a type before the panel at `slot` (slot k stands before panel k; a slot past
    // the end appends). Does nothing for a type outside 0..9 or already in the rack. The
    // panel comes back with the minimise state it kept while out of the rack.
    static MidiFxRackOrder inserted (MidiFxRackOrder order, int type, int slot, bool minimised);

    static MidiFxRackOrder removed (MidiFxRackOrder order, int type);

    // A dropped panel takes the target's place; the panels between move one place towards
    // the dragged panel's old place: dropping A on C in A B C D gives B C A D, D on B gives
    // A D B C. A type not in the rack counts as the first position; fewer than two effects
    // change nothing.
    static MidiFxRackOrder movedOnto (MidiFxRackOrder order, int draggedType, int targetType);

    static MidiFxRackOrder withMinimised (MidiFxRackOrder order, int type, bool minimised);
    static MidiFxRackOrder withAllMinimised (MidiFxRackOrder order, bool minimised);
};
