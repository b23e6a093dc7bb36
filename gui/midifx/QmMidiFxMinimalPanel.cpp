/*
 * Draws an effect panel with just the base's header and an empty plate; resized lays the header
 * before the plate, which is skipped while the panel is minimised.
 */
#include "gui/midifx/QmMidiFxMinimalPanel.h"

QmMidiFxMinimalPanel::QmMidiFxMinimalPanel (int type, MidiFxDataModelBase& data)
    : QmMidiFxPanelBase (type, &data)
{
}

void QmMidiFxMinimalPanel::paint (juce::Graphics& g)
{
    paintGlobalStuff (g);
    dDFocusPaint (g);
}

void QmMidiFxMinimalPanel::resized()
{
    resizeGlobalStuff();

    if (! isMinimised())
        layInnerPlate();

    updateBgPanel();
}

void QmMidiFxMinimalPanel::colorMapping()
{
    colorMappingGlobalStuff();
    innerPanelColour = theme->fxPanelBg[colorIndex];
    updateBgPanel();
}
