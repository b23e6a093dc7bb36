/*
 * Breaks, measures and shortens message text by code points, tracking isolate depth so that a cut
 * does not leave a name's marks unpaired by accident. A line becomes a vector of characters,
 * pathStart finds its path, and both the breaking (breakPoints, breakLine) and the dropping of
 * folders (pathParts, spareNames) work from that index. When not even the next part of a line
 * fits, breakLine hands it to shortenInTheMiddle. foldersToSpare and shortenPaths share
 * spareNames, so the first gives the highest drop that still changes the second's result. Nothing
 * is kept between calls, so they may come in any order.
 */
#include "gui/base/QmMessageLines.h"

#include "files/QmQuotedText.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace
{
using Text = std::vector<juce::juce_wchar>;
// Stands for "no index": a line without a path in pathStart, no part that fits in breakLine.
constexpr size_t none = std::numeric_limits<size_t>::max();
constexpr juce::juce_wchar popIsolate = QmQuotedText::popDirectionalIsolate;

// One element per code point, so the functions below can index and cut without walking a
// juce::String from its start each time.
Text toText (const juce::String& s)
{
    Text t;
    t.reserve ((size_t) s.length());

    for (auto p = s.getCharPointer(); ! p.isEmpty();)
        t.push_back (p.getAndAdvance());

    return t;
}

juce::String toString (const Text& t, size_t from, size_t to)
{
    // The vector has no terminating zero, so the length must be passed along; an empty or reversed
    // range gives an empty string.
    return to > from ? juce::String (juce::CharPointer_UTF32 (t.data() + from), to - from) : juce::String();
}

juce::String toString (const Text& t)
{
    return toString (t, 0, t.size());
}

float widthOf (const juce::Font& font, const juce::String& s)
{
    // Parts cut at a blank keep that blank at their end. It is not drawn at a line's end, so it
    // must not push a fitting part over the width.
    return font.getStringWidthFloat (s.trimEnd());
}

// Where the line's path starts: a "/" that starts a word, outside any isolate.
size_t pathStart (const Text& t)
{
    int depth = 0;

    for (size_t i = 0; i < t.size(); ++i)
    {
        const auto c = t[i];

        if (depth == 0 && c == '/' && (i == 0 || t[i - 1] == ' '))
            return i;

        if (QmQuotedText::opensIsolate (c))
            ++depth;
        else if (c == popIsolate && depth > 0)
            --depth;
    }

    return none;
}

// Where a new line may start: after a blank before the path, after a separator inside it
// (not the path's first, which would leave it alone), never inside an isolate. The end last.
std::vector<size_t> breakPoints (const Text& t)
{
    // The points rise and end with the text's size, and breakLine relies on both. "Not found:
    // /a/b" gives 4, 11, 14 and 15: after two blanks, after the path's second "/", and the end.
    // Blanks inside the path give none.
    std::vector<size_t> points;
    const auto path = pathStart (t);
    int depth = 0;

    for (size_t i = 0; i < t.size(); ++i)
    {
        const auto c = t[i];

        if (QmQuotedText::opensIsolate (c))
            ++depth;
        else if (c == popIsolate)
            depth = juce::jmax (0, depth - 1);
        else if (depth == 0 && i + 1 < t.size()
                 && ((c == ' ' && (path == none || i < path)) || (c == '/' && path != none && i > path)))
            points.push_back (i + 1);
    }

    points.push_back (t.size());
    return points;
}

// The part with the isolates it opens closed at its end.
Text closedAtItsEnd (Text part)
{
    int open = 0;

    for (const auto c : part)
        open = QmQuotedText::opensIsolate (c) ? open + 1 : c == popIsolate ? juce::jmax (0, open - 1) : open;

    // One pop for each isolate still open; without them the isolate would run on into the ellipsis
    // and the text after it.
    part.insert (part.end(), (size_t) open, popIsolate);
    return part;
}

// The part without pops that close isolates opened before it.
Text withoutStrayPops (const Text& part)
{
    Text kept;
    int open = 0;

    for (const auto c : part)
    {
        if (c == popIsolate && open == 0)
            continue;

        open = QmQuotedText::opensIsolate (c) ? open + 1 : c == popIsolate ? open - 1 : open;
        kept.push_back (c);
    }

    return kept;
}

// Greedy: each new line takes as many parts as fit. If "Not found: /a/b" fits up to 11 but not up
// to 14, the lines are "Not found:" and "/a/b".
juce::StringArray breakLine (const juce::String& line, const juce::Font& font, float width)
{
    juce::StringArray lines;
    const auto t = toText (line);
    const auto points = breakPoints (t);
    size_t start = 0;

    while (start < t.size())
    {
        size_t fits = none;

        for (const auto end : points)
        {
            if (end <= start)
                continue;

            // Later points only make the part longer, so the first one too wide ends the search.
            if (widthOf (font, toString (t, start, end)) > width)
                break;

            fits = end;
        }

        if (fits == none)
        {
            // Alone wider than the width: its middle gives way.
            size_t end = t.size();

            for (const auto p : points)
                if (p > start)
                {
                    end = p;
                    break;
                }

            lines.add (QmMessageLines::shortenInTheMiddle (toString (t, start, end), font, width).trimEnd());
            // Moves on even when the shortened part is still too wide; as the last point is the
            // text's size, the loop always ends.
            start = end;
            continue;
        }

        lines.add (toString (t, start, fits).trimEnd());
        start = fits;
    }

    return lines;
}

// The path's names: the line before the path, then each name ("" before a leading "/").
struct PathParts
{
    Text before;
    std::vector<Text> names;
};

// Expects start on the path's first "/", which makes the first name empty. A "/" inside an isolate
// belongs to its name, and a "/" at the end adds an empty last name that spareNames counts.
PathParts pathParts (const Text& t, size_t start)
{
    PathParts parts;
    parts.before.assign (t.begin(), t.begin() + (long) start);
    parts.names.emplace_back();
    int depth = 0;

    for (size_t i = start; i < t.size(); ++i)
    {
        const auto c = t[i];

        if (depth == 0 && c == '/')
        {
            parts.names.emplace_back();
            continue;
        }

        if (QmQuotedText::opensIsolate (c))
            ++depth;
        else if (c == popIsolate && depth > 0)
            --depth;

        parts.names.back().push_back (c);
    }

    return parts;
}

// The first folder and the last two names stay; the leading "" of an absolute path is no name.
int spareNames (const PathParts& parts)
{
    const int named = (int) parts.names.size() - (parts.names.front().empty() ? 1 : 0);
    return juce::jmax (0, named - 3);
}
} // namespace

juce::StringArray QmMessageLines::breakLines (const juce::String& text, const juce::Font& font, float width)
{
    juce::StringArray lines;

    for (const auto& line : juce::StringArray::fromLines (text))
    {
        // An empty line measures 0 and stays as a line of its own, so blank lines in the message
        // survive.
        if (widthOf (font, line) <= width)
            lines.add (line);
        else
            lines.addArray (breakLine (line, font, width));
    }

    return lines;
}

bool QmMessageLines::fitsAsTheFrameworkSetsIt (const juce::String& text, const juce::Font& font, juce::Rectangle<float> area)
{
    // One line without a break is squeezed, not broken, by the framework: as far as its own
    // default lets it be squeezed, it still reads.
    if (! text.containsAnyOf ("\r\n"))
        return font.getStringWidthFloat (text.trim()) * juce::Font::getDefaultMinimumHorizontalScaleFactor() <= area.getWidth()
               && font.getHeight() <= area.getHeight() + 1.0f;

    int count = 0;

    for (const auto& line : juce::StringArray::fromLines (text))
    {
        if (widthOf (font, line) <= area.getWidth())
        {
            ++count;
            continue;
        }

        const auto t = toText (line);

        // The framework breaks at any blank, also one within a folder's name or an isolate, so
        // such a line must be set by breakLines instead.
        if (pathStart (t) != none || std::any_of (t.begin(), t.end(), QmQuotedText::isIsolateMark))
            return false;

        // Broken at its blanks, as the framework breaks it.
        juce::String current;

        for (const auto& word : juce::StringArray::fromTokens (line, " ", {}))
        {
            if (widthOf (font, word) > area.getWidth())
                return false;

            const auto longer = current.isEmpty() ? word : current + " " + word;

            if (widthOf (font, longer) <= area.getWidth())
            {
                current = longer;
                continue;
            }

            // Counts the line just filled; the word that did not fit opens the next. With words 40
            // wide, blanks 5 and an area 100 wide, three words take two lines: 85, then 40.
            ++count;
            current = word;
        }

        // The last line begun is still uncounted here.
        ++count;
    }

    return (float) count * font.getHeight() <= area.getHeight() + 1.0f;
}

juce::String QmMessageLines::shortenInTheMiddle (const juce::String& piece, const juce::Font& font, float width)
{
    if (widthOf (font, piece) <= width)
        return piece;

    const auto t = toText (piece);
    size_t from = 0, to = t.size();

    // Opening marks in front, and closing marks, separators and blanks behind, are set aside and
    // put back whole, so an isolated folder name stays isolated and its "/" stays visible.
    while (from < to && QmQuotedText::opensIsolate (t[from]))
        ++from;

    while (to > from && (t[to - 1] == popIsolate || t[to - 1] == '/' || t[to - 1] == ' '))
        --to;

    const Text prefix (t.begin(), t.begin() + (long) from), suffix (t.begin() + (long) to, t.end());
    const auto shortened = [&] (size_t kept)
    {
        // An odd count gives the extra character to the start: 5 kept means 3 before the ellipsis
        // and 2 after it.
        const auto head = (kept + 1) / 2, tail = kept / 2;
        auto text = prefix;
        const auto start = closedAtItsEnd (Text (t.begin() + (long) from, t.begin() + (long) (from + head)));
        const auto end = withoutStrayPops (Text (t.begin() + (long) (to - tail), t.begin() + (long) to));
        text.insert (text.end(), start.begin(), start.end());
        text.push_back (ellipsis);
        text.insert (text.end(), end.begin(), end.end());
        text.insert (text.end(), suffix.begin(), suffix.end());
        return toString (text);
    };

    // The most of its start and end that fits.
    size_t low = 0, high = to - from;

    while (low < high)
    {
        // Rounded up, since with low 0 and high 1 a middle of 0 would set low to 0 again and never
        // end.
        const auto mid = (low + high + 1) / 2;

        if (widthOf (font, shortened (mid)) <= width)
            low = mid;
        else
            high = mid - 1;
    }

    // With nothing kept this is the ellipsis between the marks set aside, returned even if that is
    // wider than the width.
    return shortened (low);
}

int QmMessageLines::foldersToSpare (const juce::String& text)
{
    int most = 0;

    for (const auto& line : juce::StringArray::fromLines (text))
    {
        const auto t = toText (line);

        if (const auto start = pathStart (t); start != none)
            most = juce::jmax (most, spareNames (pathParts (t, start)));
    }

    return most;
}

juce::String QmMessageLines::shortenPaths (const juce::String& text, int drop)
{
    if (drop <= 0)
        return text;

    juce::StringArray lines;

    for (const auto& line : juce::StringArray::fromLines (text))
    {
        const auto t = toText (line);
        const auto start = pathStart (t);

        if (start == none)
        {
            lines.add (line);
            continue;
        }

        auto parts = pathParts (t, start);
        const int spare = spareNames (parts);
        // A path with fewer names to spare than drop loses just those it has, so one call can
        // shorten a long path further than a short one.
        const int gone = juce::jmin (drop, spare);

        if (gone <= 0)
        {
            lines.add (line);
            continue;
        }

        // The names that may go lie after the first folder and before the last two; those in
        // the middle of the path go first.
        const int first = parts.names.front().empty() ? 2 : 1;
        // For "/a/b/c/d/e/f" first is 2 and spare 3, so middle is 3. Drop 1 removes c and gives
        // "/a/b/…/d/e/f"; drop 2 starts at 2 and gives "/a/…/d/e/f"; drop 3 gives "/a/…/e/f". The
        // limit keeps the removed run clear of the last two names.
        const int middle = first + spare / 2;
        const int from = juce::jlimit (first, first + spare - gone, middle - gone / 2);
        parts.names.erase (parts.names.begin() + from, parts.names.begin() + from + gone);
        parts.names.insert (parts.names.begin() + from, Text { ellipsis });

        auto shortened = parts.before;

        for (size_t i = 0; i < parts.names.size(); ++i)
        {
            // The empty first name puts the leading "/" back.
            if (i > 0)
                shortened.push_back ('/');

            shortened.insert (shortened.end(), parts.names[i].begin(), parts.names[i].end());
        }

        lines.add (toString (shortened));
    }

    return lines.joinIntoString ("\n");
}
