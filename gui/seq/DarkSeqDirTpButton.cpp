#include "gui/seq/DarkSeqDirTpButton.h"

DarkSeqDirTpButton::DarkSeqDirTpButton()
    : SlottedChoiceButton ({ ">", "<", "?" }, 1, 0.28f, true)
{
    setDirTpFlag (true);
}

void DarkSeqDirTpButton::setDirTpFlag (bool direction)
{
    directionFlag = direction;

    if (direction)
        setTexts ({ ">", "<", "?" }, { "Changes the running direction" });
    else
        setTexts ({ "-1", "0", "+1" }, { "Sets the row octave +/- 1octave" });
}
