#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Where the letters of a line of text really lie (their outlines, not the font's line box),
// for styles that keep a caption clear of its control's edges or of other marks, and the
// fitting of one line that may hold a user's name.
namespace QmTextInk
{
// One line fitted into an area as Graphics::drawFittedText lays it out, but for a line laid out
// in reading order (a name read right to left, or shaped) that is too long for the area even
// squeezed: the framework drops the glyphs at its right, which for a right-to-left name is its
// start. Such a line is cut at its logical end instead (cutAtLogicalEnd).
juce::GlyphArrangement fittedLine (const juce::Font&, const juce::String& text, juce::Rectangle<float> area,
                                   juce::Justification, float minimumScale);

// The bounds of the glyph outlines (empty for blanks only).
juce::Rectangle<float> inkOf (juce::GlyphArrangement);

// Whether the font lays the text out in reading order (one of the editor's faces, and a text
// that needs it): only such a line is cut at its logical end.
bool laysOutInReadingOrder (const juce::Font&, const juce::String& text);

// The text as a line too long for the width shows it: the longest start of it that fits, at
// the minimum scale, with "..." where it is cut, read with the words it ends: where a reader of
// the text stops (at the left of a name read right to left), and in a name that mixes
// directions beside the cut ("Bass ... " then the Hebrew words kept, for "Bass" and a long
// Hebrew name). A letter keeps its marks. Unchanged when it fits, or when the font lays it out
// left to right anyway (the framework then cuts it at its end itself).
juce::String cutAtLogicalEnd (const juce::Font&, const juce::String& text, float width, float minimumScale);

// fittedLine, with the letters kept inside the area: a line whose outlines are taller than the
// area (by more than the tolerance) is laid out again in a font that small enough, then a line
// reaching out of the area's bottom or top moves in, as far as the room on the other side
// allows.
juce::GlyphArrangement fittedLineInside (const juce::Font&, const juce::String& text, juce::Rectangle<float> area,
                                         juce::Justification, float minimumScale, float tolerance = 0.0f);

// A border a field draws along the top and bottom of a name's area, width units thick, and the
// component the field is drawn as (the area is in its units).
struct FieldBorder
{
    const juce::Component* field = nullptr;
    float width = 0.0f;
};

// One line that may hold a user's name, laid out as GlyphArrangement::addFittedText lays out
// one line for the graphics (a name read right to left too long for it cut at its logical
// end), then placed again only where its letters' outlines reach out of the area (by more than
// a device pixel), or with a border inside it, onto a device pixel the border touches: above,
// or below both the area and the font's descenders on the line as laid out (descenders of a
// font sized for its field may touch its bottom). So a mark above a capital or under a letter
// keeps inside in every script, and a line that stays inside draws exactly as the framework
// lays it out (a text of ASCII alone, which carries no mark, without being measured).
juce::GlyphArrangement nameLine (const juce::Graphics&, const juce::Font&, const juce::String& text,
                                 juce::Rectangle<float> area, juce::Justification, float minimumScale,
                                 FieldBorder border = {});

// nameLine drawn with the graphics' font and colour, where Graphics::drawFittedText would draw
// one line.
void drawName (juce::Graphics&, const juce::String& text, juce::Rectangle<int> area, juce::Justification,
               float minimumScale, FieldBorder border = {});
} // namespace QmTextInk
