#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The unit button of the older modulation-unit selector. A drag across it neither moves
// anything nor changes its pressed look: the selector only reacts to clicks.
class QmModSelButton : public juce::TextButton
{
public:
    void mouseDrag (const juce::MouseEvent&) override {}

    int dragMode = 0;
};
