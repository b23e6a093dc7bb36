/*
 * Rewrites names from outside so that neither their reading direction nor a line break in them
 * disturbs the message around them. name() handles one name, with canTurnText deciding whether it
 * needs isolating; path() scans the whole path first, returns a plain one untouched, and otherwise
 * passes each part between slashes through name(). All of it works on whole code points, not
 * bytes.
 */
#include "files/QmQuotedText.h"

namespace
{
constexpr juce::juce_wchar leftToRightIsolate = 0x2066;

bool endsALine (juce::juce_wchar c) noexcept
{
    // The characters the bidirectional algorithm counts as paragraph separators, and the line
    // separator.
    return c == '\n' || c == '\r' || c == 0x0b || c == 0x0c || (c >= 0x1c && c <= 0x1e) || c == 0x85 || c == 0x2028
           || c == 0x2029;
}
} // namespace

bool QmQuotedText::canTurnText (juce::juce_wchar c) noexcept
{
    return (c >= 0x0590 && c <= 0x08ff) || (c >= 0xfb1d && c <= 0xfdff) || (c >= 0xfe70 && c <= 0xfeff)
           || (c >= 0x10800 && c <= 0x10fff) || (c >= 0x1e800 && c <= 0x1efff) || c == 0x200e || c == 0x200f || c == 0x061c
           || (c >= 0x202a && c <= 0x202e) || (c >= 0x2066 && c <= 0x2069);
}

bool QmQuotedText::canTurnText (const juce::String& text) noexcept
{
    for (auto t = text.getCharPointer(); ! t.isEmpty();)
        if (canTurnText (t.getAndAdvance()))
            return true;

    return false;
}

bool QmQuotedText::isIsolateMark (juce::juce_wchar c) noexcept
{
    return c >= leftToRightIsolate && c <= popDirectionalIsolate;
}

bool QmQuotedText::opensIsolate (juce::juce_wchar c) noexcept
{
    // The pop is the highest of the four marks, so a strict upper bound leaves the three openers.
    return c >= leftToRightIsolate && c < popDirectionalIsolate;
}

juce::String QmQuotedText::name (const juce::String& name)
{
    const bool isolated = canTurnText (name);
    juce::String result;
    // The two added marks take three UTF-8 bytes each.
    result.preallocateBytes (name.getNumBytesAsUTF8() + 8);

    if (isolated)
        result << juce::String::charToString (firstStrongIsolate);

    // Isolates the name has opened itself and not yet closed. A name of U+2067 and "ab" ends with
    // this at 1 and gets two pops: one for its own isolate, one for the outer.
    int open = 0;

    for (auto t = name.getCharPointer(); ! t.isEmpty();)
    {
        const auto c = t.getAndAdvance();

        // Tested before the marks and whether isolated or not: a paragraph separator would also
        // end any isolate still open.
        if (endsALine (c))
        {
            result << juce::String::charToString (replacementCharacter);
            continue;
        }

        if (isolated && c == popDirectionalIsolate)
        {
            // In "a", U+2069, "b" the pop meets a count of 0 and is dropped.
            if (open == 0)
                continue;

            --open;
        }
        else if (isolated && isIsolateMark (c))
        {
            ++open;
        }

        result << juce::String::charToString (c);
    }

    if (isolated)
    {
        for (; open > 0; --open)
            result << juce::String::charToString (popDirectionalIsolate);

        result << juce::String::charToString (popDirectionalIsolate);
    }

    return result;
}

juce::String QmQuotedText::path (const juce::String& path)
{
    bool plain = true;

    for (auto t = path.getCharPointer(); plain && ! t.isEmpty();)
    {
        const auto c = t.getAndAdvance();
        plain = ! canTurnText (c) && ! endsALine (c);
    }

    if (plain)
        return path;

    juce::String result;
    int start = 0;

    // An empty part, as before the leading slash, stays empty. In "/a/X/b" with X a Hebrew name,
    // only X gets marks and the slashes stay outside them.
    for (;;)
    {
        const int slash = path.indexOfChar (start, '/');
        result << name (path.substring (start, slash < 0 ? path.length() : slash));

        if (slash < 0)
            return result;

        result << "/";
        start = slash + 1;
    }
}

juce::String QmQuotedText::path (const juce::File& file)
{
    return path (file.getFullPathName());
}

juce::String QmQuotedText::headlineWithPlace (const juce::String& headline, const juce::File& place)
{
    return headline + ":\n" + path (place);
}
