#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

// The texts that a picture of the editor shows, each with where it lies and how well it reads,
// measured from the picture's own pixels: the component that drew it, the bounds of its glyph
// outlines, the part of the picture its component and their parents let it show in, and its
// contrast (relative luminance of the glyphs' inner pixels against the most common colour
// around them, as the web content accessibility guidelines define it).
struct PictureText
{
    juce::String text;
    juce::Component* owner = nullptr;
    // The owner's class names from the editor down, for messages.
    juce::String ownerPath;
    // In the picture's pixels.
    juce::Rectangle<float> bounds;
    // Where it shows: inside its component and every parent, and inside the picture.
    juce::Rectangle<float> visible;
    // Where it has to fit: its component's bounds within its parent's.
    juce::Rectangle<float> room;
    float fontHeight = 0.0f;
    // Its component is enabled and not faded (drawn see-through on purpose, as an inactive one).
    bool enabled = true;
    // The colour the text was drawn in, and the measured ones.
    juce::Colour drawn, ink, ground;
    // 0 when too few inner pixels show to measure (a text hidden or cut away).
    double contrast = 0.0;

    // Some of the glyphs lie outside its room (more than a pixel): they are cut off, or would
    // be if the parent did not clip them. A scrolled view that hides part of a panel cuts
    // nothing here.
    bool isCut() const;
    // Another component painted after the text's own lies over the whole text, and the text
    // does not show (its glyphs show the colour around them).
    bool isCovered() const;
    bool underAnother = false;
    // Whether the two texts' glyph bounds intersect (by more than half a pixel each way).
    bool overlaps (const PictureText& other) const;
    juce::String describe() const;
};

// Every text drawn by root and the showing components inside it, in a picture of the editor's
// area (in the editor's pixels). Texts drawn fully transparent or fully outside the area are
// left out.
std::vector<PictureText> findPictureTexts (juce::Component& editor, juce::Component& root, juce::Rectangle<int> area,
                                           const juce::Image& picture);

double relativeLuminance (juce::Colour c);
double contrastRatio (juce::Colour a, juce::Colour b);
