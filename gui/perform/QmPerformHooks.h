#pragma once

// What the step-input and recorder panels tell the main panel that lays them out: the first
// of these among a panel's parents hears it, and outside one nothing does.
class QmPerformHooks
{
public:
    virtual ~QmPerformHooks() = default;

    // The step-input panel's close button: step input goes off and the panel hides.
    virtual void stepRecCloseButtonClicked() = 0;
    // The recorder's full/minimise button: the rack and recorder are laid out anew.
    virtual void recPanelFulMinButtonTriggered() = 0;
};
