#pragma once

#include "gui/styles/QmTextInk.h"

#include <juce_gui_basics/juce_gui_basics.h>

// Drawing pieces that button styles share. A style still overrides the framework's two
// button operations itself; where its face is one of the common ones, the override calls the
// piece here instead of repeating it.
//
// Colours come from the button's own colour ids, which panels fill from the colour theme:
// buttonColourId is the off colour, buttonOnColourId the on colour, and the two text colour
// ids colour icons and captions.
namespace QmButtonFaces
{
juce::Colour offColour (const juce::Button&);
juce::Colour onColour (const juce::Button&);

// textColourOnId while the toggle is on, textColourOffId while it is off.
juce::Colour toggleTextColour (const juce::Button&);

// textColourOnId while the button is held down, textColourOffId otherwise.
juce::Colour pressTextColour (const juce::Button&);

// The three common faces:
//   flat background:        the off colour over the whole button;
//   framed flat background: the same, and while highlighted a one-pixel frame along the edge
//                           in the on colour (or in another of the button's colour ids);
//   no text:                the text operation of a style whose background draws the whole face.
void flatBackground (juce::Graphics&, const juce::Button&);
void framedFlatBackground (juce::Graphics&, const juce::Button&, bool highlighted,
                           int frameColourId = juce::TextButton::buttonOnColourId);
void noText (juce::Graphics&, const juce::Button&);

// The bounds less a margin that grows with the height: fraction x height, at least one pixel.
juce::Rectangle<float> insetArea (juce::Rectangle<float> bounds, float fraction);

// The icon area of the padlock and piano-key toggles: the bounds less one pixel, and when the
// button has the "reduce" property (a fraction of that area's height) less that margin too.
juce::Rectangle<float> reducedIconArea (const juce::Button&);

// The light frame that several tool buttons draw round their edge while highlighted.
void greyFrame (juce::Graphics&, juce::Rectangle<float> bounds);

// Two upright marks, 1.5 thick, along the left and right edges of an area: the highlight of
// the selectors that show both choices side by side.
void sideMarks (juce::Graphics&, juce::Rectangle<float> area, juce::Colour);

// A font of a named embedded face (the bold flag is what every button caption asks for).
juce::Font font (const juce::String& typefaceName, float height);

// The font made smaller (never larger) where the text would be wider than the width, so it
// fits at its own proportions instead of being squeezed.
juce::Font shrunkToWidth (const juce::Font&, const juce::String& text, float width);

// One line of text centred in an area, squeezed down to minimumScale before it is shortened;
// a name's marks keep off the border given (QmTextInk::nameLine).
void fittedText (juce::Graphics&, const juce::String& text, const juce::Font&, juce::Rectangle<int> area,
                 float minimumScale, QmTextInk::FieldBorder border = {});

// The outline of the connected button styles: a rounded rectangle on pixel centres
// (0.5, 0.5, width - 1, height - 1) whose corners are rounded only where neither of the two
// edges meeting there has a connected neighbour, so a joined strip is round only at its ends.
// Empty for a button without an inside (one pixel wide or high), which gets its ground alone.
juce::Path edgeAwareOutline (const juce::Button&, float cornerRadius);

// The same rounding rule on another box (empty when the box has no width or height).
juce::Path edgeAwareOutline (const juce::Button&, juce::Rectangle<float> box, float cornerRadius);

// The bounds less k whole pixels on every side, k = fraction x height truncated.
juce::Rectangle<int> integerInsetArea (juce::Rectangle<int> bounds, float fraction);

// textColourOnId while on; while off textColourOffId, lifted by overLift under the pointer.
juce::Colour captionColour (const juce::Button&, bool on, float overLift);

// The page and menu-bar tiles: the on colour while toggled (darkened by 0.38 while disabled),
// else the given off fill.
juce::Colour tileColour (const juce::Button&, juce::Colour offFill);

// The same tiles while enabled and highlighted: filled again a little darker (the on colour by
// 0.2 when toggled, the off colour by 0.55 when not) and ringed in the on colour.
void highlightedTile (juce::Graphics&, const juce::Button&, const juce::Path& tile, float ringWidth);

// textColourOnId under the pointer, textColourOffId otherwise.
juce::Colour overTextColour (const juce::Button&);

// The text of the drag handles: the four-way move arrows in the bounds less one pixel, lit
// under the pointer.
void moveArrowsText (juce::Graphics&, const juce::Button&);
} // namespace QmButtonFaces
