#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The parts that the stepper combo boxes share: the pair of small up and down triangles in the
// button area, the box font and the placing of the text label.
namespace QmComboStepper
{
// Where the two triangles sit, as fractions of the button area: the apexes at upApex and
// downApex of its height, the bases at 0.45 and 0.55, each base spreading halfWidth to either
// side of the middle.
struct ArrowShape
{
    float upApex, downApex, halfWidth;
};

juce::Path arrows (juce::Rectangle<float> buttonArea, ArrowShape shape);

// A typeface name at proportion of the box height (the nearest whole number), sized in points.
juce::Font font (const juce::ComboBox& box, const juce::String& typefaceName, float proportion);

// Gives the text label its bounds, font, justification and a minimum horizontal scale of 0.1.
void placeText (juce::Label& label, juce::Rectangle<int> bounds, const juce::Font& font, juce::Justification justification);
// The stepper boxes' label: (2, 0, width - arrowProportion of the width, height), centred.
void placeStepperText (const juce::ComboBox& box, juce::Label& label, float arrowProportion, const juce::Font& font);
} // namespace QmComboStepper
