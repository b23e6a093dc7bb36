#pragma once

#include "gui/widgets/ParamChoiceButton.h"

// The MIDI trigger's mode as one segmented control: "Mode1", "Mode2", "Mode3". A click writes
// the mode; a change from the host, a preset or MIDI lights its button at the next 100 ms poll
// without writing anything back. A right click on any of them offers MIDI learn for the mode.
class MidiTrigModeButton : public ParamChoiceButton
{
public:
    MidiTrigModeButton();

    void resize_guiBounds() override;

    // Turns on the button of mode v (limited to 0..2), as a click would.
    void setValue (float v);

protected:
    bool replacesBinding() const override { return true; }
};
