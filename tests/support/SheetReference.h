#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

namespace qmtest
{
// A contact sheet's reference, kept in the repository: the sheet as drawn when it was last
// looked at and accepted (<family>.png) and where each cell's pictures lie in it
// (<family>.cells.txt, one line per cell: "x y w h x y w h<tab>section / label", the 1x and
// the 2x picture). The software renderer and the embedded faces draw the same on every
// machine with the same packages, so a sheet is compared with its reference pixel for pixel.
//
// Set QM_REDRAW_REFERENCE_SHEETS=1 to write the references instead of comparing them
// (scripts/redraw-reference-sheets.sh does that); never under CI.
class SheetReference
{
public:
    struct Place
    {
        juce::String key; // "section / label", with " #2", " #3" for a repeated one
        juce::Rectangle<int> atOne, atTwo;
    };

    // The folder of the references in the source tree.
    static juce::File folder();

    // Whether this run writes references instead of comparing them.
    static bool redrawing();

    // Whether this run is a continuous-integration run, which must never write them.
    static bool underContinuousIntegration();

    // The family's reference; an invalid picture when there is none (or it cannot be read).
    static SheetReference load (const juce::String& family);

    // Writes picture and places as the family's reference; false when they could not be
    // written.
    bool save (const juce::String& family) const;

    // The place of a cell by its key, or nullptr.
    const Place* find (const juce::String& key) const;

    // The places as the cells file holds them.
    juce::String placesText() const;

    juce::Image picture;
    std::vector<Place> places;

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
