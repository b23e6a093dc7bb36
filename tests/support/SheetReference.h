#pragma once

#include <juce_graphics/juce_graphics.h>

#include <map>
#include <vector>

namespace qmtest
{
// A contact sheet's reference, kept in the repository: the sheet as drawn when it was last
// looked at and accepted (<family>.png) and <family>.cells.txt, whose first line names the
// test that writes the sheet ("# written by Suite.test") and whose other lines say where each
// cell's pictures lie in it (one line per cell: "x y w h x y w h<tab>section / label", the 1x
// and the 2x picture, or "x y w h<tab>section / label" for a cell drawn at 1x only). The
// software renderer and the embedded faces draw the same on every machine with the same
// packages, so a sheet is compared with its reference pixel for pixel. The picture is checked
// whole (PngCheck) before it is decoded.
//
// Set QM_REDRAW_REFERENCE_SHEETS=1 to write the references instead of comparing them
// (scripts/redraw-reference-sheets.sh does that); never under CI.
class SheetReference
{
public:
    struct Place
    {
        juce::String key; // "section / label", with " #2", " #3" for a repeated one
        juce::Rectangle<int> atOne, atTwo; // atTwo empty: drawn at 1x only
    };

    // The folder of the references in the source tree.
    static juce::File folder();

    // Whether this run writes references instead of comparing them.
    static bool redrawing();

    // Whether this run is a continuous-integration run, which must never write them.
    static bool underContinuousIntegration();

    // The family's reference; an invalid picture when there is none, or when it is damaged
    // (damage then says what is wrong with it and where: a picture file cut short or changed
    // too, never handed to the decoder).
    static SheetReference load (const juce::String& family);
    static SheetReference load (const juce::String& family, const juce::File& inFolder);

    // Writes picture, writer and places as the family's reference (a picture file that already
    // holds the same pixels is left as it is); false when they could not be written.
    bool save (const juce::String& family) const;
    bool save (const juce::String& family, const juce::File& inFolder) const;

    // The writer of every reference in the folder that names one, by family.
    static std::map<juce::String, juce::String> writers (const juce::File& inFolder);

    // The place of a cell by its key, or nullptr.
    const Place* find (const juce::String& key) const;

    // The places as the cells file holds them.
    juce::String placesText() const;

    juce::Image picture;
    std::vector<Place> places;
    // The full name of the test that writes the sheet ("Suite.test", "Prefix/Suite.test/param").
    juce::String writer;
    // What is wrong with a damaged reference: empty when it was read whole (or is not there).
    juce::String damage;

    // How two areas of one size in two pictures differ.
    struct Difference
    {
        int pixels = 0;          // pixels differing in any channel
        int largest = 0;         // the largest difference in a channel, 0..255
        juce::Rectangle<int> at; // the box holding them, in the area's own coordinates
    };

    // Compares area a of picture first with area b (of the same size) of picture second, pixel
    // for pixel, leaving out the pixels of the a-relative areas in skipped.
    static Difference compare (const juce::Image& first, juce::Rectangle<int> a, const juce::Image& second,
                               juce::Rectangle<int> b, const juce::RectangleList<int>& skipped = {});
};
} // namespace qmtest
