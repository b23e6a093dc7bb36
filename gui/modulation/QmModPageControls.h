#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The set-ups the probability LFO and sample-and-hold pages give their controls alike, in one
// unit colour over the pages' dark ground.
namespace QmModPageControls
{
// A number box: rotary drag both ways drawn by style, no text box, 0..1 in hundredths until
// an attachment applies the parameter's range, the up-down cursor and the box colours.
void setUpNumberBox (juce::Slider& box, juce::LookAndFeel& style, juce::Colour unit, juce::Colour dark);
// A caption: the text, the style, not editable, transparent to the mouse, left-centred, in the
// unit colour over the dark ground.
void setUpCaption (juce::Label& label, const juce::String& text, juce::LookAndFeel& style, juce::Colour unit,
                   juce::Colour dark);
// A page's toggle (sync, invert, square, saturate): toggling by click, lit in the unit colour.
void setUpSwitch (juce::TextButton& button, const juce::String& text, juce::LookAndFeel& style, juce::Colour unit,
                  juce::Colour dark);
} // namespace QmModPageControls
