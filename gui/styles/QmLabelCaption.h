#pragma once

#include "gui/styles/QmCLAF_Base.h"

// The drawing that the label styles share. Colours are the label's own (set on the label, or
// the style's), never inherited from the label's parents.
namespace QmLabelCaption
{
juce::Colour background (const juce::Label& label);
// The text colour, made to read on the background where that is opaque (QmReadableColour).
juce::Colour textColour (const juce::Label& label);

// One line fitted into the label's bounds: squeezed down to minimumScale of its width, then
// shortened by the framework; glyphs that would reach out of the label move in (or, taller
// than the label, get a smaller font).
void drawLine (juce::Graphics& g, const juce::Label& label, const juce::String& text, const juce::Font& font,
               juce::Colour colour, juce::Justification justification, float minimumScale = 0.5f);

// The plain caption: the background, then the label's text in its text colour and
// justification, in the font.
void drawFilled (juce::Graphics& g, const juce::Label& label, const juce::Font& font);

// The step caption (parameter names, step numbers, pitch names): the background, an optional
// frame at 0.3 of the text colour, and the text through the base text routine, "SemiBold" at
// 0.95 of the height.
// A read-out of the label's text value (which refers to a slider's value) in the form the
// function gives ("+2 oct"): the background, then "SemiBold" at 0.62 of the height.
void drawReadout (juce::Graphics& g, juce::Label& label, juce::String (*format) (double));

void drawStepCaption (const QmCLAF_Base& style, juce::Graphics& g, const juce::Label& label, bool framed);
} // namespace QmLabelCaption
