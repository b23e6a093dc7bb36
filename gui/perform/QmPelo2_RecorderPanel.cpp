#include "gui/perform/QmPelo2_RecorderPanel.h"

QmPelo2_RecorderPanel::QmPelo2_RecorderPanel (MidiRecData&)
    : QmStandInPanel (&QmPelorin2_ColorTheme::fxPanelBg)
{
}
