#pragma once

#include "gui/seq/SlottedChoiceButton.h"

// The running direction of the "Acid" and "M5816" modes: ">", "<", "><1" on top, "><2", "R1",
// "R2" below, with the parameter's two modulation slots stacked at the right.
class SeqDirButton : public SlottedChoiceButton
{
public:
    SeqDirButton();
};
