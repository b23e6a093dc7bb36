#pragma once

#include <juce_graphics/juce_graphics.h>

// The framework's text layout (alert windows) lays each word out on its own and sets the words
// of a line left to right in the order they were typed: a name of several words read right to
// left shows its words in reverse. These lines keep the layout's breaks, fonts, colours and
// places, and lay each line's text out again as one line in reading order (as the preset field
// shows a name), standing where the layout's line stood by the layout's justification. Only a
// text that needs it (QmTextShaper::needsShaping) is worth it: any other draws as before.
namespace QmReadingOrderLines
{
// Draws the layout made from text (the string its lines' ranges count in) with the
// justification it was made with into area, as TextLayout::draw would, each line in reading
// order.
void draw (juce::Graphics&, const juce::TextLayout&, const juce::String& text, juce::Justification,
           juce::Rectangle<float> area);
} // namespace QmReadingOrderLines
