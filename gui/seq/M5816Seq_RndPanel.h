#pragma once

#include "gui/seq/QmRndPanelBase.h"

// The randomise column of the "M5816" editor: pitch, octave, velocity, gate, sub-steps, then
// slide, skip, on/off and probability stacked short, and "All".
class M5816Seq_RndPanel : public QmRndPanelBase
{
public:
    M5816Seq_RndPanel()
        : QmRndPanelBase ({ 2, { 1, 2, 3, 4, 5, 6, 7, 8, 9 }, { 0.22, 0.365, 0.44, 0.513, 0.615, 0.70 }, 5, 0.8, &QmPelorin2_ColorTheme::accentM5816 })
    {
    }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (M5816Seq_RndPanel)
};
