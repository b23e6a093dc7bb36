#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The faces that the mode and direction button styles share. Colours come from the button's
// four TextButton colour ids; "on" is decided by each style (toggled, or toggled or held).
namespace QmModeButtonFaces
{
// The caption of the mode selectors: SemiBold at heightFactor x the height over the whole
// button, in textColourOnId while toggled, else textColourOffId lifted by 0.3 under the pointer.
void modeCaption (juce::Graphics&, const juce::Button&, float heightFactor);

// The direction buttons' background: the off colour as ground, then the joined outline
// (radius 4) filled in the on colour while on, else traced faintly; while highlighted a slightly
// smaller ring inside it. Disabled, only a dark trace of the outline.
void directionBackground (juce::Graphics&, const juce::Button&, bool on, bool highlighted);

// The direction buttons' text: "<" and ">" as arrows, any other text as a SemiBold caption of
// "fontsizefactor" (default 0.6) x the height.
void directionText (juce::Graphics&, const juce::Button&, bool on);

// The scale editor's tile: the "bgcolor" ground (default black), with withLayer a second fill
// in "bglayercolor", then the joined outline (radius 2) filled in the on colour while toggled
// or held, else the off colour, with an "outlinecolor" rim and, while highlighted, a ring
// hoverRing wide. Disabled, only the rim, darkened.
void plateBackground (juce::Graphics&, const juce::Button&, bool withLayer, float hoverRing, bool highlighted);

// The scale editor's tile text: nothing while disabled; with withIcons, "<", ">" and (with
// "svgflag" 1) "Menu" as icons in the middle half; otherwise a Medium caption of "fontsize"
// (default 0.65) x the inset area's height.
void plateText (juce::Graphics&, const juce::Button&, bool withIcons);
} // namespace QmModeButtonFaces
