#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Whether a panel counts as shown for what follows the playing step: neither it nor a panel
// above it is hidden, and the chain reaches the editor (a hidden mode tab is taken off its
// parent). The editor itself may be off the screen, as when a picture is drawn without a window.
struct QmPanelVisibility
{
    static bool isShownInItsWindow (const juce::Component& panel);
};
