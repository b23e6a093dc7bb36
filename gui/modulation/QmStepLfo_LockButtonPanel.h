#pragma once

#include "gui/modulation/QmStepLfo_ToggleRow.h"
#include "gui/styles/QmMod2_CLAF_StepLockButton.h"

// The lock row of the step LFO editor. A locked step keeps its level against a press on its
// bar, refuses dropped and Shift-painted waves, and is skipped by randomise and clear. Every
// cell change (by the mouse, the parameter, a load or a rotation) restarts a 100 ms one-shot
// timer; when it fires the editor copies the 16 states into the value row's lock flags, so a
// burst of changes is published once.
class QmStepLfo_LockButtonPanel : public QmStepLfo_ToggleRow
{
public:
    static constexpr int publishDelayMs = 100;

    QmStepLfo_LockButtonPanel();
    ~QmStepLfo_LockButtonPanel() override;

    // Gives cell n the component ID "lock" + n and adds the listener to every cell; nothing
    // for null.
    void addListener (juce::Button::Listener* listener);

    void getStepLockList (std::array<bool, numSteps>& out) const;

    void timerCallback (int timerId) override;
    void updateCompColor() override;

private:
    juce::SharedResourcePointer<QmMod2_CLAF_StepLockButton> cellStyle;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmStepLfo_LockButtonPanel)
};
