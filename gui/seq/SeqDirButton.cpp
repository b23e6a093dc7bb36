#include "gui/seq/SeqDirButton.h"

SeqDirButton::SeqDirButton()
    : SlottedChoiceButton ({ ">", "<", "><1", "><2", "R1", "R2" }, 2, 0.18f, false)
{
    setTexts (texts, { "Direction: Sets the running direction" });
}
