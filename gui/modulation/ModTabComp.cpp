/*
 * Forwards tab changes to the enclosing unit panel, looked up at each change.
 */
#include "gui/modulation/ModTabComp.h"

#include "gui/modulation/QmModUnitPanel.h"

void ModTabComp::currentTabChanged (int, const juce::String&)
{
    if (auto* unit = findParentComponentOfClass<QmModUnitPanel>())
        unit->updateModTypeDisp();
}
