#pragma once

#include "gui/widgets/ParamChoiceButton.h"

// Normal, triplet or dotted clock: "-", "T", "D" in one row. It always binds "seq_clktype",
// whatever identifier it is given, and a new binding replaces the old one.
class ClockTypeButton : public ParamChoiceButton
{
public:
    ClockTypeButton();

    void resize_guiBounds() override;

protected:
    juce::String idToBind (const juce::String&) const override { return "seq_clktype"; }
    bool replacesBinding() const override { return true; }
};
