#pragma once

#include "gui/modulation/QmStepLfo_ToggleRow.h"
#include "gui/styles/QmMod2_CLAF_StepOnOffButton.h"

// The on/off row of the step LFO editor: a step that is off produces no modulation. A drag
// follows only the pointer's horizontal position, so it paints the cells under the pointer
// even far above or below the row, and the last cell right of it.
class QmStepLfo_StepOnOffPanel : public QmStepLfo_ToggleRow
{
public:
    QmStepLfo_StepOnOffPanel();
    ~QmStepLfo_StepOnOffPanel() override;

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void updateCompColor() override;

protected:
    juce::Point<int> dragLookupPoint (const juce::MouseEvent& e) const override;

private:
    juce::SharedResourcePointer<QmMod2_CLAF_StepOnOffButton> cellStyle;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QmStepLfo_StepOnOffPanel)
};
