#pragma once

#include <juce_core/juce_core.h>

// A name or a path quoted in a text of the plug-in's own (a message, a notice, a question). The
// text is a left-to-right paragraph; a quoted name comes from outside (a folder, a file, a
// preset) and may hold letters that turn the text around it: two right-to-left folders in a
// row would show swapped, and a right-to-left override (U+202E) in a folder's name would turn
// the rest of the line backwards, the plug-in's own words included. So each such name stands
// in the text as a Unicode isolate, FIRST STRONG ISOLATE + name + POP DIRECTIONAL ISOLATE:
// its letters read as they should inside it and reach nothing outside it. A path is quoted
// folder by folder, its separators outside the isolates, so its folders keep the path's order.
//
// Only names that hold a character that can turn text are isolated: every other name and path
// stays as it is, character for character. The messages break long paths between folders,
// never inside an isolate (gui/base/QmMessageLines).
//
// Plain functions: no state, safe from any thread.
class QmQuotedText
{
public:
    static constexpr juce::juce_wchar firstStrongIsolate = 0x2068;
    static constexpr juce::juce_wchar popDirectionalIsolate = 0x2069;
    // What stands for a line or paragraph break inside a name: a name never breaks a message's line.
    static constexpr juce::juce_wchar replacementCharacter = 0xfffd;

    // Letters of the scripts written right to left (U+0590..U+08FF, U+FB1D..U+FDFF,
    // U+FE70..U+FEFF, U+10800..U+10FFF, U+1E800..U+1EFFF), the marks U+200E, U+200F and
    // U+061C, and the direction controls U+202A..U+202E and U+2066..U+2069.
    static bool canTurnText (juce::juce_wchar c) noexcept;
    static bool canTurnText (const juce::String& text) noexcept;

    // The name as it stands in a text: isolated when it holds a character that can turn text,
    // as it is otherwise. Inside the isolate, a pop (U+2069) that closes nothing of the name's
    // own is left out (it would close the isolate early) and isolates the name leaves open are
    // closed. Line and paragraph breaks in a name become U+FFFD either way.
    static juce::String name (const juce::String& name);

    // The path as it stands in a text: each folder and the last name as name() gives it, the
    // separators ("/") between and outside them.
    static juce::String path (const juce::String& path);
    static juce::String path (const juce::File& file);

    // A message's headline ("Preset file could not be read") with the place it names under it.
    static juce::String headlineWithPlace (const juce::String& headline, const juce::File& place);

    // Whether c opens or closes an isolate (U+2066..U+2069): lines break outside them.
    static bool isIsolateMark (juce::juce_wchar c) noexcept;
    // Whether c opens one (U+2066..U+2068).
    static bool opensIsolate (juce::juce_wchar c) noexcept;
};
