#pragma once

#include "gui/base/QmSlider.h"

#include <juce_gui_basics/juce_gui_basics.h>

// A slider that knows which of the 16 steps it stands for (0..15); the bars of the step LFO's
// value row.
class IndexSlider : public QmSlider
{
public:
    int index = 0;
};
