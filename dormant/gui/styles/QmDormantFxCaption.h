#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// What the two effect button styles (QmCLAF_FxButton, QmCLAF_FxButton2) share: the two-way
// captions that make a button a switch between two named halves, the halves' bodies and the
// caption drawing.
namespace QmDormantFxCaption
{
// "LP/HP", "+/-", "Sin/Tri", "1/2" and "4/1/8/1".
bool isTwoWay (const juce::String& text);

// The left and right captions of a two-way text ("4/1/8/1" reads "4/1" and "16/1"); empty for
// any other text.
std::pair<juce::String, juce::String> split (const juce::String& text);

// Enabled and not named "----".
bool isActive (const juce::Button&);

// What both backgrounds start from: the state, the bounds, the body (the bounds less a pixel,
// corner 3) and the base colour (the on colour for an active, toggled one-way button).
struct Face
{
    explicit Face (const juce::Button&);

    bool active, twoWay, toggled;
    juce::Colour on, off, base;
    juce::Rectangle<float> bounds, inner;
    juce::Path body;
};

// Half of the bounds, rounded (corner 3) only on its outer side: the right half when right.
juce::Path halfPanel (juce::Rectangle<float> bounds, bool right);

// The caption(s) of a button in the bounds its background stored; nothing when disabled.
void drawText (juce::Graphics&, const juce::Button&, juce::Rectangle<float> bounds);
} // namespace QmDormantFxCaption
