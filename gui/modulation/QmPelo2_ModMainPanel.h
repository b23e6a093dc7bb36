#pragma once

#include "gui/base/QmStandInPanel.h"

// Stand-in for the docked modulation page of the sequencer frame.
class QmPelo2_ModMainPanel : public QmStandInPanel
{
public:
    // Refreshes the macro buttons after a plug-in state load.
    void presetChanged() { record ("presetChanged"); }
};
