/*
 * Sets up the direction choice as two rows beside stacked modulation slots.
 */
#include "gui/seq/SeqDirButton.h"

#include "params/QmParamLabels.h"

SeqDirButton::SeqDirButton()
    : SlottedChoiceButton (QmParamLabels::seqDirections(), 2, 0.18f, false)
{
    setTexts (texts, { "Direction: Sets the running direction" });
}
