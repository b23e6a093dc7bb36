/*
 * Switches one three-choice selector between direction and octave wording, changing its choices
 * and description together while a flag remembers the current set.
 */
#include "gui/seq/DarkSeqDirTpButton.h"

#include "params/QmParamLabels.h"

DarkSeqDirTpButton::DarkSeqDirTpButton()
    : SlottedChoiceButton (QmParamLabels::darkDirections(), 1, 0.28f, true)
{
    setDirTpFlag (true);
}

void DarkSeqDirTpButton::setDirTpFlag (bool direction)
{
    directionFlag = direction;

    if (direction)
        setTexts (QmParamLabels::darkDirections(), { "Changes the running direction" });
    else
        setTexts (QmParamLabels::darkOctaves(), { "Sets the row octave +/- 1octave" });
}
