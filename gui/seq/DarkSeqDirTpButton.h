#pragma once

#include "gui/seq/SlottedChoiceButton.h"

// The running direction (">", "<", "?") or the octave ("-1", "0", "+1") of one "Dark" row,
// one row of three choices with the two modulation slots side by side at the right.
class DarkSeqDirTpButton : public SlottedChoiceButton
{
public:
    DarkSeqDirTpButton();

    // true: the direction texts; false: the octave texts.
    void setDirTpFlag (bool direction);
    bool isDirection() const noexcept { return directionFlag; }

private:
    bool directionFlag = true;
};
