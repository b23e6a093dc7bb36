/*
 * Edits a rack order held by value, so the caller's own copy stays as it was. The used entries are
 * the first `length` ones, kept without holes, and every edit has to preserve that. Entries move
 * as a whole, so a panel's minimise state travels with its type.
 */
#include "gui/logic/QmRackOrderEdit.h"

#include <algorithm>

MidiFxRackOrder QmRackOrderEdit::inserted (MidiFxRackOrder order, int type, int slot, bool minimised)
{
    // Refusing duplicates lets the other edits find a panel by type alone. The length check keeps
    // the shift below from writing past the array.
    if (type < 0 || type >= MidiFxRackOrder::numEffectTypes || order.contains (type)
        || order.length >= MidiFxRackOrder::maxEntries)
        return order;

    const int at = juce::jlimit (0, order.length, slot);
    auto* begin = order.entries.data();

    // Copies from the back because source and destination overlap; a forward copy would overwrite
    // entries not yet moved.
    std::move_backward (begin + at, begin + order.length, begin + order.length + 1);
    order[at] = { type, minimised };
    ++order.length;
    return order;
}

MidiFxRackOrder QmRackOrderEdit::removed (MidiFxRackOrder order, int type)
{
    const int at = order.indexOf (type);

    if (at < 0)
        return order;

    auto* begin = order.entries.data();
    std::move (begin + at + 1, begin + order.length, begin + at);
    // The length drops first, so the index is the vacated last place, which is reset to a default
    // entry.
    order[--order.length] = {};
    return order;
}

MidiFxRackOrder QmRackOrderEdit::movedOnto (MidiFxRackOrder order, int draggedType, int targetType)
{
    if (order.length < 2)
        return order;

    const int from = std::max (0, order.indexOf (draggedType));
    const int to = std::max (0, order.indexOf (targetType));
    auto* begin = order.entries.data();

    // The end iterators are one past the last moved entry. Equal positions match neither branch
    // and change nothing.
    if (from < to)
        std::rotate (begin + from, begin + from + 1, begin + to + 1);
    else if (from > to)
        std::rotate (begin + to, begin + from, begin + from + 1);

    return order;
}

MidiFxRackOrder QmRackOrderEdit::withMinimised (MidiFxRackOrder order, int type, bool minimised)
{
    const int at = order.indexOf (type);

    if (at >= 0)
        order[at].minimised = minimised;

    return order;
}

MidiFxRackOrder QmRackOrderEdit::withAllMinimised (MidiFxRackOrder order, bool minimised)
{
    for (int i = 0; i < order.length; ++i)
        order[i].minimised = minimised;

    return order;
}
