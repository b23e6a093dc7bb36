/*
 * Gathers cell changes on timer 0 and then tells the nearest editor once, which can fetch the
 * states through getStepLockList.
 */
#include "gui/modulation/QmStepLfo_LockButtonPanel.h"

#include "gui/modulation/QmStepLfo_EditorHooks.h"

QmStepLfo_LockButtonPanel::QmStepLfo_LockButtonPanel()
    : QmStepLfo_ToggleRow ({ "steplock", "lock_step", false, false },
                           "Step Lock: With this turned on, that step will ignore any waveform change or randomize action")
{
    setCellStyle (&cellStyle.get());

    // Starting a running timer begins its delay again: changes at 0, 60 and 120 ms lead to one
    // call at about 220 ms.
    for (auto& cell : cells)
        cell.onClick = [this] { startTimer (0, publishDelayMs); };

    updateCompColor();
}

QmStepLfo_LockButtonPanel::~QmStepLfo_LockButtonPanel()
{
    // Stopped first, so that no callback arrives while the row is being taken apart.
    stopTimer (0);
    setCellStyle (nullptr);
}

void QmStepLfo_LockButtonPanel::addListener (juce::Button::Listener* listener)
{
    if (listener == nullptr)
        return;

    for (int k = 0; k < numSteps; ++k)
    {
        cells[(size_t) k].setComponentID ("lock" + juce::String (k + 1));
        cells[(size_t) k].addListener (listener);
    }
}

void QmStepLfo_LockButtonPanel::getStepLockList (std::array<bool, numSteps>& out) const
{
    for (int k = 0; k < numSteps; ++k)
        out[(size_t) k] = cells[(size_t) k].getToggleState();
}

void QmStepLfo_LockButtonPanel::timerCallback (int)
{
    // The timer repeats until it is stopped; this makes it fire once per burst.
    stopTimer (0);

    if (auto* editor = QmStepLfo_EditorHooks::find (*this))
        editor->stepLockChanged();
}

void QmStepLfo_LockButtonPanel::updateCompColor()
{
    setCellColours (theme->modPanelBg, baseColor.darker (0.1f), baseColor.withAlpha (0.38f), theme->modPanelBg);
}
