#pragma once

#include "gui/widgets/QmResetCountWndw.h"

class RecLengKnob;

// The entry window of the recorder's take length: the reset count's entry window, typed into
// the length knob (while it exists).
//
// Message thread only.
class QmRecLengCountWndw : public QmResetCountWndw
{
public:
    QmRecLengCountWndw (const juce::String& title, juce::Colour background, juce::Colour text, RecLengKnob& knob);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmRecLengCountWndw)
};
