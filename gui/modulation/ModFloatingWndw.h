#pragma once

#include "gui/base/QmStandInPanel.h"

// Stand-in for the floating modulation window that the sequencer frame shows over the editor.
class ModFloatingWndw : public QmStandInPanel
{
public:
    // Refreshes every unit panel shortly after a plug-in state load.
    void presetChanged() { record ("presetChanged"); }
};
