#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

// The texts that a picture of the editor shows, each with where it lies and how well it reads,
// measured from the picture's own pixels: the component that drew it, the bounds of its glyph
// outlines, the part of the picture its component and their parents let it show in, and its
// contrast (relative luminance, as the web content accessibility guidelines define it, of the
// pixels its glyphs ink most against the ground right under them: the same pixels drawn with
// every text left out). Texts kept and filled as paths count as texts, and what is painted
// over a text after it is found and named.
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
    // Where it has to fit: its component's bounds within its parent's and the editor's (a
    // message's coloured box, for a message's text).
    juce::Rectangle<float> room;
    float fontHeight = 0.0f;
    // Its component is enabled and not faded (drawn see-through on purpose, as an inactive one).
    bool enabled = true;
    // The colour the text was drawn in, and the measured ones.
    juce::Colour drawn, ink, ground;
    // Of the glyphs' colour, taken from their most inked pixels back to full strength, against
    // the ground right under them; 0 when too few pixels show to measure (a text hidden, cut
    // away or too small at this size).
    double contrast = 0.0;
    // Of those pixels as they show: below contrast where the strokes are too thin at this size
    // for any pixel to be fully inked.
    double strokeContrast = 0.0;

    // Some of the glyphs lie outside its room (more than a pixel): they are cut off, or would
    // be if the parent did not clip them. A scrolled view that hides part of a panel cuts
    // nothing here.
    bool isCut() const;
    // Something painted after the text lies over it, and the text does not show.
    bool isCovered() const;
    // Something painted after the text lies over it: on purpose (a translucent light over a
    // playing step's number), or hiding it. Its contrast then is not the text's own.
    bool underAnother = false;
    // The class of the component painted over it (when underAnother).
    juce::String overBy;
    // Found in a filled path rather than drawn as glyphs.
    bool asPath = false;
    // Whether the two texts' glyph bounds intersect (by more than half a pixel each way).
    bool overlaps (const PictureText& other) const;
    juce::String describe() const;

    // Less contrast than a text needs (enabled, not drawn over), "cut", "overlaps \"other\"":
    // what is wrong with the text among all those of its picture (empty when nothing is).
    juce::StringArray faults (const std::vector<PictureText>& all) const;
    // Under 3:1 only because something is drawn over it: said, not counted.
    bool readsBadlyUnderAnother() const;
};

// Every text drawn by root and the showing components inside it, in a picture of the editor's
// area (in the editor's pixels). Texts drawn fully transparent or fully outside the area are
// left out.
std::vector<PictureText> findPictureTexts (juce::Component& editor, juce::Component& root, juce::Rectangle<int> area,
                                           const juce::Image& picture);

// The picture (the editor's area, in the editor's pixels) drawn again with every text left out.
juce::Image pictureWithoutTexts (juce::Component& editor, juce::Rectangle<int> area, const juce::Image& picture);

double relativeLuminance (juce::Colour c);
double contrastRatio (juce::Colour a, juce::Colour b);
