#pragma once

#include "gui/seq/QmRndPanelBase.h"

// The randomise column of the "Acid" editor: pitch, octave, accent, slide, on/off, probability, and "All".
class AcidSeq_RndPanel : public QmRndPanelBase
{
public:
    AcidSeq_RndPanel()
        : QmRndPanelBase ({ 0, { 1, 2, 5, 6, 8, 9 }, { 0.23, 0.38, 0.455, 0.53, 0.605, 0.68 }, -1, 1.0, &QmPelorin2_ColorTheme::accentAcid })
    {
    }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AcidSeq_RndPanel)
};
