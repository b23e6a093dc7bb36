#pragma once

#include "gui/seq/QmRndPanelBase.h"

// The randomise column of the "Step16" editor: pitch, octave, velocity, gate, step action, probability, and "All".
class Step16Seq_RndPanel : public QmRndPanelBase
{
public:
    Step16Seq_RndPanel()
        : QmRndPanelBase ({ 3, { 1, 2, 3, 4, 5, 9 }, { 0.24, 0.418, 0.495, 0.575, 0.74, 0.915 }, -1, 0.88, &QmPelorin2_ColorTheme::accentStep16 })
    {
    }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Step16Seq_RndPanel)
};
