/*
 * Passes text typed into the reset count's window on to the knob's applyTypedLength, which parses
 * and limits it.
 */
#include "gui/perform/QmRecLengCountWndw.h"

#include "gui/perform/RecLengKnob.h"

QmRecLengCountWndw::QmRecLengCountWndw (const juce::String& title, juce::Colour background, juce::Colour text,
                                        RecLengKnob& knob)
    : QmResetCountWndw (title, background, text, knob, [&knob] (const juce::String& typed) { knob.applyTypedLength (typed); })
{
}
