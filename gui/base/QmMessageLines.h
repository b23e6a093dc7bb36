#pragma once

#include <juce_graphics/juce_graphics.h>

// How a message's lines are set within a width. A message holds words and, at the end of a
// line, perhaps a path (from a "/" that starts a word to the line's end), whose names may
// stand in Unicode isolates (files/QmQuotedText). A line too wide breaks at a blank before its
// path and after a separator inside it, never inside an isolate; a word or a folder wider than
// the whole width keeps its start and end, with "…" for its middle (and its isolate's marks).
// Plain functions; message thread (fonts).
class QmMessageLines
{
public:
    // The text's lines ("\n" ends one), each broken where it is wider than width in the font.
    static juce::StringArray breakLines (const juce::String& text, const juce::Font& font, float width);

    // Whether the framework's own setting of the text in the area (each line whole, or broken
    // at its blanks where too wide; a text of one line squeezed, to 0.7 of its width at most)
    // keeps it inside the area: no word wider than the area, no line that breaks where it
    // holds a path or an isolate, and the lines fit its height.
    static bool fitsAsTheFrameworkSetsIt (const juce::String& text, const juce::Font& font, juce::Rectangle<float> area);

    // The text with `drop` folders left out of the middle of each path that has that many to
    // spare (one "…" stands for them): the first folder and the last two names stay.
    static juce::String shortenPaths (const juce::String& text, int drop);

    // How many folders the longest path of the text can lose to shortenPaths.
    static int foldersToSpare (const juce::String& text);

    // The line shortened in its middle to fit the width, keeping its isolate's marks and the
    // separator or blank after it.
    static juce::String shortenInTheMiddle (const juce::String& piece, const juce::Font& font, float width);

    static constexpr juce::juce_wchar ellipsis = 0x2026;
};
