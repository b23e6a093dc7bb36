/*
 * Converts the rack order between its text and a fixed array of entries. Parsing walks one
 * character pointer through the text: each token read leaves it at a separator or the end, and the
 * entry is appended unless its type is already present. Writing produces tokens that parse back to
 * the same entries.
 */
#include "midifx/MidiFxRackOrder.h"

#include "midifx/MidiFxValue.h"

namespace
{
    constexpr int prefixLength = 7;     // "MIDIFX:"

    bool isSeparator (juce::juce_wchar c) noexcept
    {
        return c == ' ' || c == '\t' || c == '\r' || c == '\n';
    }

    // One token's entry. The number saturates, so an endless run of digits reads as a large
    // value whose last digit still decides the minimise state.
    MidiFxRackOrder::Entry readToken (juce::String::CharPointerType& p) noexcept
    {
        bool negative = false;

        if (*p == '-' || *p == '+')
            negative = (p.getAndAdvance() == '-');

        int value = 0;
        int lastDigit = 0;

        while (! p.isEmpty() && ! isSeparator (*p))
        {
            const auto c = p.getAndAdvance();

            if (c < '0' || c > '9')
            {
                // Anything after the leading digits is ignored up to the next separator.
                while (! p.isEmpty() && ! isSeparator (*p))
                    ++p;
                break;
            }

            lastDigit = static_cast<int> (c - '0');
            // The cap is tested before multiplying, so the largest product is 999999999 and fits
            // an int.
            value = value >= 100000000 ? 100000000 + lastDigit : value * 10 + lastDigit;
        }

        MidiFxRackOrder::Entry entry;
        // Token 31 gives 31 / 10 - 1 = 2, minimised; 100 gives type 9, open. A token of 5 gives
        // -1, which the clamp lifts to 0.
        entry.type = qm::midifx::clampTo ((negative ? -value : value) / 10 - 1, 0, MidiFxRackOrder::numEffectTypes - 1);
        entry.minimised = ! negative && lastDigit > 0;
        return entry;
    }
}

MidiFxRackOrder MidiFxRackOrder::parse (const juce::String& text)
{
    MidiFxRackOrder order;
    auto p = text.getCharPointer();

    for (int skipped = 0; skipped < prefixLength && ! p.isEmpty(); ++skipped)
        ++p;

    // Counts tokens rather than stored entries, so repeats use up the limit too. Ten distinct
    // types at most also means length cannot pass the array's end.
    for (int tokensRead = 0; tokensRead < maxEntries; ++tokensRead)
    {
        while (! p.isEmpty() && isSeparator (*p))
            ++p;

        if (p.isEmpty())
            break;

        const auto entry = readToken (p);

        if (! order.contains (entry.type))
            order[order.length++] = entry;
    }

    return order;
}

juce::String MidiFxRackOrder::toString() const
{
    if (length <= 0)
        return {};

    juce::String text ("MIDIFX:");

    for (int i = 0; i < length; ++i)
    {
        if (i > 0)
            text << ' ';

        // Type 9 with a minimised panel is written as 101, which parse splits into 101 / 10 - 1 =
        // 9 and last digit 1.
        text << juce::String (entries[static_cast<size_t> (i)].type + 1) << (entries[static_cast<size_t> (i)].minimised ? '1' : '0');
    }

    return text;
}

int MidiFxRackOrder::indexOf (int type) const noexcept
{
    for (int i = 0; i < length; ++i)
        if (entries[static_cast<size_t> (i)].type == type)
            return i;

    return -1;
}

bool MidiFxRackOrder::operator== (const MidiFxRackOrder& other) const noexcept
{
    if (length != other.length)
        return false;

    // Entries past length are not compared, so leftovers there cannot make two equal orders
    // differ.
    for (int i = 0; i < length; ++i)
        if (! (entries[static_cast<size_t> (i)] == other.entries[static_cast<size_t> (i)]))
            return false;

    return true;
}
