/*
 * Passes a unit chosen inside an editor up the component tree to the nearest panel that switches
 * units.
 */
#include "dormant/gui/modulation/QmModUnitEditor.h"

#include "dormant/gui/modulation/QmModUnitChoiceTarget.h"

bool QmModUnitEditor::reportChosenUnit (int unitIndex)
{
    auto* target = findParentComponentOfClass<QmModUnitChoiceTarget>();
    if (target == nullptr)
        return false;
    target->modSelButtonClicked (unitIndex);
    return true;
}
